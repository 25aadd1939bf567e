#include "menu_builder.h"

#include "byte_writer.h"
#include "pm/pmwin.h"

#include <stdexcept>

namespace pmres {
namespace {

constexpr USHORT kHeaderSize = 10;

void writeMenu(ByteWriter& w, const MenuSpec& spec);

void writeItem(ByteWriter& w, const MenuItemSpec& item) {
    const bool hasSubmenu = (item.style & MIS_SUBMENU) != 0;
    if (hasSubmenu != (item.submenu.size() == 1))
        throw std::invalid_argument("MIS_SUBMENU needs exactly one submenu");
    w.u16(item.style);
    w.u16(item.attribute);
    w.u16(item.id);
    if (item.style & MIS_TEXT) w.textWithNul(item.text);
    if (hasSubmenu) writeMenu(w, item.submenu.front());
}

void writeMenu(ByteWriter& w, const MenuSpec& spec) {
    const std::size_t start = w.size();
    w.u16(0); // size, patched
    w.u16(0); // version
    w.u16(spec.codepage);
    w.u16(kHeaderSize);
    w.u16(static_cast<USHORT>(spec.items.size()));
    for (const auto& item : spec.items)
        writeItem(w, item);
    const std::size_t size = w.size() - start;
    if (size > 0xFFFF) throw std::length_error("menu template larger than 64 KiB");
    w.patchU16(start, static_cast<USHORT>(size));
}

} // namespace

std::vector<BYTE> buildMenuTemplate(const MenuSpec& spec) {
    ByteWriter w;
    writeMenu(w, spec);
    return w.take();
}

} // namespace pmres
