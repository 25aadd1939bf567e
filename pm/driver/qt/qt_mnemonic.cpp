/*
 * Turns PM text into Qt's two forms, menu text with '&' marks and rich text with an underlined
 * letter, by giving walkMnemonic one callback for plain characters and one for the marked one.
 */
#include "driver/qt/qt_mnemonic.h"

namespace pm {

namespace {

// Works byte by byte: the bytes of a longer UTF-8 character match no case and pass unchanged, to
// be decoded together at the end.
void appendEscaped(std::string& out, char c) {
    switch (c) {
    case '&': out += "&amp;"; break;
    case '<': out += "&lt;"; break;
    case '>': out += "&gt;"; break;
    case '"': out += "&quot;"; break;
    default: out += c;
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

QString richMnemonicText(const std::string& pmText) {
    std::string out;
    walkMnemonic(
        pmText, [&](char c) { appendEscaped(out, c); },
        [&](char c) {
            out += "<u>";
            appendEscaped(out, c);
            out += "</u>";
        });
    return QString::fromUtf8(out.data(), static_cast<qsizetype>(out.size()));
}

} // namespace pm
