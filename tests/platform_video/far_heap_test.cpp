// The far heap: sizes, injected failures, the limit, and realloc keeping the old block.
#include <cstring>

#include "adapter_fixture.h"

namespace {

// Tests the far heap's byte and block counts and its behaviour when memory runs out, whether by
// injected failure or by limit. The fixture resets the heap before each test, and every test frees
// the blocks it gets.
TEST_F(AdapterTest, HeapCountsLiveBytesAndZeroSizedBlocks) {
    uint32_t before = heapBytesInUse();
    void* a = farAlloc(0);
    void* b = farAlloc(0);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    uint8_t* c = static_cast<uint8_t*>(farCalloc(10, 10));
    ASSERT_NE(c, nullptr);
    for (int i = 0; i < 100; i++) {
        ASSERT_EQ(c[i], 0) << i;
    }
    // Only requested bytes count, 0 + 0 + 100, yet the zero-sized blocks are still allocations,
    // which makes 3.
    EXPECT_EQ(heapBytesInUse(), before + 100);
    EXPECT_EQ(heapAllocationCount(), 3u);
    // In 32 bits this product wraps to 0, a size that farAlloc accepts above, so the overflow has
    // to be caught before allocating.
    EXPECT_EQ(farCalloc(0x10000, 0x10000), nullptr); // 4 GB does not fit 32 bits
    farFree(a);
    farFree(b);
    farFree(c);
    farFree(nullptr);
    EXPECT_EQ(heapBytesInUse(), before);
}

TEST_F(AdapterTest, HeapInjectedFailures) {
    // A 0 switches that kind of failure off. failNth strikes once, so the fourth allocation
    // succeeds after the third fails. Both bounds are inclusive: 100 passes failAbove 100, and 100
    // + 200 fills a limit of 300, after which 1 byte fails but 0 still fits.
    struct Case {
        const char* what;
        uint32_t failNth, failAbove, limit;
        uint32_t sizes[4];
        bool succeeds[4];
    } cases[] = {
        {"third fails", 3, 0, 0, {8, 8, 8, 8}, {true, true, false, true}},
        {"next fails", 1, 0, 0, {8, 8, 8, 8}, {false, true, true, true}},
        {"above 100", 0, 100, 0, {100, 101, 1, 5000}, {true, false, true, false}},
        {"limit 300", 0, 0, 300, {100, 200, 1, 0}, {true, true, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        heapReset();
        heapFailNth(c.failNth);
        heapFailAbove(c.failAbove);
        heapSetLimit(c.limit);
        void* blocks[4] = {};
        for (int i = 0; i < 4; i++) {
            blocks[i] = farAlloc(c.sizes[i]);
            EXPECT_EQ(blocks[i] != nullptr, c.succeeds[i]) << "allocation " << i;
        }
        // Freed only after all four attempts, because the limit case depends on the earlier blocks
        // still being live.
        for (void* block : blocks) {
            farFree(block);
        }
    }
    // A reset lifts every injected failure and the limit.
    heapReset();
    void* block = farAlloc(5000);
    EXPECT_NE(block, nullptr);
    farFree(block);
}

TEST_F(AdapterTest, FailedReallocLeavesTheOldBlock) {
    char* text = static_cast<char*>(farAlloc(6));
    ASSERT_NE(text, nullptr);
    std::memcpy(text, "hello", 6);
    uint32_t inUse = heapBytesInUse();

    // Leaves room for 10 more bytes, while growing from 6 to 100 needs 94.
    heapSetLimit(inUse + 10);
    EXPECT_EQ(farRealloc(text, 100), nullptr);
    heapSetLimit(0);
    heapFailNth(1);
    EXPECT_EQ(farRealloc(text, 8), nullptr);
    EXPECT_STREQ(text, "hello");
    EXPECT_EQ(heapBytesInUse(), inUse);

    char* grown = static_cast<char*>(farRealloc(text, 1000));
    ASSERT_NE(grown, nullptr);
    EXPECT_STREQ(grown, "hello");
    // The old 6 bytes are no longer counted: 1000 - 6 = 994. From here on only grown may be used
    // or freed.
    EXPECT_EQ(heapBytesInUse(), inUse + 994);
    farFree(grown);
}

} // namespace
