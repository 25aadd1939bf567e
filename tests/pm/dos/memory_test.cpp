// Memory objects: allocation, release, and refusals that change nothing.
#include "dos/memory.h"
#include "pm/bsedos.h"

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>

namespace {

constexpr ULONG kFlags = PAG_COMMIT | PAG_READ | PAG_WRITE;

TEST(DosMemory, AllocatesZeroFilledObjectsAndFreesThem) {
    // The count covers the whole process, so the test compares it with its starting value and
    // doesn't expect a fixed number.
    const std::size_t before = pm::liveMemoryObjectCount();
    PVOID p = nullptr;
    ASSERT_EQ(DosAllocMem(&p, 478, kFlags), NO_ERROR);
    ASSERT_NE(p, nullptr);
    // Even an object of 478 bytes starts on a 4096-byte page boundary.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 4096, 0u);
    const auto* bytes = static_cast<const unsigned char*>(p);
    for (int i = 0; i < 478; ++i)
        ASSERT_EQ(bytes[i], 0) << i;
    EXPECT_EQ(pm::liveMemoryObjectCount(), before + 1);
    EXPECT_EQ(DosFreeMem(p), NO_ERROR);
    EXPECT_EQ(pm::liveMemoryObjectCount(), before);
}

TEST(DosMemory, RefusesBadArguments) {
    // A recognisable value shows that a refused allocation leaves the caller's pointer as it was.
    PVOID p = reinterpret_cast<PVOID>(0x1234);
    EXPECT_EQ(DosAllocMem(&p, 0, kFlags), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(p, reinterpret_cast<PVOID>(0x1234));
    EXPECT_EQ(DosAllocMem(nullptr, 16, kFlags), ERROR_INVALID_PARAMETER);
}

TEST(DosMemory, FreeOfAnythingButALiveBaseFailsAndChangesNothing) {
    PVOID p = nullptr;
    ASSERT_EQ(DosAllocMem(&p, 100, kFlags), NO_ERROR);
    std::memset(p, 0x5A, 100);
    const std::size_t live = pm::liveMemoryObjectCount();
    int onStack = 0;
    // The first two lie inside the live object, just after its base and on its last byte: only the
    // base itself names an object. The others never were one, and they must be turned down without
    // being dereferenced.
    const PVOID wrong[] = {static_cast<char*>(p) + 1, static_cast<char*>(p) + 99, nullptr, &onStack,
                           reinterpret_cast<PVOID>(0xDEADBEEF)};
    for (PVOID w : wrong)
        EXPECT_EQ(DosFreeMem(w), ERROR_INVALID_ADDRESS) << w;
    EXPECT_EQ(pm::liveMemoryObjectCount(), live);
    // Still the caller's, contents intact.
    const auto* bytes = static_cast<const unsigned char*>(p);
    EXPECT_EQ(bytes[0], 0x5A);
    EXPECT_EQ(bytes[99], 0x5A);
    EXPECT_EQ(DosFreeMem(p), NO_ERROR);
    // The second release of the same base finds no object. The count must therefore have dropped
    // by one, not two.
    EXPECT_EQ(DosFreeMem(p), ERROR_INVALID_ADDRESS);
    EXPECT_EQ(pm::liveMemoryObjectCount(), live - 1);
}

TEST(DosMemory, ObjectsAreDistinct) {
    PVOID a = nullptr, b = nullptr;
    ASSERT_EQ(DosAllocMem(&a, 8, kFlags), NO_ERROR);
    ASSERT_EQ(DosAllocMem(&b, 8, kFlags), NO_ERROR);
    EXPECT_NE(a, b);
    static_cast<char*>(a)[0] = 1;
    EXPECT_EQ(static_cast<char*>(b)[0], 0);
    // One object is freed while the other is still in use, to show that its contents don't depend
    // on its neighbour.
    EXPECT_EQ(DosFreeMem(b), NO_ERROR);
    EXPECT_EQ(static_cast<char*>(a)[0], 1);
    EXPECT_EQ(DosFreeMem(a), NO_ERROR);
}

} // namespace
