// The module's one export: the host's registration call.
#pragma once

#include "clock_contract/class_record.h"

extern "C" __attribute__((visibility("default"))) ULONG
REGISTERPLUGINPROC(HMODULE hmod, HAB hab, PluginClassInfo* records, USHORT* count);
