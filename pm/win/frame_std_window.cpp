// WinCreateStdWindow: a frame with the parts its flags ask for and, when a
// client class is given, a client window (FID_CLIENT) filling the rest.
#include "pm/pmwin.h"
#include "win/frame.h"

#include <cstdint>

namespace {
// A WC_* value is a number dressed as a pointer: it has no characters to read.
bool hasClass(PCSZ cls) {
    if (!cls) return false;
    if ((reinterpret_cast<std::uintptr_t>(cls) >> 16) == 0xffff) return true;
    return *cls != '\0';
}
} // namespace

HWND WinCreateStdWindow(HWND hwndParent, ULONG flStyle, PULONG pflCreateFlags, PCSZ pszClientClass,
                        PCSZ pszTitle, ULONG styleClient, HMODULE, ULONG idResources,
                        PHWND phwndClient) {
    if (phwndClient) *phwndClient = NULLHANDLE;
    ULONG flags = pflCreateFlags ? *pflCreateFlags : 0;
    const HWND frame = WinCreateWindow(hwndParent, WC_FRAME, pszTitle, flStyle & ~WS_VISIBLE, 0, 0,
                                       0, 0, NULLHANDLE, HWND_TOP, idResources, &flags, nullptr);
    if (!frame) return NULLHANDLE;
    if (hasClass(pszClientClass)) {
        const HWND client =
            WinCreateWindow(frame, pszClientClass, nullptr, styleClient | WS_VISIBLE, 0, 0, 0, 0,
                            frame, HWND_BOTTOM, FID_CLIENT, nullptr, nullptr);
        if (!client) {
            WinDestroyWindow(frame);
            return NULLHANDLE;
        }
        if (phwndClient) *phwndClient = client;
        pm::layoutFrame(frame);
    }
    if (flStyle & WS_VISIBLE) WinShowWindow(frame, TRUE);
    return frame;
}
