// WM_QUERYWINDOWPARAMS as every window answers it, from whatever text it keeps.
#pragma once

#include "pm/pmwin.h"

#include <string>

namespace pm {
// WPM_TEXT: copies at most cchText - 1 bytes of `text` and a NUL to pszText,
// and cchText becomes the count copied (0 without a buffer); WPM_CCHTEXT:
// cchText becomes the text's length. TRUE; 0 without a WNDPARAMS.
MRESULT queryWindowParams(const std::string& text, WNDPARAMS* params);
} // namespace pm
