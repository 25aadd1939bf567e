#include "plugin/plugin_module.h"

// Plain zero-initialised data: nothing of the module's own runs at load.
constinit HMODULE hmodPlugin = NULLHANDLE;
constinit HAB habHost = NULLHANDLE;
