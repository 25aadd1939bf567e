/*
 * Writes a menu and its submenus by mutual recursion: writeMenu writes a header and then its
 * items, and writeItem calls writeMenu for a submenu, which thus lies directly behind its item.
 * Each menu's size is patched in after its last item.
 */
#include "menu_builder.h"

#include "byte_writer.h"
#include "menu_format.h"
#include "pm/pmwin.h"

#include <stdexcept>

namespace pmres {
namespace {

using namespace pm::menu_format;

void writeMenu(ByteWriter& w, const MenuSpec& spec);

void writeItem(ByteWriter& w, const MenuItemSpec& item) {
    const bool hasSubmenu = (item.style & MIS_SUBMENU) != 0;
    // Style and data must agree both ways: a submenu without the flag is refused too. The front()
    // call below relies on this check.
    if (hasSubmenu != (item.submenu.size() == 1))
        throw std::invalid_argument("MIS_SUBMENU needs exactly one submenu");
    const std::size_t at = w.blank(kItemHeaderSize);
    w.patchU16(at + kItemStyle, item.style);
    w.patchU16(at + kItemAttribute, item.attribute);
    w.patchU16(at + kItemId, item.id);
    if (item.style & MIS_TEXT) w.textWithNul(item.text);
    if (hasSubmenu) writeMenu(w, item.submenu.front());
}

void writeMenu(ByteWriter& w, const MenuSpec& spec) {
    const std::size_t start = w.blank(kHeaderSize); // version 0
    w.patchU16(start + kCodepage, spec.codepage);
    w.patchU16(start + kOffItems, kHeaderSize);
    w.patchU16(start + kCount, static_cast<USHORT>(spec.items.size()));
    for (const auto& item : spec.items)
        writeItem(w, item);
    // Counted from this menu's own header and including nested menus: a menu from 40 to 100 has
    // size 60.
    const std::size_t size = w.size() - start;
    if (size > kLargest) throw std::length_error("menu template larger than 64 KiB");
    w.patchU16(start + kSize, static_cast<USHORT>(size));
}

} // namespace

std::vector<BYTE> buildMenuTemplate(const MenuSpec& spec) {
    ByteWriter w;
    writeMenu(w, spec);
    return w.take();
}

} // namespace pmres
