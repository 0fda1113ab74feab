// The programs of the sample drive's DOS folder on a test drive, run through EXEC like the
// shell runs them, with what the test types going to the program once it runs.
#pragma once

#include <functional>
#include <string>

#include "launcher/launcher_fixture.h"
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
            if (!pendingInput().empty()) {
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
};
