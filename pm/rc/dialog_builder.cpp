#include "dialog_builder.h"

#include "byte_writer.h"

#include <stdexcept>

namespace pmres {
namespace {

constexpr std::size_t kHeaderSize = 14;
constexpr std::size_t kItemSize = 30;
constexpr USHORT kNone = 0xFFFF;

void flatten(const DialogItemSpec& item, std::vector<const DialogItemSpec*>* out) {
    out->push_back(&item);
    for (const auto& child : item.children)
        flatten(child, out);
}

USHORT offset16(std::size_t at) {
    if (at >= kNone) throw std::length_error("dialog template larger than 16-bit offsets");
    return static_cast<USHORT>(at);
}

void writeItem(ByteWriter& w, const DialogItemSpec& item) {
    w.u16(0); // item status
    w.u16(static_cast<USHORT>(item.children.size()));
    w.u16(item.classId ? 0 : static_cast<USHORT>(item.className.size()));
    w.u16(item.classId ? static_cast<USHORT>(item.classId & 0xFFFF) : 0); // patched if named
    w.u16(static_cast<USHORT>(item.text.size()));
    w.u16(0); // text offset, patched
    w.u32(item.style);
    w.i16(item.x);
    w.i16(item.y);
    w.i16(item.cx);
    w.i16(item.cy);
    w.u16(item.id);
    w.u16(kNone); // no presentation parameters
    w.u16(kNone); // control data offset, patched
}

void writeData(ByteWriter& w, const DialogItemSpec& item, std::size_t itemAt) {
    if (!item.classId) {
        w.patchU16(itemAt + 6, offset16(w.size()));
        w.textWithNul(item.className);
    }
    w.patchU16(itemAt + 10, offset16(w.size()));
    w.textWithNul(item.text);
    if (!item.ctlData.empty()) {
        w.patchU16(itemAt + 28, offset16(w.size()));
        w.raw(item.ctlData);
    }
}

} // namespace

std::vector<BYTE> buildDialogTemplate(const DialogSpec& spec) {
    std::vector<const DialogItemSpec*> items;
    flatten(spec.frame, &items);
    ByteWriter w;
    w.u16(0); // total size, patched
    w.u16(0); // type
    w.u16(spec.codepage);
    w.u16(static_cast<USHORT>(kHeaderSize));
    w.u16(spec.status);
    w.u16(spec.focusItem);
    w.u16(0); // no presentation parameters
    for (const auto* item : items)
        writeItem(w, *item);
    for (std::size_t i = 0; i < items.size(); ++i)
        writeData(w, *items[i], kHeaderSize + i * kItemSize);
    if (w.size() > 0xFFFF) throw std::length_error("dialog template larger than 64 KiB");
    w.patchU16(0, static_cast<USHORT>(w.size()));
    return w.take();
}

std::vector<BYTE> frameCtlData(ULONG fcfFlags) {
    ByteWriter w;
    w.u32(fcfFlags);
    return w.take();
}

std::vector<BYTE> sliderCtlData(USHORT scale1Increments, USHORT scale1Spacing,
                                USHORT scale2Increments, USHORT scale2Spacing) {
    ByteWriter w;
    w.u32(12);
    w.u16(scale1Increments);
    w.u16(scale1Spacing);
    w.u16(scale2Increments);
    w.u16(scale2Spacing);
    return w.take();
}

} // namespace pmres
