// The dialog template reader on arbitrary bytes: it either refuses them with a
// reason or gives a tree whose item count is what it says. A tree it gives is
// written again by the resource compiler's builder and read back: the same
// items (classes, texts, styles, places, ids, control data, nesting) must come
// out, and writing them again must give the same bytes.
#include "dialog_builder.h"
#include "win/dlg_template.h"

#include "pm_setup.h"

#include <stdexcept>
#include <string>

namespace {

std::size_t countItems(const pm::DlgTemplateItem& item) {
    std::size_t n = 1;
    for (const auto& child : item.children)
        n += countItems(child);
    return n;
}

// What the builder writes of an item: its status and presentation parameters
// are not among it (a compiled dialog has none of its own).
pmres::DialogItemSpec specOf(const pm::DlgTemplateItem& item) {
    pmres::DialogItemSpec spec;
    spec.classId = item.classId;
    spec.className = item.className;
    spec.text = item.text;
    spec.style = item.style;
    spec.x = item.x;
    spec.y = item.y;
    spec.cx = item.cx;
    spec.cy = item.cy;
    spec.id = item.id;
    spec.ctlData = item.ctlData;
    for (const auto& child : item.children)
        spec.children.push_back(specOf(child));
    return spec;
}

pmres::DialogSpec specOf(const pm::DlgTemplate& tmpl) {
    pmres::DialogSpec spec;
    spec.codepage = tmpl.codepage;
    spec.status = tmpl.status;
    spec.focusItem = tmpl.focusItem;
    spec.frame = specOf(tmpl.root);
    return spec;
}

void checkSameItem(const pm::DlgTemplateItem& a, const pm::DlgTemplateItem& b) {
    fuzz::check(a.classId == b.classId && a.className == b.className, "the class changed");
    fuzz::check(a.text == b.text, "the text changed");
    fuzz::check(a.style == b.style, "the style changed");
    fuzz::check(a.x == b.x && a.y == b.y && a.cx == b.cx && a.cy == b.cy, "the place changed");
    fuzz::check(a.id == b.id, "the id changed");
    fuzz::check(a.hasCtlData == b.hasCtlData && a.ctlData == b.ctlData, "the control data changed");
    fuzz::check(a.children.size() == b.children.size(), "the nesting changed");
    for (std::size_t i = 0; i < a.children.size(); ++i)
        checkSameItem(a.children[i], b.children[i]);
}

void checkRoundTrip(const pm::DlgTemplate& read) {
    std::vector<BYTE> built;
    try {
        built = pmres::buildDialogTemplate(specOf(read));
    } catch (const std::length_error&) {
        // Items may share their texts and control data in the bytes read; written
        // once for each item they can pass the 16-bit offsets.
        return;
    }
    pm::DlgTemplate again;
    std::string error;
    fuzz::check(pm::parseDlgTemplate(built, &again, &error), "the builder's template is refused");
    fuzz::check(again.codepage == read.codepage && again.status == read.status &&
                    again.focusItem == read.focusItem,
                "the header changed");
    fuzz::check(again.itemCount == read.itemCount, "the item count changed");
    checkSameItem(again.root, read.root);
    fuzz::check(pmres::buildDialogTemplate(specOf(again)) == built,
                "the same items written twice differ");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    pm::DlgTemplate tmpl;
    std::string error;
    if (!pm::parseDlgTemplate({data, size}, &tmpl, &error)) {
        fuzz::check(!error.empty(), "a refused template without a reason");
        return 0;
    }
    fuzz::check(tmpl.itemCount == countItems(tmpl.root), "item count differs from the tree");
    fuzz::check(tmpl.itemCount <= size, "more items than bytes");
    checkRoundTrip(tmpl);
    return 0;
}
