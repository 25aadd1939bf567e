// The menu template reader on arbitrary bytes: it either refuses them with a
// reason or gives items that each came from bytes of the input. A menu it
// gives is written again by the resource compiler's builder and read back: the
// same items (styles, attributes, ids, texts, submenus) must come out, and
// writing them again must give the same bytes.
#include "menu_builder.h"
#include "win/menu_template.h"

#include "pm_setup.h"

#include <stdexcept>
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

// The builder writes version 0: a menu's version is not among what it keeps.
pmres::MenuSpec specOf(const pm::MenuTemplate& menu) {
    pmres::MenuSpec spec;
    spec.codepage = menu.codepage;
    for (const auto& item : menu.items) {
        pmres::MenuItemSpec s;
        s.style = item.style;
        s.attribute = item.attribute;
        s.id = item.id;
        s.text = item.text;
        for (const auto& sub : item.submenu)
            s.submenu.push_back(specOf(sub));
        spec.items.push_back(std::move(s));
    }
    return spec;
}

void checkSame(const pm::MenuTemplate& a, const pm::MenuTemplate& b) {
    fuzz::check(a.codepage == b.codepage, "the codepage changed");
    fuzz::check(a.items.size() == b.items.size(), "the item count changed");
    for (std::size_t i = 0; i < a.items.size(); ++i) {
        const auto& x = a.items[i];
        const auto& y = b.items[i];
        fuzz::check(x.style == y.style && x.attribute == y.attribute, "the style changed");
        fuzz::check(x.id == y.id, "the id changed");
        fuzz::check(x.text == y.text, "the text changed");
        fuzz::check(x.submenu.size() == y.submenu.size(), "the nesting changed");
        for (std::size_t k = 0; k < x.submenu.size(); ++k)
            checkSame(x.submenu[k], y.submenu[k]);
    }
}

void checkRoundTrip(const pm::MenuTemplate& read) {
    std::vector<BYTE> built;
    try {
        built = pmres::buildMenuTemplate(specOf(read));
    } catch (const std::exception&) {
        fuzz::fail("a menu read cannot be written again");
    }
    pm::MenuTemplate again;
    std::string error;
    fuzz::check(pm::parseMenuTemplate(built, &again, &error), "the builder's menu is refused");
    checkSame(again, read);
    fuzz::check(pmres::buildMenuTemplate(specOf(again)) == built,
                "the same items written twice differ");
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
    checkRoundTrip(menu);
    return 0;
}
