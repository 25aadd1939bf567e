// Out of the part by path, a widget outside the desktop, the plug-in's insides.
#include "../window/bar_window.h"
#include <QtWidgets/QWidget>
#include "clock_class.h"
#include <xcb/xcb.h>
