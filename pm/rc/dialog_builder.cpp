/*
 * Lays a tree of dialog items out as one flat block: a header, then the fixed-size item records,
 * then their variable-length data. buildDialogTemplate flattens the tree once and uses that order
 * for both passes, so the record of item i lies at kHeaderSize + i * kItemSize. Data offsets are
 * known only in the second pass, which patches them into records already written. Offsets count
 * from the start of the template.
 */
#include "dialog_builder.h"

#include "byte_writer.h"
#include "dialog_format.h"

#include <stdexcept>

namespace pmres {
namespace {

using namespace pm::dialog_format;

// A frame with children A and B, where A holds A1, gives frame, A, A1, B. The pointers lead into
// the caller's tree, which must stay unchanged while they are in use.
void flatten(const DialogItemSpec& item, std::vector<const DialogItemSpec*>* out) {
    out->push_back(&item);
    for (const auto& child : item.children)
        flatten(child, out);
}

USHORT offset16(std::size_t at) {
    // kNone marks absent data in a record, so an offset equal to it is refused along with the
    // larger ones.
    if (at >= kNone) throw std::length_error("dialog template larger than 16-bit offsets");
    return static_cast<USHORT>(at);
}

void putItem(ByteWriter& w, std::size_t at, const ItemRecord& r) {
    w.patchU16(at + kItemStatus, r.status);
    w.patchU16(at + kItemChildren, r.cChildren);
    w.patchU16(at + kItemCchClass, r.cchClass);
    w.patchU16(at + kItemOffClass, r.offClass);
    w.patchU16(at + kItemCchText, r.cchText);
    w.patchU16(at + kItemOffText, r.offText);
    w.patchU32(at + kItemStyle, r.style);
    w.patchI16(at + kItemX, r.x);
    w.patchI16(at + kItemY, r.y);
    w.patchI16(at + kItemCx, r.cx);
    w.patchI16(at + kItemCy, r.cy);
    w.patchU16(at + kItemId, r.id);
    w.patchU16(at + kItemOffPresParams, r.offPresParams);
    w.patchU16(at + kItemOffCtlData, r.offCtlData);
}

// The item's record before its data is placed: a named class's name, the
// text and the control data get their offsets in writeData.
ItemRecord recordOf(const DialogItemSpec& item) {
    ItemRecord r;
    r.cChildren = static_cast<USHORT>(item.children.size());
    // A length of 0 goes with a predefined class, whose offClass then holds the low 16 bits of its
    // id and no offset: 0xffff0001 is stored as 1.
    r.cchClass = item.classId ? 0 : static_cast<USHORT>(item.className.size());
    r.offClass = item.classId ? static_cast<USHORT>(item.classId & 0xFFFF) : 0;
    r.cchText = static_cast<USHORT>(item.text.size());
    r.style = item.style;
    r.x = item.x;
    r.y = item.y;
    r.cx = item.cx;
    r.cy = item.cy;
    r.id = item.id;
    // Presentation parameters stay at kNone, as nothing here writes them; offCtlData is replaced
    // in writeData if the item has control data.
    r.offPresParams = kNone;
    r.offCtlData = kNone;
    return r;
}

void writeData(ByteWriter& w, const DialogItemSpec& item, std::size_t itemAt) {
    if (!item.classId) {
        // The offset is taken before the append, while size() is still the place where the name
        // will start.
        w.patchU16(itemAt + kItemOffClass, offset16(w.size()));
        w.textWithNul(item.className);
    }
    w.patchU16(itemAt + kItemOffText, offset16(w.size()));
    w.textWithNul(item.text);
    if (!item.ctlData.empty()) {
        w.patchU16(itemAt + kItemOffCtlData, offset16(w.size()));
        w.raw(item.ctlData);
    }
}

void writeHeader(ByteWriter& w, const DialogSpec& spec) {
    w.blank(kHeaderSize); // type 0, no presentation parameters; size patched last
    w.patchU16(kCodepage, spec.codepage);
    w.patchU16(kOffItems, static_cast<USHORT>(kHeaderSize));
    w.patchU16(kStatus, spec.status);
    w.patchU16(kFocusItem, spec.focusItem);
}

} // namespace

std::vector<BYTE> buildDialogTemplate(const DialogSpec& spec) {
    std::vector<const DialogItemSpec*> items;
    flatten(spec.frame, &items);
    ByteWriter w;
    writeHeader(w, spec);
    // The records must all be in place before the first data is appended, or the position computed
    // in the next loop would be wrong.
    for (const auto* item : items)
        putItem(w, w.blank(kItemSize), recordOf(*item));
    for (std::size_t i = 0; i < items.size(); ++i)
        writeData(w, *items[i], kHeaderSize + i * kItemSize);
    // offset16 checks only where a piece of data starts; the last piece may still run past the
    // limit, so the finished size is checked as well.
    if (w.size() > kLargest) throw std::length_error("dialog template larger than 64 KiB");
    w.patchU16(kSize, static_cast<USHORT>(w.size()));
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
    // The block opens with a 32-bit size field, followed by four 16-bit values: 4 + 4 * 2 = 12
    // bytes.
    w.u32(pm::dialog_format::kSliderCtlDataSize);
    w.u16(scale1Increments);
    w.u16(scale1Spacing);
    w.u16(scale2Increments);
    w.u16(scale2Spacing);
    return w.take();
}

} // namespace pmres
