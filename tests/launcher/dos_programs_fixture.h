// The programs of the sample drive's DOS folder on a test drive, run through EXEC like the
// shell runs them, with what the test types going to the program once it reads its terminal.
#pragma once

#include <cstdlib>
#include <functional>
#include <string>

#include "launcher/launcher_fixture.h"
#include "support/dos_programs.h"
#include "support/scripted_input.h"

struct DosProgramsFixture : LauncherTest {
    static std::string& pendingInput() {
        static std::string input;
        return input;
    }
    // Called at every poll while a program runs, after the pending input went to it.
    static std::function<void()>& whileRunning() {
        static std::function<void()> action;
        return action;
    }

    void SetUp() override {
        LauncherTest::SetUp();
        for (const char* name :
             {"COMMAND.COM", "XCOPY.EXE", "DELTREE.EXE", "PREFSET.COM", "EXTBIND.COM",
              "LNKSMITH.COM", "MORE.COM", "FIND.EXE", "SORT.EXE", "ATTRIB.EXE", "MOVE.EXE"}) {
            std::string program = readFile(std::string(VELMORA_BUILD_DIR) + "/drive_c/DOS/" + name);
            ASSERT_FALSE(program.empty()) << name;
            put(std::string("DOS/") + name, program, true);
        }
        machineSetEnv("PATH", "C:\\DOS");
        pendingInput().clear();
        whileRunning() = nullptr;
        scriptedInputReset();
        scriptedWhileProgram([] {
            // Typed once the program reads its terminal: text sent before it has set the
            // terminal up would be echoed by the line discipline.
            if (!pendingInput().empty() && machineChildWaitsForInput()) {
                machineSendToChild(pendingInput());
                pendingInput().clear();
            }
            if (machineChildRunning() && whileRunning()) {
                whileRunning()();
            }
        });
        platformSetFrontEnd(scriptedFrontEnd());
    }

    uint16_t run(const char* program, const char* arguments, const std::string& typed = "") {
        pendingInput() = typed;
        biosSetVideoMode(3);
        return execProgram(program, arguments);
    }
    uint16_t run(const char* program, const std::string& arguments, const std::string& typed = "") {
        return run(program, arguments.c_str(), typed);
    }

    bool screenHas(const std::string& text) { return textScreen().find(text) != std::string::npos; }

    // Assembles `source` into a .COM at `relative` on C:.
    void assemble(const std::string& relative, const std::string& source) {
        put("SRC/PROGRAM.ASM", source);
        std::string build =
            "nasm -f bin -o '" + drive.onC(relative) + "' '" + drive.onC("SRC/PROGRAM.ASM") + "'";
        ASSERT_EQ(std::system(build.c_str()), 0);
    }
};

// DOSBox, nasm and FUSE, for the drives DOSBox sees.
inline bool haveDosBoxAndNasm() {
    return dosProgramsMissing().empty();
}

// A DOS program that runs `program` with the command tail `tail` (a blank first), then
// creates `target` (a file or a device) and writes "WROTE" in it.
inline std::string execThenWriteAsm(const std::string& program, const std::string& tail,
                                    const std::string& target) {
    return "org 100h\n"
           "    mov sp, 0FFFEh\n    mov ah, 4Ah\n    mov bx, 1000h\n    int 21h\n"
           "    mov [block+4], cs\n    mov [block+8], cs\n    mov [block+12], cs\n"
           "    mov ax, 4B00h\n    mov dx, program\n    mov bx, block\n    int 21h\n"
           "    push cs\n    pop ds\n    push cs\n    pop es\n"
           "    mov ah, 3Ch\n    xor cx, cx\n    mov dx, target\n    int 21h\n"
           "    jc done\n    mov bx, ax\n    mov ah, 40h\n    mov cx, 5\n    mov dx, text\n"
           "    int 21h\n    mov ah, 3Eh\n    int 21h\n"
           "done:\n    mov ax, 4C00h\n    int 21h\n"
           "program db '" +
           program + "', 0\ntarget db '" + target +
           "', 0\n"
           "text db 'WROTE'\n"
           "block dw 0, tail, 0, fcb, 0, fcb, 0\n"
           "tail db " +
           std::to_string(tail.size()) + ", '" + tail +
           "', 13\n"
           "fcb times 37 db 0\n";
}
