// Putting a finished file in the place of another: what the editor's save relies on.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "dos/dos.h"
#include "pc/machine.h"
#include "support/velmora_test.h"

namespace {

// Checks dosReplaceFile against real files on three mapped drives: C: for the ordinary work, A: as
// a read-only drive and D: as a second writable one. Results are read back through host paths, so
// they don't depend on the DOS calls under test.
struct ReplaceTest : ::testing::Test {
    TempDrive drive{ASSETS_NONE};
    // Built from drive, so it has to stay declared after it.
    std::string floppy = drive.path("floppy"); // mapped read-only as A:

    void SetUp() override {
        machineReset();
        ASSERT_TRUE(machineMapDrive('C', drive.driveC, false));
        writeFile(floppy + "/OLD.TXT", "old");
        writeFile(floppy + "/NEW.TXT", "new");
        ASSERT_TRUE(machineMapDrive('A', floppy, true));
        writeFile(drive.path("other/OLD.TXT"), "old");
        ASSERT_TRUE(machineMapDrive('D', drive.path("other"), false));
        // The rename in the first test uses names without a drive or leading backslash, which
        // start from here.
        ASSERT_TRUE(machineSetCurrentDirectory("C:\\"));
    }

    // The type bits are masked off, leaving the permissions. A path that stat can't read gives 0,
    // as the structure starts zeroed.
    mode_t modeOf(const std::string& path) {
        struct stat status {};
        stat(path.c_str(), &status);
        return status.st_mode & 07777;
    }
};

TEST_F(ReplaceTest, TheNewFileTakesTheOldOnesNameAndPermissions) {
    writeFile(drive.onC("DOCS/long name.txt"), "old");
    // 0640 differs from the 0644 a new file commonly gets, so a mode carried over from NEW.$$$
    // would show.
    chmod(drive.onC("DOCS/long name.txt").c_str(), 0640);
    writeFile(drive.onC("DOCS/NEW.$$$"), "new");
    EXPECT_EQ(dosReplaceFile("C:\\DOCS\\NEW.$$$", "C:\\DOCS\\LOE51B~1.TXT"), DOS_OK);
    EXPECT_EQ(readFile(drive.onC("DOCS/long name.txt")), "new");
    EXPECT_EQ(modeOf(drive.onC("DOCS/long name.txt")), 0640u);
    EXPECT_FALSE(fileExists(drive.onC("DOCS/NEW.$$$")));
    // With nothing in the place yet it is a rename.
    EXPECT_EQ(dosReplaceFile("DOCS\\LOE51B~1.TXT", "DOCS\\FRESH.TXT"), DOS_OK);
    EXPECT_EQ(readFile(drive.onC("DOCS/FRESH.TXT")), "new");
}

TEST_F(ReplaceTest, RefusalsLeaveBothFilesAlone) {
    writeFile(drive.onC("NEW.TXT"), "new");
    writeFile(drive.onC("LOCKED.TXT"), "old");
    chmod(drive.onC("LOCKED.TXT").c_str(), 0444);
    writeFile(drive.onC("FOLDER/KEEP"), "x");
    struct Case {
        const char* from; // the finished file
        const char* to;   // the place
        uint16_t error;   // what DOS says
    };
    // GONE.TXT aims at the read-only file on purpose: the missing source is what gets reported,
    // not the locked destination.
    const Case cases[] = {
        {"C:\\NEW.TXT", "C:\\LOCKED.TXT", DOS_ACCESS_DENIED}, // a read-only file
        {"C:\\NEW.TXT", "C:\\FOLDER", DOS_ACCESS_DENIED},     // a folder
        {"C:\\NEW.TXT", "C:\\NUL", DOS_ACCESS_DENIED},        // a device
        {"C:\\NEW.TXT", "D:\\OLD.TXT", DOS_NOT_SAME_DEVICE},
        {"C:\\GONE.TXT", "C:\\LOCKED.TXT", DOS_FILE_NOT_FOUND},
        {"C:\\NEW.TXT", "C:\\NOWHERE\\X.TXT", DOS_PATH_NOT_FOUND},
        {"A:\\NEW.TXT", "A:\\OLD.TXT", DOS_WRITE_PROTECTED},
    };
    // Only the low byte of AX is changed, so 0x1234 would become 0x1203.
    dosSetVector(INT_CRITICAL, [](CpuRegisters* registers) {
        registers->ax = static_cast<uint16_t>((registers->ax & 0xFF00) | 3); // fail, quietly
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        EXPECT_EQ(dosReplaceFile(c.from, c.to), c.error);
    }
    // Compared after the loop, since the cases share their files: had one moved NEW.TXT away, the
    // later ones would also report the wrong error.
    EXPECT_EQ(readFile(drive.onC("NEW.TXT")), "new");
    EXPECT_EQ(readFile(drive.onC("LOCKED.TXT")), "old");
    EXPECT_EQ(readFile(drive.onC("FOLDER/KEEP")), "x");
    EXPECT_EQ(readFile(drive.path("other/OLD.TXT")), "old");
    EXPECT_EQ(readFile(floppy + "/OLD.TXT"), "old");
    EXPECT_EQ(readFile(floppy + "/NEW.TXT"), "new");
}

} // namespace
