// No DOS path reaches outside its drive: .., symbolic links, host paths and device names.
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <thread>

#include <filesystem>

#include "dos/dos_internal.h"
#include "dos_fixture.h"

namespace fs = std::filesystem;

// This test runs without the fixture, so it resets the machine itself. The parser works on the
// text alone here: D:FILE yields D:\FILE although the test maps no drive, and a name without a
// drive lands in the root of C:.
TEST(DosPaths, Canonical) {
    machineReset();
    struct Case {
        const char* path;
        uint16_t error;
        const char* canonical;
        bool device;
    };
    // A ".." at the root is dropped rather than refused. In C:\A\..\..\..\B the first ".." takes A
    // away, the next two find nothing to remove, and B is then added to the root. The error
    // depends on where a bad name stands: a wildcard in the last name gives "file not found", one
    // in a folder name gives "path not found". A device name counts as a device with an extension
    // too, but cannot serve as a folder.
    const Case cases[] = {
        {"C:\\DIR\\FILE.TXT", DOS_OK, "C:\\DIR\\FILE.TXT", false},
        {"c:/dir/file.txt", DOS_OK, "C:\\DIR\\FILE.TXT", false},
        {"C:\\A\\.\\B\\..\\C", DOS_OK, "C:\\A\\C", false},
        {"C:\\..\\..\\ETC", DOS_OK, "C:\\ETC", false},
        {"C:\\A\\..\\..\\..\\B", DOS_OK, "C:\\B", false},
        {"/etc/passwd", DOS_OK, "C:\\ETC\\PASSWD", false},
        {"C:\\\\A\\\\", DOS_OK, "C:\\A", false},
        {"FILE.", DOS_OK, "C:\\FILE", false},
        {"D:FILE", DOS_OK, "D:\\FILE", false},
        {"C:\\DIR\\NUL.TXT", DOS_OK, "C:\\DIR\\NUL.TXT", true},
        {"con", DOS_OK, "C:\\CON", true},
        {"C:\\LPT1.DAT", DOS_OK, "C:\\LPT1.DAT", true},
        {"C:\\CONFIG.SYS", DOS_OK, "C:\\CONFIG.SYS", false},
        {"C:\\NUL\\FILE", DOS_PATH_NOT_FOUND, "", false},
        {"C:\\*.TXT", DOS_FILE_NOT_FOUND, "", false},
        {"C:\\A*\\B", DOS_PATH_NOT_FOUND, "", false},
        {"C:\\A|B", DOS_FILE_NOT_FOUND, "", false},
        {"1:\\A", DOS_PATH_NOT_FOUND, "", false},
        {"", DOS_PATH_NOT_FOUND, "", false},
    };
    for (const Case& c : cases) {
        DosPath path;
        // With false as the last argument, wildcards are errors. A wrong result ends the test
        // here, so the path is not examined after a mismatch.
        ASSERT_EQ(dosParsePath(c.path, &path, false), c.error) << c.path;
        // Rows that expect an error stop at the code; their empty text and false flag are not
        // compared.
        if (c.error == DOS_OK) {
            EXPECT_EQ(dosPathText(path), c.canonical) << c.path;
            EXPECT_EQ(path.device, c.device) << c.path;
        }
    }
}

