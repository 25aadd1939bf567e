#include "driver/qt/mnemonic.h"

#include <cctype>

namespace pm {

QString qtMnemonicText(const std::string& pmText) {
    QString out;
    out.reserve(static_cast<qsizetype>(pmText.size()) + 2);
    for (std::size_t i = 0; i < pmText.size(); ++i) {
        const char c = pmText[i];
        if (c == '&') {
            out += QStringLiteral("&&");
        } else if (c == '~' && i + 1 < pmText.size() && pmText[i + 1] == '~') {
            out += QLatin1Char('~');
            ++i;
        } else if (c == '~' && i + 1 < pmText.size()) {
            out += QLatin1Char('&');
        } else {
            out += QLatin1Char(c);
        }
    }
    return out;
}

char mnemonicOf(const std::string& pmText) {
    for (std::size_t i = 0; i + 1 < pmText.size(); ++i) {
        if (pmText[i] != '~') continue;
        if (pmText[i + 1] == '~') {
            ++i;
            continue;
        }
        return static_cast<char>(std::tolower(static_cast<unsigned char>(pmText[i + 1])));
    }
    return 0;
}

} // namespace pm
