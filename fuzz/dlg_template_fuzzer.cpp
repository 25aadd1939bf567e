// The dialog template reader on arbitrary bytes: it either refuses them with a
// reason or gives a tree whose item count is what it says.
#include "win/dlg_template.h"

#include "pm_setup.h"

#include <string>

namespace {

std::size_t countItems(const pm::DlgTemplateItem& item) {
    std::size_t n = 1;
    for (const auto& child : item.children)
        n += countItems(child);
    return n;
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
    return 0;
}
