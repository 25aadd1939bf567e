// A pop-up menu drawn by the layer itself from the menu's items (the menu is
// data in the core): its size, where each item lies, which item a point is
// on, how the keys move in it, and its picture. Device pixels, y down.
#pragma once

#include "pm/os2def.h"

#include <QFont>
#include <QImage>
#include <QRect>

#include <vector>

namespace pm {
struct MenuState;
}

namespace pm::wayland {

class MenuPicture {
  public:
    MenuPicture(const MenuState& menu, const QFont& font, qreal scale);

    QSize size() const { return size_; }
    int count() const { return static_cast<int>(rows_.size()); }
    QRect itemRect(int index) const { return rows_[static_cast<std::size_t>(index)]; }
    // The item under `point`, -1 for none (a separator, outside).
    int itemAt(QPoint point) const;
    // Can be chosen (not a separator, not disabled).
    bool choosable(int index) const;
    // The next choosable item from `index` going `step` (+1 down, -1 up),
    // round the end; -1 when there is none. From -1 down: the first.
    int next(int index, int step) const;
    // The choosable item whose mnemonic is `letter` (lower case), or -1.
    int withMnemonic(char letter) const;
    USHORT idOf(int index) const;
    int indexOfId(LONG id) const;
    // The whole menu with `selected` (-1: none) shown selected.
    void paint(QImage& target, int selected) const;

  private:
    const MenuState& menu_;
    QFont font_;
    qreal scale_;
    QSize size_;
    std::vector<QRect> rows_;
};

} // namespace pm::wayland
