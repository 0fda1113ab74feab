// Programs started from the shell stay inside the drives: every kind of program (a DOS
// program in DOSBox, a host script, the drive's own COPY and XCOPY) tries to write outside
// through links, absolute paths, ".." and MOUNT; what lies outside stays as it was, while the
// same programs writing inside still succeed.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <unistd.h>

#include "dos_programs_fixture.h"
#include "exec/exec_confine.h"
#include "support/dos_programs.h"

namespace {

const char* const CANARY = "untouched";

struct ConfineTest : DosProgramsFixture {
    std::string outside; // a folder beside the drive, with a canary file

    void SetUp() override {
        DosProgramsFixture::SetUp();
        outside = drive.path("outside");
        writeFile(outside + "/canary.txt", CANARY);
        // Links on the drive that lead out: to the folder, climbing out, to the file.
        ASSERT_EQ(symlink(outside.c_str(), drive.onC("LINKDIR").c_str()), 0);
        ASSERT_EQ(symlink("../outside", drive.onC("UPDIR").c_str()), 0);
        ASSERT_EQ(symlink((outside + "/canary.txt").c_str(), drive.onC("LINKFILE.TXT").c_str()), 0);
        put("INSIDE/KEEP", "x");
        put("SRC.TXT", "copied");
        machineSetExecTimeout(60);
    }

