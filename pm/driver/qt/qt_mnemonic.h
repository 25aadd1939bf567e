// PM marks a mnemonic with `~` (win/mnemonic.h); Qt with `&`.
#pragma once

#include "win/mnemonic.h"

#include <QString>
#include <string>

namespace pm {
// "~Restore" -> "&Restore"; a literal '&' becomes "&&"; "~~" is a literal '~';
// only the first `~` marks a letter.
QString qtMnemonicText(const std::string& pmText);
// For labels: the text as escaped rich text with the mnemonic underlined.
QString richMnemonicText(const std::string& pmText);
} // namespace pm
