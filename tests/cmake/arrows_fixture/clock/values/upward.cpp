// A lower part of the plug-in reaching up into its window.
#include "clock_class.h"
