// Directory entries: rename, delete, attributes, folders and current directories.
#include <sys/stat.h>

#include "dos_fixture.h"

// Renames change the host's files as the table goes on, so the order of the rows matters. The
// refusals come first and must leave A.TXT in place for the row that finally renames it.
TEST_F(DosTest, Rename) {
    writeFile(drive.onC("a.txt"), "a");
    writeFile(drive.onC("b.txt"), "b");
    writeFile(drive.onC("long file name.txt"), "long");
    writeFile(drive.onC("Sub/c.txt"), "c");
    writeFile(drive.path("d/other.txt"), "d");
    // Writing other.txt has created the folder that D: needs. A rename between drives is refused
    // rather than turned into a copy.
    ASSERT_TRUE(machineMapDrive('D', drive.path("d"), false));
    struct Case {
        const char* from;
        const char* to;
        uint16_t error;
    };
    // A target counts as taken in any case, by its alias and even when it is the source itself.
    // Near the end SHORT.TXT is moved into SUB, and SUB is then renamed, so the file must turn up
    // in FOLDER.
    const Case cases[] = {
        {"C:\\A.TXT", "C:\\B.TXT", DOS_ACCESS_DENIED},        // onto an existing name
        {"C:\\A.TXT", "c:\\b.txt", DOS_ACCESS_DENIED},        // in any case
        {"C:\\A.TXT", "C:\\LO4471~1.TXT", DOS_ACCESS_DENIED}, // or by its alias
        {"C:\\A.TXT", "C:\\A.TXT", DOS_ACCESS_DENIED},
        {"C:\\MISSING.TXT", "C:\\NEW.TXT", DOS_FILE_NOT_FOUND},
        {"C:\\NODIR\\A.TXT", "C:\\NEW.TXT", DOS_PATH_NOT_FOUND},
        {"C:\\A.TXT", "C:\\NODIR\\A.TXT", DOS_PATH_NOT_FOUND},
        {"C:\\A.TXT", "D:\\A.TXT", DOS_NOT_SAME_DEVICE},
        {"C:\\A.TXT", "C:\\NUL", DOS_ACCESS_DENIED},
        {"C:\\A.TXT", "C:\\NEW.TXT", DOS_OK},
        {"C:\\LO4471~1.TXT", "C:\\SUB\\SHORT.TXT", DOS_OK}, // moves within the drive
        {"C:\\SUB", "C:\\FOLDER", DOS_OK},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dosRename(c.from, c.to), c.error) << c.from << " -> " << c.to;
    EXPECT_EQ(readFile(drive.onC("b.txt")), "b");
    EXPECT_EQ(readFile(drive.onC("NEW.TXT")), "a");
    EXPECT_EQ(readFile(drive.onC("FOLDER/SHORT.TXT")), "long");
    // Renaming a folder leaves the names inside it alone, so c.txt keeps its lower case on the
    // host.
    EXPECT_EQ(readFile(drive.onC("FOLDER/c.txt")), "c");
}

TEST_F(DosTest, DeleteAndAttributes) {
    writeFile(drive.onC("plain.txt"), "p");
    writeFile(drive.onC("locked.txt"), "l");
    chmod(drive.onC("locked.txt").c_str(), 0444);
    writeFile(drive.onC(".secret"), "s");
    writeFile(drive.onC("Dir/x"), "x");
    struct Attributes {
        const char* path;
        uint16_t error;
        uint8_t attributes;
    };
    // The leading dot of .secret becomes the hidden attribute and is missing from the alias
    // SECRET~1. Both the root and DIR\.., which resolves to it, read as a plain directory.
    const Attributes attributes[] = {
        {"C:\\PLAIN.TXT", DOS_OK, ATTR_ARCHIVE},
        {"C:\\LOCKED.TXT", DOS_OK, ATTR_ARCHIVE | ATTR_READ_ONLY},
        {"C:\\SECRET~1", DOS_OK, ATTR_ARCHIVE | ATTR_HIDDEN},
        {"C:\\DIR", DOS_OK, ATTR_DIRECTORY},
        {"C:\\DIR\\..", DOS_OK, ATTR_DIRECTORY},
        {"C:\\", DOS_OK, ATTR_DIRECTORY},
        {"C:\\MISSING", DOS_FILE_NOT_FOUND, 0},
        {"C:\\NODIR\\X", DOS_PATH_NOT_FOUND, 0},
    };
    for (const Attributes& c : attributes) {
        // The odd starting value shows that the call writes its result in each case: rows with an
        // error expect 0, not an untouched 0xFF.
        uint8_t got = 0xFF;
        EXPECT_EQ(dosGetAttributes(c.path, &got), c.error) << c.path;
        EXPECT_EQ(got, c.attributes) << c.path;
    }
    struct Delete {
        const char* path;
        uint16_t error;
    };
    // The wildcard row comes while plain.txt and locked.txt still exist, so it shows that deleting
    // takes no patterns. After plain.txt is gone, its upper-case name must no longer be found.
    const Delete deletes[] = {
        {"C:\\LOCKED.TXT", DOS_ACCESS_DENIED},
        {"C:\\DIR", DOS_ACCESS_DENIED},
        {"C:\\MISSING.TXT", DOS_FILE_NOT_FOUND},
        {"C:\\*.TXT", DOS_FILE_NOT_FOUND},
        {"C:\\plain.txt", DOS_OK},
        {"C:\\PLAIN.TXT", DOS_FILE_NOT_FOUND},
    };
    for (const Delete& c : deletes)
        EXPECT_EQ(dosDeleteFile(c.path), c.error) << c.path;
    EXPECT_TRUE(fileExists(drive.onC("locked.txt")));
}

