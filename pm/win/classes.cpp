// Window classes: the application's, by name, and the controls' predefined ones.
#include "win/core_state.h"

#include <cstdint>
#include <cstring>

namespace pm {
namespace {

// WC_* are small numbers dressed as pointers: 0xffff00NN.
bool isPseudoClass(PCSZ name, ULONG* id) {
    const auto value = reinterpret_cast<std::uintptr_t>(name);
    if ((value & ~std::uintptr_t{0xffff}) != 0xffff0000u) return false;
    *id = static_cast<ULONG>(value);
    return true;
}

} // namespace

bool registerPredefinedClass(ULONG wcId, PFNWP proc, ULONG style, ULONG cbWindowData) {
    if ((wcId & 0xffff0000u) != 0xffff0000u || !proc) return false;
    auto& slot = core().predefined[wcId];
    if (!slot) slot = std::make_unique<WindowClass>();
    *slot = WindowClass{{}, wcId, proc, style, cbWindowData};
    return true;
}

const WindowClass* findClass(PCSZ name) {
    if (!name) return nullptr;
    Core& c = core();
    ULONG id = 0;
    if (isPseudoClass(name, &id)) {
        auto it = c.predefined.find(id);
        return it == c.predefined.end() ? nullptr : it->second.get();
    }
    auto it = c.classes.find(name);
    return it == c.classes.end() ? nullptr : it->second.get();
}

} // namespace pm

using namespace pm;

BOOL WinRegisterClass(HAB hab, PCSZ pszClassName, PFNWP pfnWndProc, ULONG flStyle,
                      ULONG cbWindowData) {
    if (!habValid(hab)) return FALSE;
    ULONG id = 0;
    if (!pszClassName || !pfnWndProc || isPseudoClass(pszClassName, &id) || !*pszClassName) {
        setError(PMERR_INVALID_PARAMETER);
        return FALSE;
    }
    // The record is updated in place so that windows of the old registration
    // keep a valid class pointer; their words keep the size they were made with.
    auto& slot = core().classes[pszClassName];
    if (!slot) slot = std::make_unique<WindowClass>();
    *slot = WindowClass{pszClassName, 0, pfnWndProc, flStyle, cbWindowData};
    return TRUE;
}
