// The record in which the plug-in describes its window class to the host, and
// the entry point that fills it.
#pragma once

#include "pm/os2def.h"

#include <cstddef>

#pragma pack(push, 1)
struct PluginClassInfo {
    char className[250];
    ULONG blockSize;
    ULONG blockSize2;
    BYTE extraByte;
};
#pragma pack(pop)

static_assert(sizeof(PluginClassInfo) == 259);
static_assert(offsetof(PluginClassInfo, blockSize) == 250);
static_assert(offsetof(PluginClassInfo, blockSize2) == 254);
static_assert(offsetof(PluginClassInfo, extraByte) == 258);

// The exported entry point, looked up by name with DosQueryProcAddr.
using PFNREGISTERPLUGIN = ULONG (*)(HMODULE hmod, HAB hab, PluginClassInfo* records, USHORT* count);
#define REGISTERPLUGINPROC_NAME "REGISTERPLUGINPROC"
