// The far heap, with failure injection and an optional limit so out-of-memory paths can be tested.
#pragma once

#include <cstddef>
#include <cstdint>

// Null on failure; farRealloc's old block then stays valid.
[[nodiscard]] void* farAlloc(uint32_t size);
[[nodiscard]] void* farCalloc(uint32_t count, uint32_t size); // zero-filled
[[nodiscard]] void* farRealloc(void* block, uint32_t size);
void farFree(void* block); // null is ignored

// --- what the host and tests use -----------------------------------------------------------
void heapReset();                  // no injected failures, no limit; live blocks stay valid
void heapFailNth(uint32_t n);      // the n-th allocation from now (1 = the next) fails; 0 = off
void heapFailAbove(uint32_t size); // every allocation larger than size fails; 0 = off
void heapSetLimit(uint32_t bytes); // total live bytes allowed; 0 = no limit
uint32_t heapBytesInUse();         // live bytes now
uint32_t heapAllocationCount();    // successful allocations since heapReset
