/*
 * Checks how a handle table builds, reuses and refuses handles. Adding an object yields a 32-bit
 * value with the type tag in the top 4 bits, a generation in the next 12 and a slot index in the
 * low 16, so 0x30010001 is tag 3, generation 1, index 1. A lookup needs these parts to agree with
 * the slot, which is how a removed object's handle stays dead after its slot is filled again.
 */
#include "win/handles.h"

#include <gtest/gtest.h>

using pm::HandleTable;
using pm::HandleType;

namespace {

using Table = HandleTable<int, HandleType::Window>;

TEST(HandleTable, HandleCarriesTagGenerationAndIndex) {
    Table t;
    const ULONG a = t.add(std::make_unique<int>(7));
    const ULONG b = t.add(std::make_unique<int>(8));
    EXPECT_EQ(a, 0x30010001u);
    EXPECT_EQ(b, 0x30010002u);
    EXPECT_EQ(*t.get(a), 7);
    EXPECT_EQ(*t.get(b), 8);
    EXPECT_EQ(t.size(), 2u);
}

TEST(HandleTable, FreedSlotIsReusedWithTheNextGeneration) {
    Table t;
    const ULONG a = t.add(std::make_unique<int>(1));
    ASSERT_NE(t.remove(a), nullptr);
    EXPECT_EQ(t.get(a), nullptr);
    EXPECT_EQ(t.remove(a), nullptr) << "a second remove must find nothing";
    const ULONG again = t.add(std::make_unique<int>(2));
    EXPECT_EQ(again, 0x30020001u);
    EXPECT_EQ(t.get(a), nullptr) << "the stale handle stays dead after reuse";
    EXPECT_EQ(*t.get(again), 2);
}

TEST(HandleTable, RejectsForgedAndForeignHandles) {
    Table t;
    const ULONG a = t.add(std::make_unique<int>(1));
    HandleTable<int, HandleType::PresentationSpace> other;
    const ULONG foreign = other.add(std::make_unique<int>(1));
    EXPECT_EQ(foreign, 0x40010001u);
    // Index 0 and unused indexes fail, and so does a ^ 0x00010000, which is 0x30000001: the right
    // slot with generation 0.
    const ULONG bad[] = {0,           1,           2,           3,           4,
                         0x30000000u, 0x30010000u, 0x30010002u, 0x3001ffffu, a ^ 0x00010000u,
                         foreign,     0xffffffffu};
    for (ULONG h : bad)
        EXPECT_EQ(t.get(h), nullptr) << std::hex << h;
}

TEST(HandleTable, OldestFreedSlotComesBackFirst) {
    Table t;
    const ULONG a = t.add(std::make_unique<int>(1));
    const ULONG b = t.add(std::make_unique<int>(2));
    t.remove(a);
    t.remove(b);
    EXPECT_EQ(pm::handleIndex(t.add(std::make_unique<int>(3))), 1u);
    EXPECT_EQ(pm::handleIndex(t.add(std::make_unique<int>(4))), 2u);
}

TEST(HandleTable, GenerationWrapsWithinTwelveBits) {
    Table t;
    ULONG h = t.add(std::make_unique<int>(0));
    // 0x1000 reuses from generation 1 give 0x1001, whose low 12 bits are 1. A counter that skipped
    // 0 would end at 2.
    for (int i = 0; i < 0x1000; ++i) {
        t.remove(h);
        h = t.add(std::make_unique<int>(i));
    }
    EXPECT_EQ(pm::handleTag(h), 3u);
    EXPECT_EQ(pm::handleIndex(h), 1u);
    EXPECT_EQ(pm::handleGeneration(h), 1u); // 1 + 0x1000 wrapped
    EXPECT_NE(t.get(h), nullptr);
}

TEST(HandleTable, FullTableRefusesTheNextObject) {
    Table t;
    // Indexes start at 1, so maxIndex is also the capacity.
    for (std::size_t i = 0; i < Table::maxIndex; ++i)
        ASSERT_NE(t.add(std::make_unique<int>(0)), NULLHANDLE);
    EXPECT_EQ(t.add(std::make_unique<int>(0)), NULLHANDLE);
    EXPECT_EQ(t.size(), Table::maxIndex);
}

} // namespace
