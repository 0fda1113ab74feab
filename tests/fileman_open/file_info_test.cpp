// The information windows: size texts, drive figures, the labels of both windows, errors and
// memory running out while they are built.
#include <sys/stat.h>

#include <cstring>

#include "dos/dos.h"
#include "open_fixture.h"

namespace {

using FileInfoTest = OpenTest;

// A unit is kept up to and including 10240 of it, and the division drops the remainder. 10241
// bytes go over the limit and give 10241 / 1024 = 10 kilobytes; 10485760 is exactly 10240
// kilobytes and stays, while one byte more gives 10 megabytes. Megabytes are the last unit,
// however large the number.
TEST_F(FileInfoTest, SizesAreWrittenInTheirUnit) {
    struct Case {
        uint64_t bytes;   // formatSize argument
        const char* text; // what it gives
    } cases[] = {
        {0, "0 bytes"},
        {10240, "10240 bytes"},
        {10241, "10 kilobytes"},
        {10485760, "10240 kilobytes"},
        {10485761, "10 megabytes"},
        {1610612736, "1536 megabytes"},
        {2147450880, "2047 megabytes"}, // 65535 clusters of 64 sectors of 512 bytes
        {UINT64_MAX, "17592186044415 megabytes"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(formatSize(c.bytes), c.text) << c.bytes;
        // The text is in one buffer of the shell, so a second call overwrites the first result.
        // Callers that need two sizes at once must copy the first.
        EXPECT_EQ(formatSize(c.bytes), shell.fileManager.sizeText);
    }
}

// Minus one keeps a missing file apart from an empty one, which gives 0. A count cut to 16 bits
// would turn 100000 into 34464, and text-mode reading would count 4 characters in CRLF.TXT instead
// of 6 bytes.
TEST_F(FileInfoTest, FileSizeIsTheByteCountOrMinusOne) {
    put("EMPTY.TXT", "");
    put("BIG.DAT", std::string(100000, 'x')); // beyond 16 bits
    put("CRLF.TXT", "a\r\nb\r\n");            // bytes, not text-mode characters
    EXPECT_EQ(fileSize("C:\\EMPTY.TXT"), 0);
    EXPECT_EQ(fileSize("C:\\BIG.DAT"), 100000);
    // Without a drive letter the path is taken on the current drive, which the fixture has set to
    // C.
    EXPECT_EQ(fileSize("\\CRLF.TXT"), 6);
    EXPECT_EQ(fileSize("C:\\MISSING.TXT"), -1);
}

TEST_F(FileInfoTest, DriveFiguresComeFromTheDirectoryTextsDrive) {
    DiskFree c = {};
    // DOS numbers the drives from 1 for A, so 3 is C.
    ASSERT_EQ(dosDiskFree(3, &c), DOS_OK);
    // The first two texts name no drive and mean the current one; the other two name C. All four
    // must give the same figures.
    for (const char* directory : {"\\", "", "C:\\", "C:\\DOCS\\"}) {
        DriveSpace* space = getDriveSpace(directory);
        // The figures are filled into the shell's single record and its address is returned, so
        // the caller must not free it and the next successful call replaces what it holds.
        ASSERT_EQ(space, &shell.fileManager.driveSpace) << directory;
        EXPECT_EQ(space->totalClusters, c.totalClusters);
        EXPECT_EQ(space->availableClusters, c.availableClusters);
        EXPECT_EQ(space->sectorsPerCluster, c.sectorsPerCluster);
        EXPECT_EQ(space->bytesPerSector, c.bytesPerSector);
    }
    // An unmapped drive, and a lower-case letter (not a drive number DOS knows).
    EXPECT_EQ(getDriveSpace("Q:\\"), nullptr);
    // Capitals have to be made before the call. showDriveInfo does so in the directory text
    // itself, as the next test shows with "a:\".
    EXPECT_EQ(getDriveSpace("c:\\"), nullptr);
}

TEST_F(FileInfoTest, DriveInfoShowsTheFiguresAndSizes) {
    TempDrive floppy(ASSETS_NONE);
    // The temporary drive's folder is mounted as A:, so the window has to ask about a drive other
    // than the current one.
    ASSERT_TRUE(machineSetFloppy('A', floppy.driveC));
    // An array and not a literal, because showDriveInfo writes the capital letter back into it.
    char directory[67] = "a:\\";
    showDriveInfo(directory);
    EXPECT_STREQ(directory, "A:\\"); // the file manager's field shows the capital
    Window* window = topWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_STREQ(window->title, "Drive A - Info");
    EXPECT_EQ(window->width, 180);
    EXPECT_EQ(window->height, 150);
    EXPECT_EQ(window->flags & (WF_RESIZABLE | WF_MINIMIZABLE), WF_RESIZABLE | WF_MINIMIZABLE);
    EXPECT_EQ(window->handler, nullptr);
    EXPECT_EQ(window->hitRectCount, 0);

    DiskFree a = {};
    ASSERT_EQ(dosDiskFree(1, &a), DOS_OK);
    // The cast makes this product and those with the cluster counts below 64 bits wide, as
    // formatSize takes them. A large drive then cannot wrap round.
    const uint64_t cluster = uint64_t(a.sectorsPerCluster) * a.bytesPerSector;
    // Kept as a string of its own, since the next formatSize call writes over the shared buffer.
    const std::string total = formatSize(cluster * a.totalClusters);
    const std::string available = formatSize(cluster * a.availableClusters);
    const std::vector<std::string> expected = {
        "Total clusters: " + std::to_string(a.totalClusters),
        "Available clusters: " + std::to_string(a.availableClusters),
        "Sectors/cluster: " + std::to_string(a.sectorsPerCluster),
        "Bytes per sector: " + std::to_string(a.bytesPerSector),
        "Drive size: " + total,
        "Free space: " + available,
    };
    EXPECT_EQ(labels(window), expected);
    // Walks all widgets, not just labels, so a stray one would be noticed. The six rows stand at y
    // 10, 30, 50, 70, 90 and 110.
    for (uint16_t i = 0; i < window->widgetCount; i++) {
        EXPECT_EQ(window->widgets[i]->x, 10);
        EXPECT_EQ(window->widgets[i]->y, 10 + 20 * i);
    }
    // Closes the windows before it compares the heap, so the window pointer above is dead from
    // here on.
    expectNoLeak();
}

// When DOS gives no figures the window still opens with its title, but has no labels at all.
TEST_F(FileInfoTest, DriveInfoWithoutFiguresWhenDosCannotTell) {
    struct Case {
        const char* directory; // the directory text
        const char* title;     // the window's title
        size_t labels;         // labels shown
    } cases[] = {
        {"\\", "Drive C - Info", 6},   // the current drive
        {"Q:\\", "Drive Q - Info", 0}, // no such drive
        {"B:\\", "Drive B - Info", 0}, // a floppy drive without a disk
    };
    for (const Case& c : cases) {
        char directory[67];
        strcpy(directory, c.directory);
        showDriveInfo(directory);
        dropKeys();
        ASSERT_NE(topWindow(), nullptr) << c.directory;
        EXPECT_STREQ(topWindow()->title, c.title);
        EXPECT_EQ(labels(topWindow()).size(), c.labels) << c.directory;
        // Otherwise a row whose window failed to open would find the previous row's window on top.
        closeAll();
    }
}

TEST_F(FileInfoTest, FileInfoListsNameDirectorySizeAndAttributes) {
    put("DOCS/NOTES.TXT", std::string(100000, 'n'));
    put("DOCS/EMPTY.TXT", "");
    put("DOCS/LOCKED.TXT", "x");
    // Without write permission on the host the file shows as "Read only" in DOS.
    chmod(drive.onC("DOCS/LOCKED.TXT").c_str(), 0444);
    put("DOCS/SUB/KEEP", "");
    struct Case {
        const char* entry;                   // entry as listed in \DOCS\ .
        std::vector<std::string> attributes; // names listed from y 70 on
        const char* size;                    // the size line
    } cases[] = {
        {"NOTES.TXT", {"Archive"}, "Size: 97 kilobytes"},
        {"EMPTY.TXT", {"Archive"}, "Size: 0 bytes"},
        {"LOCKED.TXT", {"Read only", "Archive"}, "Size: 1 bytes"},
        {"SUB\\", {"Directory"}, "Size: unknown"},
        {"GONE.TXT", {}, "Size: unknown"},
    };
    // The sizes follow the formatSize rule: 100000 is over 10240, so it reads 100000 / 1024 = 97
    // kilobytes. A directory and a missing file have no size to show, and the missing one has
    // nothing under "Attributes:" either.
    for (const Case& c : cases) {
        const std::string fullPath = std::string("\\DOCS\\") + c.entry;
        showFileInfo("\\DOCS\\", c.entry, fullPath.c_str());
        Window* window = topWindow();
        ASSERT_NE(window, nullptr) << c.entry;
        EXPECT_STREQ(window->title, c.entry);
        EXPECT_EQ(window->width, 200);
        EXPECT_EQ(window->height, 150);
        EXPECT_EQ(window->handler, nullptr);
        std::vector<std::string> expected = {std::string("File name: ") + c.entry,
                                             "Directory: \\DOCS\\", c.size, "Attributes:"};
        // Only attributes that are set take a row, 20 pixels apart from y 70. LOCKED.TXT thus has
        // "Read only" at 70 and "Archive" at 90, with no gaps for the others.
        for (size_t k = 0; k < c.attributes.size(); k++) {
            expected.push_back(c.attributes[k]);
            const Widget* label = labelAt(window, 70, static_cast<int16_t>(70 + 20 * k));
            ASSERT_NE(label, nullptr) << c.entry << " attribute " << k;
            EXPECT_STREQ(label->text, c.attributes[k].c_str());
        }
        EXPECT_EQ(labels(window), expected) << c.entry;
        closeAll();
    }
    chmod(drive.onC("DOCS/LOCKED.TXT").c_str(), 0644);
}

TEST_F(FileInfoTest, HiddenReadOnlyFileListsBothInOrder) {
    put(".secret", "s");
    chmod(drive.onC(".secret").c_str(), 0444);
    DosFindData found = {};
    // DOS leaves hidden files out of a search unless the attribute is asked for. The search
    // supplies the DOS name under which the host's .secret is listed, so the test need not know
    // how it is formed.
    ASSERT_EQ(dosFindFirst("C:\\*.*", ATTR_HIDDEN, &found), DOS_OK);
    const std::string name = found.name;
    showFileInfo("C:\\", name.c_str(), ("C:\\" + name).c_str());
    ASSERT_NE(topWindow(), nullptr);
    // Listed under another name, the host's name takes a row below the DOS name's.
    const Widget* host = labelAt(topWindow(), 10, 30);
    ASSERT_NE(host, nullptr);
    EXPECT_STREQ(host->text, "Host name: .secret");
    // The extra host name row moves everything below it down by 20, so the attributes begin at y
    // 90 instead of 70.
    const Widget* first = labelAt(topWindow(), 70, 90);
    const Widget* second = labelAt(topWindow(), 70, 110);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_STREQ(first->text, "Read only");
    EXPECT_STREQ(second->text, "Hidden");
    chmod(drive.onC(".secret").c_str(), 0644);
}

// Every allocation the windows make is failed in turn: either the whole window is there, or
// none is, "Not enough memory." was shown, and nothing stays allocated.
TEST_F(FileInfoTest, MemoryRunningOutLeavesNoWindow) {
    put("DOCS/README.TXT", "hello");
    // The number is the labels of a whole window. The file has four fixed ones and "Archive"; the
    // drive has its six figures.
    const std::vector<std::pair<const char*, size_t>> windows = {{"file", 5}, {"drive", 6}};
    for (const auto& [kind, labelCount] : windows) {
        bool completed = false;
        // Round n makes the nth allocation fail. Once n is larger than the number of allocations
        // the window needs, nothing fails and the round completes. The limit of 200 ends the loop
        // if that never happens, and the check after it then reports it.
        for (uint32_t n = 1; !completed && n < 200; n++) {
            resetMessageBoxes();
            // A message box waits for a key, so the answers must be queued before the call. Those
            // not used are dropped afterwards, or they would answer a box of the next round.
            keys({KEY_ENTER, KEY_ENTER, KEY_ENTER});
            heapFailNth(n);
            if (strcmp(kind, "file") == 0) {
                showFileInfo("\\DOCS\\", "README.TXT", "\\DOCS\\README.TXT");
            } else {
                char directory[67] = "C:\\";
                showDriveInfo(directory);
            }
            // Turned off before anything else runs, so that a failure not yet reached cannot hit
            // the checks or the next round.
            heapFailNth(0);
            dropKeys();
            // A window that is there must be whole and must have come without a message; a window
            // lacking a label would mean that a failed allocation went unreported.
            if (shell.windows.windowCount == 1) {
                EXPECT_EQ(labels(topWindow()).size(), labelCount) << kind << " n=" << n;
                EXPECT_EQ(messageBoxRecordCount(), 0) << kind << " n=" << n;
                completed = true;
            } else {
                EXPECT_EQ(shell.windows.windowCount, 0) << kind << " n=" << n;
                ASSERT_GE(messageBoxRecordCount(), 1) << kind << " n=" << n;
                EXPECT_EQ(boxTexts().back(), "Not enough memory.") << kind << " n=" << n;
            }
            // Run in every round, so memory lost on one failure path is tied to its n. It also
            // closes the finished window, so the next kind starts with none.
            expectNoLeak();
        }
        EXPECT_TRUE(completed) << kind;
    }
}

} // namespace
