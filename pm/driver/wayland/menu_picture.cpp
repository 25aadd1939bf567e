/*
 * Lays a menu out once, in the constructor, and answers every later question from that layout. The
 * constructor stacks one rectangle per item from the top down, and hit tests and painting read
 * those rectangles by the same index as the menu's items. Texts and attributes are read from the
 * menu itself at each call, so the menu has to outlive the picture and keep its number of items.
 * Key movement, mnemonics and the search by id all go through choosable(), so they agree on what
 * can be picked.
 */
#include "driver/wayland/menu_picture.h"

#include "pm/pmwin.h"
#include "win/menu_state.h"
#include "win/mnemonic.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace pm::wayland {

namespace {

// Logical pixels, as a menu of the desktop's own would have them.
constexpr int kPadX = 24, kPadY = 4, kSeparator = 7, kBorder = 1;

const QColor kFace(0xf0, 0xf0, 0xf0), kEdge(0x80, 0x80, 0x80), kText(0, 0, 0),
    kDisabled(0x90, 0x90, 0x90), kSelected(0x30, 0x8c, 0xc6), kSelectedText(0xff, 0xff, 0xff);

bool isSeparator(const MenuItem& item) {
    return (item.style & MIS_SEPARATOR) != 0;
}

// The text without its marks, and where the marked letter is (-1: none).
QString plainText(const std::string& text, int* marked) {
    std::string out;
    int at = -1;
    walkMnemonic(
        text, [&](char c) { out += c; },
        [&](char c) {
            at = static_cast<int>(out.size());
            out += c;
        });
    *marked = at;
    return QString::fromUtf8(out.data(), static_cast<qsizetype>(out.size()));
}

} // namespace

MenuPicture::MenuPicture(const MenuState& menu, const QFont& font, qreal scale)
    : menu_(menu), font_(font), scale_(scale) {
    // Cut to whole pixels, so a scale of 1.25 gives 15; the floor of 1 is there because QFont
    // takes no pixel size of zero.
    font_.setPixelSize(std::max(1, static_cast<int>(12 * scale)));
    const QFontMetrics fm(font_);
    const int padX = static_cast<int>(kPadX * scale), padY = static_cast<int>(kPadY * scale);
    const int border = std::max(1, static_cast<int>(kBorder * scale));
    int width = 0, y = border;
    for (const MenuItem& item : menu.items) {
        int h = static_cast<int>(kSeparator * scale);
        if (!isSeparator(item)) {
            int marked = 0;
            width = std::max(width, fm.horizontalAdvance(plainText(item.text, &marked)));
            h = fm.height() + 2 * padY;
        }
        // The width stays 0 until the widest text is known; the loop below fills it in. At scale 1
        // a widest text of 60 gives a menu 60 + 48 + 2 = 110 wide with rows of 108.
        rows_.push_back(QRect(border, y, 0, h));
        y += h;
    }
    size_ = QSize(width + 2 * padX + 2 * border, y + border);
    for (QRect& r : rows_)
        r.setWidth(size_.width() - 2 * border);
}

int MenuPicture::itemAt(QPoint point) const {
    for (int i = 0; i < count(); ++i)
        if (rows_[static_cast<std::size_t>(i)].contains(point))
            return isSeparator(menu_.items[static_cast<std::size_t>(i)]) ? -1 : i;
    return -1;
}

bool MenuPicture::choosable(int index) const {
    if (index < 0 || index >= count()) return false;
    const MenuItem& item = menu_.items[static_cast<std::size_t>(index)];
    return !isSeparator(item) && !(item.attribute & MIA_DISABLED);
}

int MenuPicture::next(int index, int step) const {
    const int n = count();
    if (n == 0) return -1;
    // With nothing selected the start lies just outside the list, so that the first step lands on
    // item 0 going down or on n - 1 going up.
    int at = index < 0 ? (step > 0 ? -1 : n) : index;
    for (int tries = 0; tries < n; ++tries) {
        // The remainder of a negative number is negative in C++, hence the added n: from 0 going
        // up among 4 items, (-1 % 4 + 4) % 4 is 3. After n tries the walk is back at its start, so
        // a sole choosable item finds itself.
        at = ((at + step) % n + n) % n;
        if (choosable(at)) return at;
    }
    return -1;
}

int MenuPicture::withMnemonic(char letter) const {
    for (int i = 0; i < count(); ++i)
        if (choosable(i) && mnemonicOf(menu_.items[static_cast<std::size_t>(i)].text) == letter)
            return i;
    return -1;
}

// The index is not checked here, so callers pass one that is in range.
USHORT MenuPicture::idOf(int index) const {
    return menu_.items[static_cast<std::size_t>(index)].id;
}

int MenuPicture::indexOfId(LONG id) const {
    for (int i = 0; i < count(); ++i)
        if (choosable(i) && idOf(i) == id) return i;
    return -1;
}

void MenuPicture::paint(QImage& target, int selected) const {
    QPainter p(&target);
    p.fillRect(QRect(QPoint(0, 0), size_), kEdge);
    p.fillRect(QRect(QPoint(0, 0), size_).adjusted(1, 1, -1, -1), kFace);
    p.setFont(font_);
    const QFontMetrics fm(font_);
    const int padX = static_cast<int>(kPadX * scale_), padY = static_cast<int>(kPadY * scale_);
    for (int i = 0; i < count(); ++i) {
        const MenuItem& item = menu_.items[static_cast<std::size_t>(i)];
        const QRect r = rows_[static_cast<std::size_t>(i)];
        if (isSeparator(item)) {
            p.fillRect(QRect(r.left() + 2, r.center().y(), r.width() - 4, 1), kEdge);
            continue;
        }
        // A disabled item is never highlighted, even when `selected` names it.
        const bool on = i == selected && choosable(i);
        if (on) p.fillRect(r, kSelected);
        p.setPen(on ? kSelectedText : (item.attribute & MIA_DISABLED) ? kDisabled : kText);
        int marked = -1;
        const QString text = plainText(item.text, &marked);
        const int baseline = r.top() + padY + fm.ascent();
        p.drawText(r.left() + padX, baseline, text);
        if (marked >= 0) {
            const int x = r.left() + padX + fm.horizontalAdvance(text.left(marked));
            const int w = fm.horizontalAdvance(text.mid(marked, 1));
            p.drawLine(x, baseline + 2, x + w - 1, baseline + 2);
        }
        if (item.attribute & MIA_CHECKED) {
            // The check mark fits in the left padding: at scale 1 with an ascent of 12 it starts 8
            // pixels in and is 6 wide, well short of the text at 24.
            const int s = fm.ascent() / 2, x = r.left() + padX / 3, y = baseline - s;
            p.drawLine(x, y + s / 2, x + s / 3, y + s);
            p.drawLine(x + s / 3, y + s, x + s, y);
        }
    }
}

} // namespace pm::wayland
