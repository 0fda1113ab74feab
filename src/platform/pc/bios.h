// PC BIOS services other than video.
#pragma once

#include <cstdint>

// INT 13h AH=02h: read cylinder 0, head 0, sector 1 of floppy drive 0 (A:) or 1 (B:) into a
// 512-byte buffer. Returns AH: 0 on success, 0x80 (timeout) when no disk is in the drive.
uint8_t biosReadBootSector(uint8_t drive, uint8_t* buffer512);

// INT 15h AH=86h: wait CX:DX microseconds. Headless runs with a fixed clock advance it instead.
void biosWait(uint32_t microseconds);
