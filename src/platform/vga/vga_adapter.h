// The emulated VGA adapter's inner state: one record per register block inside one adapter
// record. Only the adapter's own files include this; everyone else uses vga/video.h.
#pragma once

#include <cstddef>
#include <cstdint>

// Video memory: 64 K addresses, each holding one byte of each of the four planes packed into
// 32 bits (plane n in bits 8n..8n+7), so that a read loads all four latches at once. The modes
// whose memory the CPU sees as plain bytes (text, CGA, the mono modes and 256-colour chain-4)
// keep them as bytes, one per address: writing them needs no planes.
constexpr uint32_t VGA_PLANE_SIZE = 0x10000;
constexpr uint32_t VGA_LINEAR_SIZE = 0x20000; // the largest linear window (A000h-BFFFFh)

// How the CPU window onto video memory behaves in the current mode.
enum VgaMemoryKind : uint8_t {
    VMEM_LINEAR, // one byte per address, in `linear`
    VMEM_PLANAR, // four planes behind the graphics controller and its latches
};

// Sequencer (ports 3C4h index / 3C5h data).
constexpr uint8_t SEQ_REGISTER_COUNT = 5;
constexpr uint8_t SEQ_MAP_MASK = 0x02; // Map Mask: bit n enables CPU writes to plane n
struct VgaSequencer {
    uint8_t index = 0;                          // register selected for port 3C5h
    uint8_t registers[SEQ_REGISTER_COUNT] = {}; // 00h reset .. 04h memory mode, as written
};

// Graphics controller (ports 3CEh index / 3CFh data).
constexpr uint8_t GC_SET_RESET = 0x00;        // Set/Reset: bit n, the value for plane n
constexpr uint8_t GC_ENABLE_SET_RESET = 0x01; // Enable Set/Reset: bit n, plane n from Set/Reset
constexpr uint8_t GC_COLOR_COMPARE = 0x02;    // Color Compare: pixel value read mode 1 looks for
constexpr uint8_t GC_DATA_ROTATE = 0x03;      // Data Rotate: bits 0-2 count, bits 3-4 function
constexpr uint8_t GC_READ_MAP_SELECT = 0x04;  // Read Map Select: plane read mode 0 returns
constexpr uint8_t GC_MODE = 0x05;             // Mode: bits 0-1 write mode, bit 3 read mode
constexpr uint8_t GC_MISC = 0x06;             // Miscellaneous: memory map (kept, not decoded)
constexpr uint8_t GC_COLOR_DONT_CARE = 0x07;  // Color Don't Care: planes read mode 1 compares
constexpr uint8_t GC_BIT_MASK = 0x08;         // Bit Mask: bits the CPU data may change
constexpr uint8_t GC_REGISTER_COUNT = 9;
struct VgaGraphicsController {
    uint8_t index = 0;                         // register selected for port 3CFh
    uint8_t registers[GC_REGISTER_COUNT] = {}; // 00h .. 08h, as written
};

// The window the CPU sees at A000h or B800h.
struct VgaMemoryWindow {
    uint32_t base = 0xB8000;          // linear address (segment * 16 + offset) of its first byte
    uint32_t size = 0x8000;           // bytes reachable through it
    uint32_t wrapMask = 0x7FFF;       // offsets repeat beyond the memory installed (CGA: 16 KB)
    VgaMemoryKind kind = VMEM_LINEAR; // how reads and writes reach the planes
};

// The BIOS text screen: the cursor and the character generator.
constexpr size_t TEXT_FONT_BYTES = 256 * 16;
struct VgaText {
    int cursorRow = 0;                    // cursor cell row, 0..24 (beyond: hidden)
    int cursorColumn = 0;                 // cursor cell column, 0..79 (beyond: hidden)
    bool hasFont = false;                 // whether glyphs were given
    uint8_t glyphs[TEXT_FONT_BYTES] = {}; // 256 glyphs of 16 rows, bit 7 leftmost
};

// Every OUT instruction, for tests that check exact port sequences.
constexpr size_t PORT_LOG_SIZE = 4096;
struct PortWriteLog {
    uint32_t count = 0;                 // OUT instructions since the log was cleared
    uint16_t ports[PORT_LOG_SIZE] = {}; // ring of ports, entry count % size is next
    uint8_t values[PORT_LOG_SIZE] = {}; // ring of the bytes written, same order
};

