// Window words: cbWindowData bytes of the class, plus the reserved indices
// QWS_ID (the id) and QWL_STYLE (the style).
#include "driver/driver.h"
#include "win/core_state.h"

#include <cstring>

using namespace pm;

namespace {

// The window when [index, index + size) lies inside its words.
Window* wordsAt(HWND hwnd, LONG index, std::size_t size) {
    Window* w = checkWindow(hwnd);
    if (!w) return nullptr;
    // The sign is tested first, since the cast would turn a negative index into a huge one. With 8
    // bytes of words, a four-byte value fits at index 4 but not at 5.
    if (index < 0 || static_cast<std::size_t>(index) + size > w->words.size()) {
        setError(PMERR_PARAMETER_OUT_OF_RANGE);
        return nullptr;
    }
    return w;
}

// Copies bytes because index need not be aligned for T. On failure *out is left alone, which is
// why the callers start from zero or null.
template <typename T> bool readWord(HWND hwnd, LONG index, T* out) {
    const Window* w = wordsAt(hwnd, index, sizeof(T));
    if (!w) return false;
    std::memcpy(out, w->words.data() + index, sizeof(T));
    return true;
}

template <typename T> BOOL writeWord(HWND hwnd, LONG index, T value) {
    Window* w = wordsAt(hwnd, index, sizeof(T));
    if (!w) return FALSE;
    std::memcpy(w->words.data() + index, &value, sizeof(T));
    return TRUE;
}

// Reserved indices: true when `index` is one, with the window found or not.
bool reserved(LONG index) {
    return index == QWS_ID || index == QWL_STYLE;
}

// Stores the bits as given and tells the driver. No WM_SHOW or WM_ENABLE is sent and nothing is
// invalidated here, even if WS_VISIBLE or WS_DISABLED changes.
void setStyle(Window& w, ULONG style) {
    w.style = style;
    driver().windowChanged(w);
}

} // namespace

ULONG WinQueryWindowULong(HWND hwnd, LONG index) {
    if (reserved(index)) {
        const Window* w = checkWindow(hwnd);
        // Zero also stands for a failed lookup, so a caller can't tell it from an id or style of
        // 0.
        return !w ? 0 : index == QWS_ID ? w->id : w->style;
    }
    ULONG value = 0;
    return readWord(hwnd, index, &value) ? value : 0;
}

BOOL WinSetWindowULong(HWND hwnd, LONG index, ULONG ul) {
    if (reserved(index)) {
        Window* w = checkWindow(hwnd);
        if (!w) return FALSE;
        if (index == QWS_ID)
            w->id = ul;
        else
            setStyle(*w, ul);
        return TRUE;
    }
    return writeWord(hwnd, index, ul);
}

USHORT WinQueryWindowUShort(HWND hwnd, LONG index) {
    if (index == QWS_ID) {
        const Window* w = checkWindow(hwnd);
        // Keeps the low 16 bits: an id of 0x12345 reads as 0x2345.
        return w ? static_cast<USHORT>(w->id) : 0;
    }
    USHORT value = 0;
    return readWord(hwnd, index, &value) ? value : 0;
}

BOOL WinSetWindowUShort(HWND hwnd, LONG index, USHORT us) {
    if (index == QWS_ID) {
        Window* w = checkWindow(hwnd);
        if (!w) return FALSE;
        // Replaces the whole id, so upper bits set through WinSetWindowULong are lost.
        w->id = us;
        return TRUE;
    }
    return writeWord(hwnd, index, us);
}

// Has no reserved indices. A pointer takes sizeof(PVOID) bytes, 8 on a 64-bit platform, and the
// class's cbWindowData must leave room for them.
PVOID WinQueryWindowPtr(HWND hwnd, LONG index) {
    PVOID value = nullptr;
    return readWord(hwnd, index, &value) ? value : nullptr;
}

BOOL WinSetWindowPtr(HWND hwnd, LONG index, PVOID p) {
    return writeWord(hwnd, index, p);
}
