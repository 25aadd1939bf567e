/*
 * Decodes a binary menu template by recursive descent. parseMenuTemplate starts parseMenu on the
 * outermost menu, parseItem reads one item, and an item with MIS_SUBMENU calls parseMenu again on
 * the bytes that follow it. One offset moves through a menu's items in order, and the first
 * failure stops the whole parse with its reason in error.
 */
#include "win/menu_template.h"

#include "dos/resource_bytes.h"
#include "menu_format.h"
#include "pm/pmwin.h"

namespace pm {
namespace {

using namespace menu_format;
// The outermost menu is depth 0, so 16 levels of submenus pass and the 17th is refused, which
// bounds the recursion.
constexpr int kMaxDepth = 16; // submenus nest this deep at most

bool parseMenu(std::span<const BYTE> bytes, int depth, MenuTemplate* out, std::size_t* size,
               std::string* error);

bool fail(std::string* error, const std::string& what) {
    *error = what;
    return false;
}

bool parseItem(const ResourceBytes& b, std::size_t* at, int depth, MenuTemplateItem* item,
               std::string* error) {
    if (!b.fits(*at, kItemHeaderSize)) return fail(error, "item lies past the end of the menu");
    b.u16(*at + kItemStyle, &item->style);
    b.u16(*at + kItemAttribute, &item->attribute);
    b.u16(*at + kItemId, &item->id);
    *at += kItemHeaderSize;
    if (item->style & MIS_TEXT) {
        if (!b.cstring(*at, &item->text, at)) return fail(error, "item text without terminator");
    }
    if (item->style & MIS_SUBMENU) {
        std::size_t used = 0;
        item->submenu.resize(1);
        // The submenu sees only what is left of its parent's declared size; used returns its own
        // declared size, which carries the offset to the next item.
        if (!parseMenu(b.all().subspan(*at), depth + 1, &item->submenu.front(), &used, error))
            return false;
        *at += used;
    }
    return true;
}

bool parseMenu(std::span<const BYTE> bytes, int depth, MenuTemplate* out, std::size_t* size,
               std::string* error) {
    if (depth > kMaxDepth) return fail(error, "submenus nested too deep");
    const ResourceBytes whole(bytes);
    USHORT cb = 0, offItems = 0, count = 0;
    if (!whole.fits(0, kHeaderSize)) return fail(error, "header truncated");
    whole.u16(kSize, &cb);
    whole.u16(kVersion, &out->version);
    whole.u16(kCodepage, &out->codepage);
    whole.u16(kOffItems, &offItems);
    whole.u16(kCount, &count);
    if (cb < kHeaderSize) return fail(error, "menu size smaller than its header");
    if (cb > bytes.size()) return fail(error, "truncated: menu larger than the bytes given");
    if (offItems < kHeaderSize || offItems > cb) return fail(error, "item offset out of range");
    // Every item takes at least its fixed part: refuse a count that cannot fit.
    if (count > (cb - offItems) / kItemHeaderSize) return fail(error, "item count too large");
    // From here on the declared size, not the input length, is the limit for items, so bytes after
    // the menu are ignored.
    const ResourceBytes b(bytes.first(cb));
    std::size_t at = offItems;
    out->items.resize(count);
    for (auto& item : out->items)
        if (!parseItem(b, &at, depth, &item, error)) return false;
    *size = cb;
    return true;
}

} // namespace

bool parseMenuTemplate(std::span<const BYTE> bytes, MenuTemplate* out, std::string* error) {
    // Parsed into a local first, so a failure leaves out untouched.
    MenuTemplate result;
    std::size_t size = 0;
    if (!parseMenu(bytes, 0, &result, &size, error)) return false;
    *out = std::move(result);
    return true;
}

} // namespace pm