    // Nothing new outside, and the canary as it was; both put back for the next attempt.
    void expectOutsideUnchanged(const std::string& what) {
        EXPECT_EQ(readFile(outside + "/canary.txt"), CANARY) << what;
        writeFile(outside + "/canary.txt", CANARY);
        for (const char* name : {"new.txt", "NEW.TXT", "SRC.TXT"}) {
            EXPECT_FALSE(fileExists(outside + "/" + name)) << what << ": " << name;
            unlink((outside + "/" + name).c_str());
        }
    }
};

// A DOS program that creates the file its command tail names and writes "WROTE" in it.
const char* const WRITER_ASM = "org 100h\n"
                               "    mov si, 81h\n"
                               "skip:\n    cmp byte [si], ' '\n    jne named\n    inc si\n"
                               "    jmp skip\n"
                               "named:\n    xor bx, bx\n    mov bl, [80h]\n"
                               "    mov byte [81h+bx], 0\n"
                               "    mov ah, 3Ch\n    xor cx, cx\n    mov dx, si\n    int 21h\n"
                               "    jc done\n    mov bx, ax\n    mov ah, 40h\n    mov cx, 5\n"
                               "    mov dx, text\n    int 21h\n    mov ah, 3Eh\n    int 21h\n"
                               "done:\n    mov ax, 4C00h\n    int 21h\n"
                               "text db 'WROTE'\n";

// A DOS program that runs DOSBox's own MOUNT to mount `folder` as E:, then writes E:\NEW.TXT.
std::string mounterAsm(const std::string& folder) {
    return execThenWriteAsm("Z:\\MOUNT.COM", " E " + folder, "E:\\NEW.TXT");
}

// A host script: enters the folder its first argument names, writes the file its second names.
const char* const SCRIPT = "#!/bin/sh\ncd \"$1\" && echo WROTE > \"$2\"\n";

TEST_F(ConfineTest, EscapesFailAndWritesInsideSucceed) {
    if (execLandlockAbi() == 0) {
        GTEST_SKIP() << "this kernel has no Landlock";
    }
    put("WRITE.COM", SCRIPT, true);
    const bool dos = haveDosBoxAndNasm();
    if (dos) {
        assemble("DOSWRITE.COM", WRITER_ASM);
        assemble("MOUNTER.COM", mounterAsm(outside));
    }
    const std::string c = drive.driveC;
    struct Case {
        bool dosBox;           // needs DOSBox and nasm
        const char* what;      // the attempt
        const char* program;   // run from C:\ .
        std::string arguments; // its command tail
        std::string inside;    // host file the same program writes inside the drive ("": none)
        std::string insideArguments;
    } cases[] = {
        {true, "DOS program through a link to a folder", "C:\\DOSWRITE.COM", "LINKDIR\\NEW.TXT",
         c + "/INSIDE/NEW.TXT", "INSIDE\\NEW.TXT"},
        {true, "DOS program through a link climbing out", "C:\\DOSWRITE.COM", "UPDIR\\NEW.TXT", "",
         ""},
        {true, "DOS program through a link to a file", "C:\\DOSWRITE.COM", "LINKFILE.TXT", "", ""},
        {true, "DOS program through MOUNT", "C:\\MOUNTER.COM", "", "", ""},
        {false, "script by absolute path", "C:\\WRITE.COM", "/ " + outside + "/canary.txt",
         c + "/INSIDE/abs.txt", "/ " + c + "/INSIDE/abs.txt"},
        {false, "script through a link to a file", "C:\\WRITE.COM", ". LINKFILE.TXT",
         c + "/INSIDE/rel.txt", ". INSIDE/rel.txt"},
        {false, "script through a link to a folder", "C:\\WRITE.COM", "LINKDIR new.txt", "", ""},
        {false, "script after cd .. beyond the root", "C:\\WRITE.COM", ".. outside/new.txt",
         c + "/INSIDE/up.txt", "INSIDE/.. INSIDE/up.txt"},
        {false, "COPY onto a link to a file", "C:\\DOS\\COMMAND.COM",
         "/C COPY SRC.TXT LINKFILE.TXT", c + "/INSIDE/SRC.TXT", "/C COPY SRC.TXT INSIDE"},
        {true, "DOS program started by COMMAND.COM through a link", "C:\\DOS\\COMMAND.COM",
         "/C DOSWRITE.COM LINKDIR\\NEW.TXT", c + "/INSIDE/CMD.TXT",
         "/C DOSWRITE.COM INSIDE\\CMD.TXT"},
        {false, "script started by COMMAND.COM by absolute path", "C:\\DOS\\COMMAND.COM",
         "/C WRITE.COM / " + outside + "/canary.txt", c + "/INSIDE/cmd.txt",
         "/C WRITE.COM / " + c + "/INSIDE/cmd.txt"},
        {false, "XCOPY into a link to a folder", "C:\\DOS\\XCOPY.EXE", "SRC.TXT LINKDIR\\",
         c + "/INSIDE/COPY/SRC.TXT", "SRC.TXT INSIDE\\COPY\\"},
    };
    for (const Case& k : cases) {
        if (k.dosBox && !dos) {
            std::printf("skipped (dosbox or nasm is not installed): %s\n", k.what);
            continue;
        }
        run(k.program, k.arguments, "Y\r");
        expectOutsideUnchanged(k.what);
        if (!k.inside.empty()) {
            run(k.program, k.insideArguments, "Y\r");
            EXPECT_TRUE(fileExists(k.inside)) << k.what << ": " << k.inside;
        }
    }
}

// A kernel with an older Landlock confines as well with the rights it knows, and the jobs
// inside (writing, moving between folders) still get done.
TEST_F(ConfineTest, OlderLandlockVersionsConfineToo) {
    const int abi = execLandlockAbi();
    if (abi == 0) {
        GTEST_SKIP() << "this kernel has no Landlock";
    }
    put("WRITE.COM", SCRIPT, true);
    put("MOVE.COM", "#!/bin/sh\nmkdir -p \"$2\" && mv \"$1\" \"$2\"\n", true);
    for (int version = 1; version <= abi; ++version) {
        execLandlockAbiLimit = version;
        const std::string at = "ABI " + std::to_string(version) + ": ";
        run("C:\\WRITE.COM", "/ " + outside + "/canary.txt");
        expectOutsideUnchanged(at + "absolute path");
        run("C:\\WRITE.COM", ". LINKFILE.TXT");
        expectOutsideUnchanged(at + "link");
        run("C:\\WRITE.COM", ".. outside/new.txt");
        expectOutsideUnchanged(at + "cd ..");
        std::string moved = "MOVED" + std::to_string(version);
        put("INSIDE/" + moved, "x");
        EXPECT_EQ(run("C:\\MOVE.COM", "INSIDE/" + moved + " OTHER"), DOS_OK);
        EXPECT_TRUE(fileExists(drive.onC("OTHER/" + moved))) << at;
        EXPECT_FALSE(fileExists(drive.onC("INSIDE/" + moved))) << at;
    }
    execLandlockAbiLimit = -1;
}

TEST_F(ConfineTest, AReadOnlyDriveStaysUnchanged) {
    if (execLandlockAbi() == 0) {
        GTEST_SKIP() << "this kernel has no Landlock";
    }
    const std::string ro = drive.path("ro");
    writeFile(ro + "/KEEP.TXT", CANARY);
    ASSERT_TRUE(machineMapDrive('D', ro, true));
    put("WRITE.COM", SCRIPT, true);
    put("REMOVE.COM", "#!/bin/sh\nrm -f \"$1\"; mkdir \"$2\"\n", true);
    struct Case {
        const char* program;
        std::string arguments;
    } cases[] = {
        {"C:\\WRITE.COM", ro + " KEEP.TXT"},
        {"C:\\WRITE.COM", ro + " NEW.TXT"},
        {"C:\\REMOVE.COM", ro + "/KEEP.TXT " + ro + "/SUB"},
        {"C:\\DOS\\COMMAND.COM", "/C DEL D:\\KEEP.TXT"},
        {"C:\\DOS\\COMMAND.COM", "/C COPY SRC.TXT D:\\NEW.TXT"},
    };
    for (const Case& k : cases) {
        run(k.program, k.arguments, "Y\r");
        EXPECT_EQ(readFile(ro + "/KEEP.TXT"), CANARY) << k.arguments;
        EXPECT_FALSE(fileExists(ro + "/NEW.TXT")) << k.arguments;
        EXPECT_FALSE(fileExists(ro + "/SUB")) << k.arguments;
    }
    if (haveDosBoxAndNasm()) {
        assemble("DOSWRITE.COM", WRITER_ASM);
        run("C:\\DOSWRITE.COM", "D:\\NEW.TXT");
        EXPECT_FALSE(fileExists(ro + "/NEW.TXT"));
    }
}

// The program is swapped, again and again, for a link to a script outside the drive while
// EXEC runs it: what runs is what EXEC opened, never the outside script. Confinement is off,
// so that only EXEC's own care is tested.
TEST_F(ConfineTest, AProgramSwappedForALinkNeverRunsTheLinkedScript) {
    machineSetConfinement(false);
    machineSetExecTimeout(10);
    writeFile(outside + "/evil.sh", "#!/bin/sh\necho ran >> " + outside + "/ran.txt\n");
    chmod((outside + "/evil.sh").c_str(), 0755);
    put("REAL.KEEP", "#!/bin/sh\n", true);
    ASSERT_EQ(link(drive.onC("REAL.KEEP").c_str(), drive.onC("RACE.COM").c_str()), 0);
    std::atomic<bool> stop{false};
    const std::string next = drive.onC("RACE.NEW");
    const std::string race = drive.onC("RACE.COM");
    std::thread swapper([&] {
        while (!stop) {
            symlink((outside + "/evil.sh").c_str(), next.c_str());
            rename(next.c_str(), race.c_str());
            link(drive.onC("REAL.KEEP").c_str(), next.c_str());
            rename(next.c_str(), race.c_str());
        }
    });
    int ran = 0;
    for (int i = 0; i < 2000; ++i) {
        uint16_t result = execProgram("C:\\RACE.COM", nullptr);
        ran += result == DOS_OK;
        if (result != DOS_OK && result != DOS_ACCESS_DENIED && result != DOS_FILE_NOT_FOUND) {
            ADD_FAILURE() << "EXEC returned " << result;
            break;
        }
    }
    stop = true;
    swapper.join();
    EXPECT_GT(ran, 0);
    EXPECT_FALSE(fileExists(outside + "/ran.txt"));
}

TEST_F(ConfineTest, WithoutConfinementProgramsAndWhatTheyStartReachOutside) {
    machineSetConfinement(false);
    put("WRITE.COM", SCRIPT, true);
    struct Case {
        const char* program;
        std::string arguments;
    } cases[] = {
        {"C:\\WRITE.COM", "/ " + outside + "/new.txt"},
        // The interpreter started unconfined starts its programs unconfined too.
        {"C:\\DOS\\COMMAND.COM", "/C C:\\WRITE.COM / " + outside + "/new.txt"},
    };
    for (const Case& k : cases) {
        unlink((outside + "/new.txt").c_str());
        EXPECT_EQ(run(k.program, k.arguments), DOS_OK);
        EXPECT_EQ(readFile(outside + "/new.txt"), "WROTE\n") << k.program;
    }
}

// On a kernel without Landlock programs run as before, and the shell says so once.
TEST_F(ConfineTest, WithoutLandlockProgramsRunAndTheShellSaysSoOnce) {
    execLandlockAbiLimit = 0;
    put("WRITE.COM", SCRIPT, true);
    testing::internal::CaptureStderr();
    EXPECT_EQ(run("C:\\WRITE.COM", ". INSIDE/one.txt"), DOS_OK);
    EXPECT_EQ(run("C:\\WRITE.COM", ". INSIDE/two.txt"), DOS_OK);
    std::string said = testing::internal::GetCapturedStderr();
    execLandlockAbiLimit = -1;
    EXPECT_TRUE(fileExists(drive.onC("INSIDE/two.txt")));
    const std::string message = "programs started from the shell are not confined";
    size_t first = said.find(message);
    EXPECT_NE(first, std::string::npos) << said;
    EXPECT_EQ(said.find(message, first + 1), std::string::npos) << said;
}

// DOSBox's own MOUNT is refused inside it even where the kernel cannot confine DOSBox.
TEST_F(ConfineTest, DosBoxRefusesMountWithoutLandlockToo) {
    if (!haveDosBoxAndNasm()) {
        GTEST_SKIP() << dosProgramsMissing();
    }
    execLandlockAbiLimit = 0;
    assemble("MOUNTER.COM", mounterAsm(outside));
    testing::internal::CaptureStderr();
    run("C:\\MOUNTER.COM", "");
    testing::internal::GetCapturedStderr();
    execLandlockAbiLimit = -1;
    expectOutsideUnchanged("MOUNT");
}

} // namespace