TEST_F(DosTest, PathsStayInsideTheDrive) {
    // This file sits one level above the folder that serves as C:, so a single step too far up
    // would find it.
    writeFile(drive.path("outside.txt"), "secret");
    writeFile(drive.onC("inside.txt"), "inside");
    writeFile(drive.onC("NUL.TXT"), "host file");
    writeFile(drive.onC("CON"), "host file");
    // The first three links lead out in different ways: an absolute folder, an absolute file and a
    // relative climb. The fourth stays within the drive and shows that links are not refused
    // wholesale.
    fs::create_symlink("/etc", drive.onC("etc"));
    fs::create_symlink(drive.path("outside.txt"), drive.onC("out.txt"));
    fs::create_symlink("../outside.txt", drive.onC("up.txt"));
    fs::create_symlink("inside.txt", drive.onC("link.txt"));
    // The table keeps only the pointer from c_str(), so this string has to be a named variable
    // that outlives the loop.
    const std::string hostPath = drive.path("outside.txt");
    struct Case {
        const char* path;
        bool opens;
        const char* contents;
    };
    // The ".." rows fail because the climb stops at the root: C:\..\OUTSIDE.TXT becomes
    // C:\OUTSIDE.TXT, which does not exist. The row for /etc/passwd turns into C:\ETC\PASSWD and
    // so meets the link planted above. C:\SUB\CON opens although no SUB folder was made, because
    // the device name decides.
    const Case cases[] = {
        {"C:\\..\\OUTSIDE.TXT", false, ""},
        {"C:\\..\\DRIVE_C\\INSIDE.TXT", false, ""},
        {"C:\\ETC\\PASSWD", false, ""},
        {"C:\\OUT.TXT", false, ""},
        {"C:\\UP.TXT", false, ""},
        {"/etc/passwd", false, ""},
        {hostPath.c_str(), false, ""},
        {"C:\\LINK.TXT", true, "inside"}, // a link that stays inside works
        {"C:\\NUL.TXT", true, ""},        // the device, not the host file
        {"C:\\SUB\\CON", true, ""},       // CON reads the end of the file at once
        {"C:\\PRN", false, ""},
        {"C:\\AUX.TXT", false, ""},
    };
    for (const Case& c : cases) {
        File* file = fileOpen(c.path, "rb");
        EXPECT_EQ(file != nullptr, c.opens) << c.path;
        if (!file)
            continue;
        // The buffer starts as zeros and the read leaves its last byte alone, so the text is
        // terminated even when a device delivers nothing.
        char buffer[16] = {};
        fileRead(buffer, 1, sizeof buffer - 1, file);
        EXPECT_STREQ(buffer, c.contents) << c.path;
        fileClose(file);
    }
    // Writing to NUL goes nowhere; the host file of that name is left alone.
    File* nul = fileOpen("C:\\NUL.TXT", "w");
    ASSERT_NE(nul, nullptr);
    EXPECT_EQ(filePuts("gone", nul), 0);
    EXPECT_EQ(fileClose(nul), 0);
    EXPECT_EQ(readFile(drive.onC("NUL.TXT")), "host file");
    EXPECT_NE(dosDeleteFile("C:\\CON"), DOS_OK);
    // The host file called CON must survive the delete. The listing below shows it as CON~1, since
    // the bare name means the device.
    EXPECT_TRUE(fileExists(drive.onC("CON")));
    // Links that lead outside are not listed; the rest are.
    EXPECT_EQ(list("C:\\*.*", ATTR_DIRECTORY),
              (std::vector<std::string>{"CON~1", "INSIDE.TXT", "LINK.TXT", "NUL~1.TXT"}));
    // Nothing can be made through them either.
    EXPECT_NE(dosMakeDirectory("C:\\ETC\\NEW"), DOS_OK);
    EXPECT_EQ(fileOpen("C:\\ETC\\NEW.TXT", "w"), nullptr);
    // The host is asked directly as well, because an error code alone would not show that
    // something had been created on the way.
    EXPECT_FALSE(fileExists("/etc/NEW.TXT"));
    EXPECT_FALSE(fileExists("/etc/NEW"));
}