// Attributes set as the host keeps them: read-only as the write permission, hidden as a
// leading dot of the host name; a folder or a name that is taken is refused.
TEST_F(DosTest, SetAttributes) {
    writeFile(drive.onC("plain.txt"), "p");
    writeFile(drive.onC(".secret"), "s");
    writeFile(drive.onC("secret"), "taken");
    writeFile(drive.onC(".hidden"), "h");
    writeFile(drive.onC("Dir/x"), "x");
    struct Case {
        const char* path;
        uint8_t attributes;
        uint16_t error;
        const char* after;       // the DOS name afterwards
        uint8_t attributesAfter; // as dosGetAttributes reads them then
    };
    // The rows build on one another: PLAIN.TXT is locked, unlocked and then hidden, which renames
    // it to .plain.txt and changes its DOS name to PLAIN~1.TXT. The archive bit reads as set for
    // files even where it was not asked for. Showing SECRET~1 would need the host name "secret",
    // which is taken. The last row names DIR only because the later read needs something that
    // exists.
    const Case cases[] = {
        {"C:\\PLAIN.TXT", ATTR_READ_ONLY | ATTR_ARCHIVE, DOS_OK, "C:\\PLAIN.TXT",
         ATTR_ARCHIVE | ATTR_READ_ONLY},
        {"C:\\PLAIN.TXT", ATTR_ARCHIVE, DOS_OK, "C:\\PLAIN.TXT", ATTR_ARCHIVE},
        {"C:\\PLAIN.TXT", ATTR_HIDDEN, DOS_OK, "C:\\PLAIN~1.TXT", ATTR_ARCHIVE | ATTR_HIDDEN},
        {"C:\\HIDDEN~1", 0, DOS_OK, "C:\\HIDDEN", ATTR_ARCHIVE},
        {"C:\\SECRET~1", 0, DOS_ACCESS_DENIED, "C:\\SECRET~1", ATTR_ARCHIVE | ATTR_HIDDEN},
        {"C:\\DIR", ATTR_DIRECTORY, DOS_ACCESS_DENIED, "C:\\DIR", ATTR_DIRECTORY},
        {"C:\\MISSING", 0, DOS_FILE_NOT_FOUND, "C:\\DIR", ATTR_DIRECTORY},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dosSetAttributes(c.path, c.attributes), c.error) << c.path;
        uint8_t got = 0xFF;
        EXPECT_EQ(dosGetAttributes(c.after, &got), DOS_OK) << c.path;
        EXPECT_EQ(got, c.attributesAfter) << c.path;
    }
    // The contents are read under the new host names to show that each file moved with its data
    // and that "secret" was not overwritten.
    EXPECT_EQ(readFile(drive.onC(".plain.txt")), "p");
    EXPECT_EQ(readFile(drive.onC("hidden")), "h");
    EXPECT_EQ(readFile(drive.onC("secret")), "taken");
}

