/*
 * Turns a flat binary dialog template into a tree by walking its item entries in pre-order.
 * parseDlgTemplate checks the header, cuts the bytes to the size it declares and lets a Parser
 * read the root, which pulls in its descendants recursively. The Parser's running count decides
 * which entry comes next, so items have to be read strictly in order. The first failure writes its
 * reason to the caller's error string and ends the whole parse.
 */
#include "win/dlg_template.h"

#include "dialog_format.h"
#include "dos/resource_bytes.h"
#include "pm/pmwin.h"

namespace pm {
namespace {

using namespace dialog_format;

class Parser {
  public:
    Parser(ResourceBytes bytes, std::size_t firstItem, std::string* error)
        : b_(bytes), first_(firstItem), error_(error) {}

    std::size_t itemsUsed() const { return used_; }

    // Reads the next item in pre-order, and its children after it.
    bool item(DlgTemplateItem* out) {
        // The count moves on before the children are read, so each item gets the entry after all
        // that precede it: a root with children A and B, where A has one child, takes 0, A takes
        // 1, A's child 2 and B 3.
        const std::size_t index = used_++;
        ItemRecord raw;
        if (!header(index, &raw)) return false;
        if (!slotsFor(index, raw.cChildren)) return false;
        if (!fill(index, raw, out)) return false;
        // Sized once before the loop, so the pointers handed to the recursive calls stay valid.
        out->children.resize(raw.cChildren);
        for (auto& child : out->children)
            if (!item(&child)) return false;
        return true;
    }

  private:
    bool fail(std::size_t index, const std::string& what) {
        *error_ = "item " + std::to_string(index) + ": " + what;
        return false;
    }

    bool header(std::size_t index, ItemRecord* r) {
        const std::size_t at = first_ + index * kItemSize;
        if (!b_.fits(at, kItemSize)) return fail(index, "lies past the end of the template");
        b_.u16(at + kItemStatus, &r->status);
        b_.u16(at + kItemChildren, &r->cChildren);
        b_.u16(at + kItemCchClass, &r->cchClass);
        b_.u16(at + kItemOffClass, &r->offClass);
        b_.u16(at + kItemCchText, &r->cchText);
        b_.u16(at + kItemOffText, &r->offText);
        b_.u32(at + kItemStyle, &r->style);
        b_.i16(at + kItemX, &r->x);
        b_.i16(at + kItemY, &r->y);
        b_.i16(at + kItemCx, &r->cx);
        b_.i16(at + kItemCy, &r->cy);
        b_.u16(at + kItemId, &r->id);
        b_.u16(at + kItemOffPresParams, &r->offPresParams);
        b_.u16(at + kItemOffCtlData, &r->offCtlData);
        return true;
    }

    // Refuses a child count that the template has no room for, before any
    // memory is reserved for the children.
    bool slotsFor(std::size_t index, std::size_t children) {
        // used_ already counts this item: a root with 3 children needs room for 4 entries.
        // Siblings still unread are not counted here; header refuses them if the bytes have run
        // out when their turn comes.
        if (b_.fits(first_ + (used_ + children) * kItemSize, 0)) return true;
        return fail(index, std::to_string(children) + " children do not fit the template");
    }

    bool string(std::size_t index, const char* what, USHORT cch, USHORT off, std::string* out) {
        if (cch == 0 && off == kNone) {
            out->clear();
            return true;
        }
        // The second test matters for a length of 0: even an empty string needs a byte at off for
        // its terminator.
        if (!b_.fits(off, cch) || off >= b_.size())
            return fail(index, std::string(what) + " out of range");
        if (!b_.text(off, cch, out)) return fail(index, std::string(what) + " without terminator");
        return true;
    }

    // Relies on fill having set classId already. A frame's data has a fixed size; for other
    // classes the first word gives the length, itself included, so a declared 6 copies 6 bytes
    // starting at that word.
    bool ctlData(std::size_t index, const ItemRecord& r, DlgTemplateItem* out) {
        if (r.offCtlData == kNone) return true;
        std::size_t size = kFrameCtlDataSize;
        if (out->classId != WC_FRAME_ID) {
            USHORT declared = 0;
            if (!b_.u16(r.offCtlData, &declared)) return fail(index, "control data out of range");
            if (declared < 2) return fail(index, "control data shorter than its size field");
            size = declared;
        }
        if (!b_.fits(r.offCtlData, size)) return fail(index, "control data out of range");
        const auto bytes = b_.all().subspan(r.offCtlData, size);
        out->hasCtlData = true;
        out->ctlData.assign(bytes.begin(), bytes.end());
        return true;
    }

    bool fill(std::size_t index, const ItemRecord& r, DlgTemplateItem* out) {
        out->status = r.status;
        // Length 0 means a predefined class, whose id is built from the offset field; for a named
        // class classId stays 0.
        if (r.cchClass == 0) {
            out->classId = kClassIdHigh | r.offClass;
        } else if (!string(index, "class name", r.cchClass, r.offClass, &out->className)) {
            return false;
        }
        if (!string(index, "text", r.cchText, r.offText, &out->text)) return false;
        if (r.offPresParams != kNone && !b_.fits(r.offPresParams, 4))
            return fail(index, "presentation parameters out of range");
        out->style = r.style;
        out->x = r.x;
        out->y = r.y;
        out->cx = r.cx;
        out->cy = r.cy;
        out->id = r.id;
        return ctlData(index, r, out);
    }

    ResourceBytes b_;
    std::size_t first_;
    std::string* error_;
    std::size_t used_ = 0;
};

bool readHeader(std::span<const BYTE> bytes, DlgTemplate* out, USHORT* cb, USHORT* offItems,
                std::string* error) {
    const ResourceBytes b(bytes);
    if (!b.fits(0, kHeaderSize)) {
        *error = "header truncated";
        return false;
    }
    b.u16(kSize, cb);
    b.u16(kType, &out->type);
    b.u16(kCodepage, &out->codepage);
    b.u16(kOffItems, offItems);
    b.u16(kStatus, &out->status);
    b.u16(kFocusItem, &out->focusItem);
    if (*cb < kHeaderSize) {
        *error = "template size " + std::to_string(*cb) + " smaller than its header";
        return false;
    }
    if (*cb > bytes.size()) {
        *error = "truncated: template of " + std::to_string(*cb) + " bytes, " +
                 std::to_string(bytes.size()) + " given";
        return false;
    }
    if (*offItems < kHeaderSize) {
        *error = "first item overlaps the header";
        return false;
    }
    return true;
}

} // namespace

bool parseDlgTemplate(std::span<const BYTE> bytes, DlgTemplate* out, std::string* error) {
    // Filled locally so that a refused template leaves *out as it was.
    DlgTemplate result;
    USHORT cb = 0, offItems = 0;
    if (!readHeader(bytes, &result, &cb, &offItems, error)) return false;
    // first(cb) needs a cb within the span, which readHeader has checked. The cut makes the
    // parser's range checks work against the template's own size.
    Parser parser(ResourceBytes(bytes.first(cb)), offItems, error);
    if (!parser.item(&result.root)) return false;
    result.itemCount = parser.itemsUsed();
    // Checked last because the count is known only once the whole tree is read; 5 items allow 0 to
    // 4.
    if (result.focusItem != kNone && result.focusItem >= result.itemCount) {
        *error = "focus item " + std::to_string(result.focusItem) + " does not exist";
        return false;
    }
    *out = std::move(result);
    return true;
}

} // namespace pm
