// The I/O port bus: OUT and IN decoded to the devices behind them, and the log of OUTs.
#include "vga/vga_adapter.h"
#include "vga/video.h"

namespace {

void logPortWrite(uint16_t port, uint8_t value) {
    PortWriteLog& log = vgaAdapter.portLog;
    size_t slot = log.count % PORT_LOG_SIZE;
    log.ports[slot] = port;
    log.values[slot] = value;
    log.count++;
}

} // namespace

void portOut(uint16_t port, uint8_t value) {
    logPortWrite(port, value);
    switch (port) {
    case 0x3C4:
    case 0x3C5:
        vgaSequencerOut(port, value);
        break;
    case 0x3CE:
    case 0x3CF:
        vgaGraphicsOut(port, value);
        break;
    default:
        break; // nothing answers there
    }
}

uint8_t portIn(uint16_t port) {
    switch (port) {
    case 0x3C4:
    case 0x3C5:
        return vgaSequencerIn(port);
    case 0x3CE:
    case 0x3CF:
        return vgaGraphicsIn(port);
    default:
        return 0xFF; // an open bus reads as all ones
    }
}

uint32_t adapterPortWriteCount() {
    return vgaAdapter.portLog.count;
}

size_t adapterRecentPortWrites(PortWrite* out, size_t max) {
    const PortWriteLog& log = vgaAdapter.portLog;
    size_t kept = log.count < PORT_LOG_SIZE ? log.count : PORT_LOG_SIZE;
    size_t copied = max < kept ? max : kept;
    for (size_t i = 0; i < copied; i++) {
        size_t slot = (log.count - copied + i) % PORT_LOG_SIZE;
        out[i] = PortWrite{log.ports[slot], log.values[slot]};
    }
    return copied;
}

void adapterClearPortLog() {
    vgaAdapter.portLog.count = 0;
}