TEST_F(DosTest, FoldersAndCurrentDirectories) {
    writeFile(drive.onC("Projects With Space/readme"), "r");
    EXPECT_EQ(dosMakeDirectory("C:\\WORK"), DOS_OK);
    EXPECT_EQ(dosMakeDirectory("C:\\WORK"), DOS_ACCESS_DENIED);
    EXPECT_EQ(dosMakeDirectory("C:\\NODIR\\X"), DOS_PATH_NOT_FOUND);
    EXPECT_EQ(dosMakeDirectory("WORK\\INNER"), DOS_OK);

    char current[64];
    EXPECT_EQ(dosChangeDirectory("work\\inner"), DOS_OK);
    // Here 0 stands for the current drive and 3 for C:, while dosSetDrive and dosGetDrive count
    // from 0, so C: is 2 there. The result has no drive letter and no leading backslash.
    EXPECT_EQ(dosGetCurrentDirectory(0, current), DOS_OK);
    EXPECT_STREQ(current, "WORK\\INNER");
    EXPECT_EQ(machineCurrentDirectory(), "C:\\WORK\\INNER");
    // Neither the current directory nor a folder above it can be removed. Only after the step up
    // to WORK does the removal of INNER succeed.
    EXPECT_EQ(dosRemoveDirectory("C:\\WORK\\INNER"), DOS_CURRENT_DIRECTORY);
    EXPECT_EQ(dosRemoveDirectory("C:\\WORK"), DOS_CURRENT_DIRECTORY);
    EXPECT_EQ(dosChangeDirectory(".."), DOS_OK);
    EXPECT_EQ(dosRemoveDirectory("INNER"), DOS_OK);
    EXPECT_EQ(dosChangeDirectory("\\PRC38D~1"), DOS_OK);
    EXPECT_EQ(dosGetCurrentDirectory(3, current), DOS_OK);
    // The directory is reported by its short alias, as the host name has spaces and does not fit a
    // DOS name.
    EXPECT_STREQ(current, "PRC38D~1");
    EXPECT_EQ(readDos("README"), "r");
    // Surplus ".." steps end at the root, which is reported as an empty string.
    EXPECT_EQ(dosChangeDirectory("C:\\..\\..\\.."), DOS_OK);
    EXPECT_EQ(dosGetCurrentDirectory(3, current), DOS_OK);
    EXPECT_STREQ(current, "");

    // A file is no more a directory to change to than a missing name is, and both give the same
    // error.
    EXPECT_EQ(dosChangeDirectory("C:\\PRC38D~1\\README"), DOS_PATH_NOT_FOUND);
    EXPECT_EQ(dosChangeDirectory("C:\\NOWHERE"), DOS_PATH_NOT_FOUND);
    EXPECT_EQ(dosRemoveDirectory("C:\\PRC38D~1"), DOS_ACCESS_DENIED); // not empty
    EXPECT_EQ(dosRemoveDirectory("C:\\"), DOS_ACCESS_DENIED);
    EXPECT_EQ(dosGetCurrentDirectory(17, current), DOS_INVALID_DRIVE);

    // Drives: the current one, and start-up's drive and directory.
    ASSERT_TRUE(machineMapDrive('D', drive.path(""), false));
    dosSetDrive(3);
    EXPECT_EQ(dosGetDrive(), 3);
    dosSetDrive(20); // not mapped: ignored
    EXPECT_EQ(dosGetDrive(), 3);
    // Unlike dosChangeDirectory, which is given no drive change to make here, this call also
    // selects the drive: the current one goes from D: back to C:.
    EXPECT_TRUE(machineSetCurrentDirectory("C:\\WORK"));
    EXPECT_EQ(dosGetDrive(), 2);
    EXPECT_EQ(machineCurrentDirectory(), "C:\\WORK");
    EXPECT_FALSE(machineSetCurrentDirectory("C:\\NOWHERE"));
    // The drive has no disk in it, so it cannot become the current one.
    EXPECT_FALSE(machineSetCurrentDirectory("A:\\"));
}

TEST_F(DosTest, DriveMap) {
    ASSERT_TRUE(machineMapDrive('e', drive.driveC, true));
    // A folder that does not exist is refused, and F: accordingly does not appear in the map
    // below.
    EXPECT_FALSE(machineMapDrive('F', drive.path("missing"), false));
    // The letter given as "e" is listed in upper case, and ":ro" marks the write-protected
    // mapping. Two drives may share one host folder.
    EXPECT_EQ(machineDriveMap(), "C=" + drive.driveC + ";E=" + drive.driveC + ":ro");
    EXPECT_EQ(machineHostFolder('E'), drive.driveC);
    EXPECT_EQ(machineHostFolder('A'), "");
    EXPECT_TRUE(machineSetFloppy('A', drive.driveC));
    EXPECT_EQ(machineHostFolder('A'), drive.driveC);
    EXPECT_TRUE(machineSetFloppy('A', ""));
    EXPECT_EQ(machineHostFolder('A'), "");
    // The floppy call refuses the letter of a hard disk, even with a folder that exists.
    EXPECT_FALSE(machineSetFloppy('C', drive.driveC));
}
