// Device errors go through INT 24h: empty floppy drives and write-protected drives.
#include "dos_fixture.h"
#include "vga/video.h"

namespace {

struct CriticalCall {
    uint16_t ax; // AH flags, AL drive
    uint16_t di; // error code
};
// A handler receives nothing but the registers, so what it records and what it answers are kept at
// namespace level. SetUp restores the calls and the answer for each test.
std::vector<CriticalCall> criticalCalls; // every call of the test handler
uint8_t criticalAnswer = 3;              // what the test handler answers in AL
std::string diskToInsert;                // folder the inserting handler puts into A:

// Only AL is replaced and AH is kept: 0x0301 with the answer 3 becomes 0x0303. In INT 24h, 3 means
// fail and 1 means retry.
void recordCritical(CpuRegisters* registers) {
    criticalCalls.push_back(CriticalCall{registers->ax, registers->di});
    registers->ax = static_cast<uint16_t>((registers->ax & 0xFF00) | criticalAnswer);
}

std::string textRow(int row) {
    std::string text;
    for (int column = 0; column < TEXT_COLUMNS; column++)
        text += static_cast<char>(textCharAt(row, column));
    // On a blank row find_last_not_of returns npos, and adding 1 wraps it to 0, so the result is
    // an empty string.
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

} // namespace

class CriticalTest : public DosTest {
  protected:
    void SetUp() override {
        // The base goes first because it resets the machine; the handler and the mapping of B: are
        // put in place after that.
        DosTest::SetUp();
        criticalCalls.clear();
        criticalAnswer = 3;
        dosSetVector(INT_CRITICAL, recordCritical);
        // Writing the file also creates the folder, which has to exist before it can be mapped. A:
        // is left without a disk on purpose.
        writeFile(drive.path("ro/file.txt"), "data");
        ASSERT_TRUE(machineMapDrive('B', drive.path("ro"), true));
    }
};

TEST_F(CriticalTest, EmptyFloppyAndWriteProtectedDrive) {
    File* file = nullptr;
    DosFindData dta{};
    DiskFree free{};
    uint8_t attributes = 0;
    // Every open overwrites the shared file pointer, so the check after the loop sees only the
    // result of the last one, the update on B:.
    auto openError = [&file](const char* path, const char* mode) {
        DosError error = DOS_OK;
        file = fileOpen(path, mode, &error);
        return error;
    };
    struct Case {
        const char* what;
        uint16_t error;      // what the call returns
        uint16_t expectedAx; // AH flags, AL drive
        uint16_t expectedDi; // 2 not ready, 0 write protect
    };
    // The calls run while this table is being built. A braced list is evaluated from left to
    // right, so entry i of the recorded calls belongs to row i. Bit 0 of AH is set in the rows
    // that write, and AL counts drives from 0: 0x0301 is a write on B:. The free space call counts
    // from 1 instead, so its 1 is A:.
    const Case cases[] = {
        {"find on A:", dosFindFirst("A:\\*.*", 0, &dta), 0x0200, 2},
        {"open on A:", openError("A:\\X.TXT", "r"), 0x0200, 2},
        {"free space of A:", dosDiskFree(1, &free), 0x0200, 2},
        {"attributes on A:", dosGetAttributes("A:\\X", &attributes), 0x0200, 2},
        {"write on A:", openError("A:\\X.TXT", "w"), 0x0300, 2},
        {"create on B:", openError("B:\\NEW.TXT", "w"), 0x0301, 0},
        {"update on B:", openError("B:\\FILE.TXT", "r+"), 0x0701, 0},
        {"mkdir on B:", dosMakeDirectory("B:\\DIR"), 0x0301, 0},
        {"delete on B:", dosDeleteFile("B:\\FILE.TXT"), 0x0301, 0},
        {"rename on B:", dosRename("B:\\FILE.TXT", "B:\\NEW.TXT"), 0x0301, 0},
    };
    // Each row must call the handler exactly once. ASSERT is needed because the loop indexes the
    // recorded calls by row.
    ASSERT_EQ(criticalCalls.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); i++) {
        const Case& c = cases[i];
        EXPECT_EQ(c.error, c.expectedDi == 2 ? DOS_NOT_READY : DOS_WRITE_PROTECTED) << c.what;
        EXPECT_EQ(criticalCalls[i].ax, c.expectedAx) << c.what;
        EXPECT_EQ(criticalCalls[i].di, c.expectedDi) << c.what;
    }
    EXPECT_EQ(file, nullptr);
    EXPECT_EQ(readFile(drive.path("ro/file.txt")), "data");

    // Reading a write-protected drive is fine; so is a floppy once a disk is in.
    criticalCalls.clear();
    EXPECT_EQ(readDos("B:\\FILE.TXT"), "data");
    ASSERT_TRUE(machineSetFloppy('A', drive.path("ro")));
    EXPECT_EQ(readDos("A:\\FILE.TXT"), "data");
    EXPECT_TRUE(criticalCalls.empty());
    // An empty folder name takes the disk out again, and the same read then reports 21, drive not
    // ready.
    ASSERT_TRUE(machineSetFloppy('A', ""));
    EXPECT_EQ(readDos("A:\\FILE.TXT"), "<error 21>");
}

TEST_F(CriticalTest, RetryAsksAgainUntilTheDiskIsIn) {
    criticalAnswer = 1;
    EXPECT_EQ(dosChangeDirectory("A:\\"), DOS_NOT_READY);
    EXPECT_GT(criticalCalls.size(), 1u); // asked again, and given up at last
    criticalCalls.clear();
    diskToInsert = drive.path("ro");
    // The handler puts the disk in before it answers retry, so the second attempt succeeds and one
    // call is recorded. It uses the global folder name instead of a capture, as a lambda with
    // captures does not convert to a plain function.
    dosSetVector(INT_CRITICAL, [](CpuRegisters* registers) {
        criticalCalls.push_back(CriticalCall{registers->ax, registers->di});
        machineSetFloppy('A', diskToInsert);
        registers->ax = static_cast<uint16_t>((registers->ax & 0xFF00) | 1);
    });
    EXPECT_EQ(dosChangeDirectory("A:\\"), DOS_OK);
    EXPECT_EQ(criticalCalls.size(), 1u);
}

TEST_F(CriticalTest, DosOwnHandlerPrintsAndFails) {
    adapterReset();
    // SetUp installed the recording handler, so DOS's own has to be put back before it can print.
    dosSetVector(INT_CRITICAL, dosDefaultVector(INT_CRITICAL));
    EXPECT_EQ(dosMakeDirectory("B:\\DIR"), DOS_WRITE_PROTECTED);
    EXPECT_EQ(fileOpen("A:\\X", "r"), nullptr);
    std::vector<std::string> rows;
    // Each message takes three rows: an empty one, the error and the question. Two errors
    // therefore fill rows 0 to 5.
    for (int row = 0; row < 6; row++)
        rows.push_back(textRow(row));
    EXPECT_EQ(rows, (std::vector<std::string>{"", "Write protect error writing drive B",
                                              "Abort, Retry, Fail?", "",
                                              "Not ready reading drive A", "Abort, Retry, Fail?"}));
}
