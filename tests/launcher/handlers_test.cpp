// The shell's Ctrl-Break and critical-error handlers.
#include "launcher_fixture.h"

namespace {

using HandlersTest = LauncherTest;

TEST_F(HandlersTest, CriticalErrorMessages) {
    struct Case {
        // Bit 0 tells writing from reading and bits 1 and 2 choose the area: 0x07 is a write to a
        // file, 0x02 a read of the FAT. Bit 7 marks an error that is not a disk's, so 0x85 is a
        // write to the root with no device named.
        uint8_t flags;    // AH
        uint8_t drive;    // AL
        uint8_t code;     // low byte of DI
        const char* text; // the box's text
    } cases[] = {
        {0x00, 0, 2, "Drive not ready error while reading DOS area at device 0."},
        {0x07, 1, 0, "Write protection error while writing file at device 1."},
        {0x02, 2, 8, "Sector not found error while reading FAT at device 2."},
        {0x85, 0, 9, "Out of paper error while writing root."},
        {0x00, 0, 13, "Inappropriate disk change error while reading DOS area at device 0."},
        {0x00, 0, 14, "Unknown error error while reading DOS area at device 0."},
        {0x00, 0, 255, "Unknown error error while reading DOS area at device 0."},
    };
    for (const Case& c : cases) {
        CpuRegisters registers{};
        registers.ax = static_cast<uint16_t>(c.flags << 8 | c.drive);
        // The high byte of DI is filled on purpose: only the low byte may choose the message.
        registers.di = static_cast<uint16_t>(0x1200 | c.code);
        registers.bx = 0x1234;
        machineKeyPress(13); // the box is answered from the keyboard
        criticalErrorHandler(&registers);
        EXPECT_EQ(lastBoxText(), c.text);
        // AH comes back as it was, so 0x0701 becomes 0x0703.
        EXPECT_EQ(registers.ax, (c.flags << 8) | 3); // AL 3: fail the call
        EXPECT_EQ(registers.bx, 0x1234);
        ASSERT_GT(messageBoxRecordCount(), 0);
        EXPECT_STREQ(messageBoxRecord(messageBoxRecordCount() - 1)->title, "I/O Error");
    }
}

TEST_F(HandlersTest, DeviceErrorsOfTheDosLayerFailTheCall) {
    TempDrive floppy(ASSETS_NONE);
    writeFile(floppy.driveC + "/OLD.TXT", "old");
    // B: is mapped write-protected and A: not at all, which gives the two errors wanted here.
    ASSERT_TRUE(machineMapDrive('B', floppy.driveC, true));
    dosSetVector(INT_CRITICAL, criticalErrorHandler);
    // The key is queued before the call because the box opens inside it and waits there.
    machineKeyPress(13);
    DosFindData found{};
    EXPECT_NE(dosFindFirst("A:\\*.*", 0, &found), DOS_OK);
    EXPECT_EQ(lastBoxText().rfind("Drive not ready error while reading ", 0), 0u) << lastBoxText();
    EXPECT_NE(lastBoxText().find(" at device 0."), std::string::npos) << lastBoxText();
    machineKeyPress(13);
    EXPECT_EQ(fileOpen("B:\\OLD.TXT", "r+b"), nullptr);
    EXPECT_EQ(lastBoxText(), "Write protection error while writing file at device 1.");
}

TEST_F(HandlersTest, BreakRedrawsAndDeliversCtrlC) {
    dosSetVector(INT_BREAK, breakHandler);
    // The break comes before the 'x', so the 3 it turns into has to be read first.
    machineBreak();
    machineKeyPress('x');
    EXPECT_TRUE(dosKeyWaiting());
    EXPECT_EQ(dosReadKey(), 3);
    EXPECT_EQ(dosReadKey(), 'x');
}

} // namespace
