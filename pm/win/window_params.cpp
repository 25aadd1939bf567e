/*
 * Answers a parameter query from a text the caller passes in, either copying it to the buffer or
 * reporting its length.
 */
#include "win/window_params.h"

#include <algorithm>
#include <cstring>

namespace pm {

MRESULT queryWindowParams(const std::string& text, WNDPARAMS* params) {
    if (!params) return nullptr;
    // With both flags set WPM_TEXT wins, so cchText is the count copied, not the full length.
    if (params->fsStatus & WPM_TEXT) {
        ULONG n = 0;
        if (params->pszText && params->cchText > 0) {
            n = static_cast<ULONG>(std::min<std::size_t>(text.size(), params->cchText - 1));
            std::memcpy(params->pszText, text.data(), n);
            params->pszText[n] = '\0';
        }
        params->cchText = n;
    } else if (params->fsStatus & WPM_CCHTEXT) {
        params->cchText = static_cast<ULONG>(text.size());
    }
    return MRFROMLONG(TRUE);
}

} // namespace pm
