// A binary dialog template read field by field, for the tests that pin the
// clock's and the bar's templates byte for byte. The offsets are written out
// here, apart from the format header the builder and the reader share, so
// that a change of the format shows as a failing test.
#pragma once

#include "support/little_endian.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace pmtest {

// Where item i starts: a 14-byte header, then 30 bytes an item.
inline std::size_t dialogItemAt(std::size_t i) {
    return 14 + 30 * i;
}

// The header of a template of `size` bytes: no focus item, no presentation
// parameters, code page 866, the first item right after the header.
inline void expectDialogHeader(const std::vector<std::uint8_t>& b, std::size_t size) {
    ASSERT_EQ(b.size(), size);
    EXPECT_EQ(le16(b, 0), size);     // cbTemplate
    EXPECT_EQ(le16(b, 2), 0u);       // type
    EXPECT_EQ(le16(b, 4), 866u);     // code page
    EXPECT_EQ(le16(b, 6), 14u);      // first item
    EXPECT_EQ(le16(b, 8), 1u);       // template status
    EXPECT_EQ(le16(b, 10), 0xFFFFu); // no focus item
    EXPECT_EQ(le16(b, 12), 0u);      // no presentation parameters
}

// One item of a predefined class, as the template should hold it.
struct DialogItemBytes {
    unsigned children;
    unsigned wcLow; // low 16 bits of the WC_ value
    const char* text;
    std::uint32_t style;
    int x, y, cx, cy;
    unsigned id;
};

// Every field of item `index` but where its control data lies.
inline void expectDialogItem(const std::vector<std::uint8_t>& b, std::size_t index,
                             const DialogItemBytes& e) {
    const std::size_t at = dialogItemAt(index);
    EXPECT_EQ(le16(b, at + 0), 0u) << "item status";
    EXPECT_EQ(le16(b, at + 2), e.children);
    EXPECT_EQ(le16(b, at + 4), 0u) << "predefined class";
    EXPECT_EQ(le16(b, at + 6), e.wcLow);
    EXPECT_EQ(le16(b, at + 8), std::string(e.text).size());
    EXPECT_EQ(cstrAt(b, le16(b, at + 10)), e.text);
    EXPECT_EQ(le32(b, at + 12), e.style);
    EXPECT_EQ(les16(b, at + 16), e.x);
    EXPECT_EQ(les16(b, at + 18), e.y);
    EXPECT_EQ(les16(b, at + 20), e.cx);
    EXPECT_EQ(les16(b, at + 22), e.cy);
    EXPECT_EQ(le16(b, at + 24), e.id);
    EXPECT_EQ(le16(b, at + 26), 0xFFFFu) << "no presentation parameters";
}

} // namespace pmtest
