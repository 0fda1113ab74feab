// Sequencer, ports 3C4h (index) and 3C5h (data). Of its registers only the Map Mask (02h)
// acts here: bit n enables CPU writes to plane n. The others are kept as written.
#include "vga/vga_adapter.h"

void vgaSequencerOut(uint16_t port, uint8_t value) {
    VgaSequencer& seq = vgaAdapter.sequencer;
    vgaIndexedOut(seq.index, seq.registers, port == 0x3C4, value);
}

uint8_t vgaSequencerIn(uint16_t port) {
    const VgaSequencer& seq = vgaAdapter.sequencer;
    return vgaIndexedIn(seq.index, seq.registers, port == 0x3C4);
}
