// The far heap over the host's malloc. Each block carries a small header with its size, so
// the heap knows the bytes in use and can hold to a limit; failures can be injected.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "pc/heap.h"

namespace {

constexpr uint32_t BLOCK_MAGIC = 0x56464152; // marks a live block of this heap

// Kept in front of each block; 16 bytes keep the payload aligned as malloc's is.
struct alignas(16) BlockHeader {
    uint32_t magic = BLOCK_MAGIC; // BLOCK_MAGIC while the block is live
    uint32_t size = 0;            // payload size in bytes
};

struct FarHeap {
    uint32_t failCountdown = 0;  // allocations until the injected failure, 0 = none
    uint32_t failAboveBytes = 0; // sizes above this fail, 0 = off
    uint32_t limitBytes = 0;     // live bytes allowed, 0 = no limit
    uint64_t bytesInUse = 0;     // payload bytes of live blocks
    uint32_t allocations = 0;    // successful allocations since the last reset
};

FarHeap heap;

// Whether an allocation of `size` that frees `released` bytes may go ahead.
bool allowed(uint32_t size, uint32_t released) {
    if (heap.failCountdown != 0 && --heap.failCountdown == 0) {
        return false;
    }
    if (heap.failAboveBytes != 0 && size > heap.failAboveBytes) {
        return false;
    }
    return heap.limitBytes == 0 || heap.bytesInUse - released + size <= heap.limitBytes;
}

BlockHeader* headerOf(void* block) {
    BlockHeader* header = static_cast<BlockHeader*>(block) - 1;
    if (header->magic != BLOCK_MAGIC) {
        std::fprintf(stderr, "far heap: %p is not a live block\n", block);
        std::abort();
    }
    return header;
}

// A host block with its header; counted as `released` bytes giving way to `size`. Even a
// zero-byte block is a block of its own.
BlockHeader* newBlock(uint32_t size, uint32_t released) {
    void* raw = std::malloc(sizeof(BlockHeader) + size);
    if (raw == nullptr) {
        return nullptr;
    }
    BlockHeader* header = new (raw) BlockHeader{};
    header->size = size;
    heap.bytesInUse = heap.bytesInUse - released + size;
    heap.allocations++;
    return header;
}

} // namespace

void* farAlloc(uint32_t size) {
    if (!allowed(size, 0)) {
        return nullptr;
    }
    BlockHeader* header = newBlock(size, 0);
    return header != nullptr ? header + 1 : nullptr;
}

void* farCalloc(uint32_t count, uint32_t size) {
    uint64_t total = uint64_t(count) * size;
    if (total > UINT32_MAX) {
        return nullptr;
    }
    void* block = farAlloc(uint32_t(total));
    if (block != nullptr) {
        std::memset(block, 0, size_t(total));
    }
    return block;
}

void* farRealloc(void* block, uint32_t size) {
    if (block == nullptr) {
        return farAlloc(size);
    }
    BlockHeader* old = headerOf(block);
    uint32_t oldSize = old->size;
    if (!allowed(size, oldSize)) {
        return nullptr;
    }
    // A fresh block and a copy: on failure the old block is untouched.
    BlockHeader* header = newBlock(size, oldSize);
    if (header == nullptr) {
        return nullptr;
    }
    std::memcpy(header + 1, block, oldSize < size ? oldSize : size);
    old->magic = 0;
    std::free(old);
    return header + 1;
}

void farFree(void* block) {
    if (block == nullptr) {
        return;
    }
    BlockHeader* header = headerOf(block);
    heap.bytesInUse -= header->size;
    header->magic = 0;
    std::free(header);
}

void heapReset() {
    uint64_t live = heap.bytesInUse;
    heap = FarHeap{};
    heap.bytesInUse = live;
}

void heapFailNth(uint32_t n) {
    heap.failCountdown = n;
}
void heapFailAbove(uint32_t size) {
    heap.failAboveBytes = size;
}
void heapSetLimit(uint32_t bytes) {
    heap.limitBytes = bytes;
}
uint32_t heapBytesInUse() {
    return uint32_t(heap.bytesInUse);
}
uint32_t heapAllocationCount() {
    return heap.allocations;
}
