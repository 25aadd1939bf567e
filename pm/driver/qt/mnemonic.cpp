#include "driver/qt/mnemonic.h"

#include <cctype>

namespace pm {

namespace {

// Walks a text: plain characters, and the one character that `~` marks (the
// first mark only; "~~" is a plain tilde, a trailing `~` stays as it is).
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

} // namespace

QString qtMnemonicText(const std::string& pmText) {
    QString out;
    out.reserve(static_cast<qsizetype>(pmText.size()) + 2);
    walkMnemonic(
        pmText, [&](char c) { out += c == '&' ? QStringLiteral("&&") : QString(QLatin1Char(c)); },
        [&](char c) {
            // Qt cannot mark '&' itself: it stays a literal one.
            if (c != '&') out += QLatin1Char('&');
            out += c == '&' ? QStringLiteral("&&") : QString(QLatin1Char(c));
        });
    return out;
}

char mnemonicOf(const std::string& pmText) {
    char result = 0;
    walkMnemonic(
        pmText, [](char) {},
        [&](char c) { result = static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return result;
}

} // namespace pm