// Both one.txt and two.txt hold "1", so a comparison by contents would wrongly call them the same
// file. Symbolic links, hard links, short aliases and differences in case must all lead to one
// identity.
TEST_F(DosTest, SameFileByHostIdentity) {
    writeFile(drive.onC("one.txt"), "1");
    writeFile(drive.onC("two.txt"), "1");
    writeFile(drive.onC("a long name.txt"), "x");
    fs::create_symlink("one.txt", drive.onC("link.txt"));
    fs::create_hard_link(drive.onC("two.txt"), drive.onC("hard.txt"));
    struct Case {
        const char* first;
        const char* second;
        bool same;
    };
    // A missing file is not the same as anything, not even as itself: with nothing on the host
    // there is no identity to compare.
    const Case cases[] = {
        {"C:\\ONE.TXT", "c:/one.txt", true},
        {"C:\\ONE.TXT", "C:\\LINK.TXT", true},
        {"C:\\TWO.TXT", "C:\\HARD.TXT", true},
        {"C:\\AL336B~1.TXT", "C:\\a long name.txt", true},
        {"C:\\ONE.TXT", "C:\\TWO.TXT", false},
        {"C:\\ONE.TXT", "C:\\MISSING.TXT", false},
        {"C:\\MISSING.TXT", "C:\\MISSING.TXT", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dosSameFile(c.first, c.second), c.same) << c.first << " " << c.second;
}

// Without openat2 every component is opened without following links: none leads out, and
// none is followed at all.
TEST_F(DosTest, ComponentWalkWhenTheKernelLacksOpenat2) {
    writeFile(drive.path("outside.txt"), "secret");
    writeFile(drive.onC("Dir/inside.txt"), "inside");
    fs::create_symlink("/etc", drive.onC("etc"));
    fs::create_symlink("../outside.txt", drive.onC("up.txt"));
    fs::create_symlink("Dir", drive.onC("dirlink"));
    // This switch is global and has to be turned back at the end, or later tests in the same
    // process would use the fallback too. The checks in between are EXPECT, which carry on after a
    // failure; an ASSERT would return before the reset.
    hostWithoutOpenat2 = true;
    struct Case {
        const char* path;
        const char* contents;
    };
    // The position of the link decides the error: as a folder on the way it gives 3 (path not
    // found), as the last name 5 (access denied). DIRLINK points to a folder inside the drive and
    // is still refused, which is where this walk is stricter than openat2.
    const Case cases[] = {
        {"C:\\DIR\\INSIDE.TXT", "inside"},        {"C:\\dir\\..\\DIR\\inside.txt", "inside"},
        {"C:\\ETC\\PASSWD", "<error 3>"},         {"C:\\UP.TXT", "<error 5>"},
        {"C:\\DIRLINK\\INSIDE.TXT", "<error 3>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readDos(c.path), c.contents) << c.path;
    // The listing agrees with the opens: dirlink is left out together with the two links that lead
    // outside.
    EXPECT_EQ(list("C:\\*.*", ATTR_DIRECTORY), (std::vector<std::string>{"DIR/"}));
    EXPECT_NE(dosMakeDirectory("C:\\ETC\\NEW"), DOS_OK);
    hostWithoutOpenat2 = false;
}

TEST_F(DosTest, HostPathsForPrograms) {
    writeFile(drive.onC("Tools/My Program.sh"), "#!/bin/sh\n");
    fs::create_symlink("/etc", drive.onC("etc"));
    struct Case {
        const char* path;
        std::string host;
        uint16_t error;
    };
    // A host path comes back in the host's own spelling, whatever case or alias was asked for, and
    // the root has no trailing slash. C:\ETC itself is "access denied" while a name behind it is
    // "path not found". Failures give an empty string.
    const Case cases[] = {
        {"C:\\TOOLS\\MY298E~1.SH", drive.driveC + "/Tools/My Program.sh", DOS_OK},
        {"c:\\tools", drive.driveC + "/Tools", DOS_OK},
        {"C:\\", drive.driveC, DOS_OK},
        {"C:\\TOOLS\\NONE.EXE", "", DOS_FILE_NOT_FOUND},
        {"C:\\ETC\\PASSWD", "", DOS_PATH_NOT_FOUND},
        {"C:\\ETC", "", DOS_ACCESS_DENIED},
        {"C:\\NUL", "", DOS_ACCESS_DENIED},
        {"A:\\X.EXE", "", DOS_PATH_NOT_FOUND},
    };
    for (const Case& c : cases) {
        DosError error = DOS_NOT_READY; // not among the cases: the call must write it
        EXPECT_EQ(machineHostPath(c.path, &error), c.host) << c.path;
        EXPECT_EQ(error, c.error) << c.path;
    }
}

// A link whose target climbs out of its folder ("..") is opened even while renames race with
// the lookup (the kernel then asks to try again): DELTREE took such a link for a folder of
// its own and emptied the folder it points to.
TEST_F(DosTest, ALinkUpAndAcrossOpensWhileRenamesRace) {
    fs::create_directories(drive.onC("BACKUP"));
    fs::create_directories(drive.onC("GAMES"));
    fs::create_directories(drive.onC("SPIN/A"));
    // The target is resolved from GAMES: up to the root of the drive, then down into BACKUP. It
    // never leaves the drive, so a refusal would be wrong.
    ASSERT_EQ(symlink("../BACKUP", drive.onC("GAMES/SAVED").c_str()), 0);
    std::atomic<bool> done{false};
    // Even passes rename A to B and odd passes rename it back, so some folder is nearly always
    // being renamed. SPIN is not on the path being opened; the kernel can ask for a retry of a
    // ".." lookup because of a rename elsewhere. The pass limit ends the thread even if the flag
    // is never seen.
    std::thread renamer([&] {
        const std::string a = drive.onC("SPIN/A");
        const std::string b = drive.onC("SPIN/B");
        for (int i = 0; !done && i < 2000000; i++) {
            (void)std::rename(i % 2 ? b.c_str() : a.c_str(), i % 2 ? a.c_str() : b.c_str());
        }
    });
    int refused = 0;
    for (int i = 0; i < 20000; i++) {
        // Index 2 is C:, counting from A: as 0, and the path is relative to that drive's root.
        // O_DIRECTORY makes the open succeed only if the link ends at a folder.
        int fd = hostOpenBeneath(dosDrives[2].rootFd, "GAMES/SAVED", O_PATH | O_DIRECTORY, 0);
        refused += fd < 0 ? 1 : 0;
        if (fd >= 0) {
            // Each descriptor is closed at once, since 20000 left open could exceed the process
            // limit.
            close(fd);
        }
    }
    // The flag must be set before the join, which would otherwise wait for the remaining renames.
    // Failures are counted and checked only after the join, because leaving the test while the
    // thread is joinable would end the whole program.
    done = true;
    renamer.join();
    EXPECT_EQ(refused, 0);
}
