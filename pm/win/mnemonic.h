// PM marks a mnemonic with `~`: the letter after it. Only the first `~`
// marks a letter; "~~" is a plain tilde, a trailing `~` stays as it is.
#pragma once

#include <string>

namespace pm {

// Walks a text: plain(c) for each plain character, marked(c) for the one
// character that `~` marks.
template <class Plain, class Marked>
void walkMnemonic(const std::string& text, Plain plain, Marked marked) {
    bool markUsed = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '~') {
            plain(text[i]);
            continue;
        }
        if (i + 1 >= text.size()) {
            plain('~');
            break;
        }
        ++i;
        if (text[i] == '~' || markUsed) {
            plain(text[i]);
            continue;
        }
        markUsed = true;
        marked(text[i]);
    }
}

// The mnemonic letter in lower case, or 0 without one.
char mnemonicOf(const std::string& pmText);

} // namespace pm
