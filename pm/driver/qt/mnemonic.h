// PM marks a mnemonic with `~` (the letter after it); Qt with `&`.
#pragma once

#include <QString>
#include <string>

namespace pm {
// "~Restore" -> "&Restore"; a literal '&' becomes "&&"; "~~" is a literal '~'.
QString qtMnemonicText(const std::string& pmText);
// The mnemonic letter in lower case, or 0 without one.
char mnemonicOf(const std::string& pmText);
} // namespace pm