struct VgaAdapter {
    uint8_t mode = 3;                     // BIOS mode last set
    int width = 640;                      // frame width in pixels
    int height = 400;                     // frame height in pixels
    VgaMemoryWindow window;               // the CPU's view of video memory in this mode
    uint32_t latch = 0;                   // the four plane latches, loaded by planar reads
    bool dirty = true;                    // memory, mode or text changed since the last look
    VgaSequencer sequencer;               // ports 3C4h/3C5h
    VgaGraphicsController graphics;       // ports 3CEh/3CFh
    VgaText text;                         // cursor and font of the text screen
    PortWriteLog portLog;                 // what was written to which port
    uint32_t vram[VGA_PLANE_SIZE] = {};   // the four planes, packed per address
    uint8_t linear[VGA_LINEAR_SIZE] = {}; // the memory of a linear window, byte i at index i
};

extern VgaAdapter vgaAdapter; // the one adapter of the emulated PC

// Byte p of the result is FFh when bit p of `bits` is set: one plane-wide byte per plane.
inline uint32_t vgaExpandPlanes(uint8_t bits) {
    return ((bits & 1) ? 0x000000FFu : 0) | ((bits & 2) ? 0x0000FF00u : 0) |
           ((bits & 4) ? 0x00FF0000u : 0) | ((bits & 8) ? 0xFF000000u : 0);
}

// The registers a BIOS mode set leaves: all planes writable, plain replacement, write mode 0.
void vgaLoadBiosRegisters();
// Sets up the CPU window and frame size of `mode` and clears its memory.
void vgaProgramMode(uint8_t mode);

// An index port that selects one of the block's registers, and a data port that reads or
// writes the register selected; an index beyond the block reaches nothing (reads FFh).
template <size_t N>
void vgaIndexedOut(uint8_t& index, uint8_t (&registers)[N], bool indexPort, uint8_t value) {
    if (indexPort) {
        index = value;
    } else if (index < N) {
        registers[index] = value;
    }
}
template <size_t N>
uint8_t vgaIndexedIn(uint8_t index, const uint8_t (&registers)[N], bool indexPort) {
    if (indexPort) {
        return index;
    }
    return index < N ? registers[index] : 0xFF;
}

// Register blocks behind the port bus (io_ports.cpp decodes the addresses).
void vgaSequencerOut(uint16_t port, uint8_t value);
uint8_t vgaSequencerIn(uint16_t port);
void vgaGraphicsOut(uint16_t port, uint8_t value);
uint8_t vgaGraphicsIn(uint16_t port);

// The graphics controller's data path for planar memory at `address` (0..FFFFh).
uint8_t vgaPlanarRead(uint32_t address);
void vgaPlanarWrite(uint32_t address, uint8_t value);
// What a planar write of `value` gives all four planes, from the registers and the latches.
// Writes do not load the latches, so a run of writes of one value gives one result.
uint32_t vgaPlanarResult(uint8_t value);
uint32_t vgaPlanesWritten(); // plane-wide FFh bytes for the planes the Map Mask enables

// `count` cells from `first` on keep the bits of `keep` and take those of `put` (bits that
// `keep` does not keep); the dirty flag is raised only when something changed. Cells that stay
// as they are are only read; from the first one that changes on, they are stored by
// vgaMergeCells, as wide as the processor stores.
void vgaMergeCells(uint32_t* cell, uint32_t count, uint32_t keep, uint32_t put);
inline void vgaStoreCells(uint32_t first, uint32_t count, uint32_t keep, uint32_t put) {
    uint32_t* cell = vgaAdapter.vram + first;
    uint32_t i = 0;
    while (i < count && (cell[i] & ~keep) == put) {
        i++;
    }
    if (i == count) {
        return;
    }
    vgaAdapter.dirty = true;
    vgaMergeCells(cell + i, count - i, keep, put);
}

// `count` bytes of linear memory from `first` on take `value`; the dirty flag is raised only
// when something changed.
inline void vgaStoreBytes(uint32_t first, uint32_t count, uint8_t value) {
    uint8_t* bytes = vgaAdapter.linear + first;
    const uint64_t pattern = 0x0101010101010101u * value;
    uint32_t i = 0;
    for (uint64_t word = 0; i + 8 <= count; i += 8) {
        __builtin_memcpy(&word, bytes + i, sizeof word);
        if (word != pattern) {
            break;
        }
    }
    while (i < count && bytes[i] == value) {
        i++;
    }
    if (i == count) {
        return;
    }
    vgaAdapter.dirty = true;
    __builtin_memset(bytes + i, value, count - i);
}

// Palettes as 0xRRGGBB: the 16 EGA/text colours and the VGA DAC's power-on 256 colours.
extern const uint32_t EGA_PALETTE[16];      // the attribute controller's default colours
uint32_t vgaDefaultDacColor(uint8_t index); // the BIOS's default DAC entry for mode 13h
