// Sequencer, ports 3C4h (index) and 3C5h (data). Of its registers only the Map Mask (02h)
// acts here: bit n enables CPU writes to plane n. The others are kept as written.
#include "platform/vga_adapter.h"

void vgaSequencerOut(uint16_t port, uint8_t value) {
    VgaSequencer& seq = vgaAdapter.sequencer;
    if (port == 0x3C4) {
        seq.index = value;
    } else if (seq.index < SEQ_REGISTER_COUNT) {
        seq.registers[seq.index] = value;
    }
}

uint8_t vgaSequencerIn(uint16_t port) {
    const VgaSequencer& seq = vgaAdapter.sequencer;
    if (port == 0x3C4) {
        return seq.index;
    }
    return seq.index < SEQ_REGISTER_COUNT ? seq.registers[seq.index] : 0xFF;
}
