// Kernel services (DOSCALLS): memory objects, date and time, system values, modules.
#pragma once

#include "os2def.h"

// Zero means success, so an APIRET reads the opposite way from a BOOL: a nonzero answer is the
// error code itself.
inline constexpr APIRET NO_ERROR = 0;
inline constexpr APIRET ERROR_FILE_NOT_FOUND = 2;
inline constexpr APIRET ERROR_INVALID_HANDLE = 6;
inline constexpr APIRET ERROR_NOT_ENOUGH_MEMORY = 8;
inline constexpr APIRET ERROR_INVALID_PARAMETER = 87;
inline constexpr APIRET ERROR_BUFFER_OVERFLOW = 111;
inline constexpr APIRET ERROR_INVALID_NAME = 123;
inline constexpr APIRET ERROR_PROC_NOT_FOUND = 127;
inline constexpr APIRET ERROR_BAD_EXE_FORMAT = 193;
inline constexpr APIRET ERROR_INVALID_ADDRESS = 487;

// Single bits, to be combined with | in DosAllocMem's flag argument.
inline constexpr ULONG PAG_READ = 0x0001;
inline constexpr ULONG PAG_WRITE = 0x0002;
inline constexpr ULONG PAG_EXECUTE = 0x0004;
inline constexpr ULONG PAG_COMMIT = 0x0010;
inline constexpr ULONG OBJ_TILE = 0x0040;

// An index for DosQuerySysInfo, given as both iStart and iLast to read one value. A ULONG of
// milliseconds wraps after about 49.7 days, so take differences unsigned.
inline constexpr ULONG QSV_MS_COUNT = 14;

extern "C++" {
APIRET DosAllocMem(PPVOID ppb, ULONG cb, ULONG flag);
APIRET DosFreeMem(PVOID pb);
APIRET DosGetDateTime(PDATETIME pdt);
APIRET DosQuerySysInfo(ULONG iStart, ULONG iLast, PVOID pBuf, ULONG cbBuf);
// pszName receives the loader's reason on failure (cbName bytes, NUL-terminated).
APIRET DosLoadModule(PSZ pszName, ULONG cbName, PCSZ pszModname, PHMODULE phmod);
// ppfn receives a plain void (*)(), which must be cast to the entry's real signature before the
// call.
APIRET DosQueryProcAddr(HMODULE hmod, ULONG ordinal, PCSZ pszName, PFN* ppfn);
APIRET DosFreeModule(HMODULE hmod);
}
