// Large blocks keep pages of their own after a larger one was freed, so the
// bar gives back the images of a wide moment (glibc; each test is a process
// of its own under ctest, so the setting does not reach other tests).
#include "memory_policy.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// Blocks with pages of their own after a block of `wide` bytes came and went
// and one of `narrow` bytes was then taken (the narrow one is still held).
#if defined(__GLIBC__)
// The compiler may drop a block nobody reads: it is made to look read.
void touch(void* p, size_t n) {
    std::memset(p, 1, n);
    asm volatile("" : : "r"(p) : "memory");
}

size_t ownPagedBlocksAfter(size_t wide, size_t narrow, void** held) {
    void* big = std::malloc(wide);
    touch(big, wide);
    std::free(big);
    *held = std::malloc(narrow);
    touch(*held, narrow);
    return mallinfo2().hblks;
}
#endif

TEST(MemoryPolicyTest, AnImageAfterAWiderOneStillGetsPagesOfItsOwn) {
#if !defined(__GLIBC__)
    GTEST_SKIP() << "a glibc matter";
#else
    if (kSanitized) GTEST_SKIP() << "the sanitizer's allocator is its own";
    barhost::keepLargeBlocksReturnable();
    malloc_trim(0); // the heap as at the bar's start: the setting comes first in main
    const size_t before = mallinfo2().hblks;
    void* held = nullptr;
    // A 16384x240 image, then one of 1000x240.
    EXPECT_EQ(ownPagedBlocksAfter(16384u * 240 * 4, 1000u * 240 * 4, &held), before + 1);
    std::free(held);
    EXPECT_EQ(mallinfo2().hblks, before) << "freed whole";
#endif
}

// Without the setting glibc keeps the narrow one in the heap: what the test
// above guards against.
TEST(MemoryPolicyTest, WithoutItTheNarrowImageGoesToTheHeap) {
#if !defined(__GLIBC__)
    GTEST_SKIP() << "a glibc matter";
#else
    if (kSanitized) GTEST_SKIP() << "the sanitizer's allocator is its own";
    malloc_trim(0);
    const size_t before = mallinfo2().hblks;
    void* held = nullptr;
    EXPECT_EQ(ownPagedBlocksAfter(16384u * 240 * 4, 1000u * 240 * 4, &held), before);
    std::free(held);
#endif
}

#if defined(__GLIBC__)
long residentKib() {
    long pages = 0, resident = 0;
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (f) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * 4;
}
#endif

// Eight MiB of blocks freed, each between two blocks still held (as the
// images of windows made and destroyed among others that stay): the heap
// cannot shrink, and the free pages stay resident until given back.
TEST(MemoryPolicyTest, FreePagesBetweenBlocksInUseAreGivenBack) {
#if !defined(__GLIBC__)
    GTEST_SKIP() << "a glibc matter";
#else
    if (kSanitized) GTEST_SKIP() << "the sanitizer's allocator is its own";
    barhost::keepLargeBlocksReturnable();
    constexpr int kBlocks = 512;
    constexpr size_t kSize = 16 * 1024;
    std::vector<void*> freed(kBlocks), held(kBlocks);
    for (int i = 0; i < kBlocks; ++i) {
        freed[i] = std::malloc(kSize);
        touch(freed[i], kSize);
        held[i] = std::malloc(32);
        touch(held[i], 32);
    }
    for (void* b : freed)
        std::free(b);
    const long before = residentKib();
    barhost::giveBackFreeMemory();
    const long after = residentKib();
    // Of each freed block, the pages wholly inside it: three of its four.
    EXPECT_GE(before - after, 5 * 1024) << "resident before " << before << " KiB, after " << after;
    for (void* b : held)
        std::free(b);
#endif
}

} // namespace
