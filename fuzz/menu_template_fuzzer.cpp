// The menu template reader on arbitrary bytes: it either refuses them with a
// reason or gives items that each came from bytes of the input.
#include "win/menu_template.h"

#include "pm_setup.h"

#include <string>

namespace {

std::size_t countItems(const pm::MenuTemplate& menu) {
    std::size_t n = 0;
    for (const auto& item : menu.items) {
        ++n;
        for (const auto& sub : item.submenu)
            n += countItems(sub);
    }
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    pm::MenuTemplate menu;
    std::string error;
    if (!pm::parseMenuTemplate({data, size}, &menu, &error)) {
        fuzz::check(!error.empty(), "a refused template without a reason");
        return 0;
    }
    fuzz::check(countItems(menu) <= size, "more items than bytes");
    return 0;
}
