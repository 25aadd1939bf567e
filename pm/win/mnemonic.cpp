/*
 * Runs walkMnemonic over the text and keeps only the marked letter, lower-cased.
 */
#include "win/mnemonic.h"

#include <cctype>

namespace pm {

char mnemonicOf(const std::string& pmText) {
    char result = 0;
    walkMnemonic(
        pmText, [](char) {},
        [&](char c) { result = static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return result;
}

} // namespace pm
