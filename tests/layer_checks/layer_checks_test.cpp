// The include checks on a small tree of their own: every form of a forbidden include fails
// them, and a tree that keeps to its layers passes.
#include <string>
#include <vector>

#include "support/velmora_test.h"

namespace {

// A platform room, two shell layers (desktop above gfx) and the host, as CMake lists them.
void writeTree(const TempDrive& tree) {
    const std::string src = tree.path("src");
    // The columns are separated by tabs, and the last one holds folder names separated by spaces.
    // Each row allows the library's own folder and those below it, so gfx may include pc and gfx
    // but not desktop.
    writeFile(tree.path("layer_folders.txt"),
              "# library\tkind\tfolder\tsource folder\tfolders it may include\n"
              "velmora_platform_pc\tplatform\tpc\t" +
                  src + "/platform/pc\tpc\n" + "velmora_gfx\tshell\tgfx\t" + src +
                  "/gfx\tpc gfx\n" + "velmora_desktop\tshell\tdesktop\t" + src +
                  "/desktop\tpc gfx desktop\n" + "velmora_host\thost\thost\t" + src +
                  "/host\tpc gfx desktop host\n");
    writeFile(src + "/platform/pc/pc.h", "#pragma once\n#include <cstdint>\n");
    // thread and unistd.h are allowed in the platform room, while the same headers in gfx or
    // desktop are among the failing cases below.
    writeFile(src + "/platform/pc/pc.cpp",
              "#include \"pc/pc.h\"\n#include <thread>\n#include <unistd.h>\n");
    writeFile(src + "/gfx/gfx.h", "#pragma once\n#include \"pc/pc.h\"\n");
    // These are the spellings that must pass: with the folder, by bare name within the same
    // folder, in angle brackets, with spaces after the #, and by relative path. The comment in
    // draw() names fopen without a parenthesis after it, since a check that matched the bare word
    // would fail this tree.
    writeFile(src + "/gfx/gfx.cpp", "#include \"gfx/gfx.h\"\n"
                                    "#include \"gfx.h\"\n"
                                    "#include <pc/pc.h>\n"
                                    "#  include \"../platform/pc/pc.h\"\n"
                                    "#include <cstdint>\n"
                                    "#include <string>\n"
                                    "void draw() { /* fopen is named, not called */ }\n");
    writeFile(src + "/desktop/desktop.h", "#pragma once\n#include \"gfx/gfx.h\"\n");
    // The host may include everything below it, and also SDL, fstream and thread, which the shell
    // layers may not.
    writeFile(src + "/host/host.cpp", "#include \"desktop/desktop.h\"\n"
                                      "#include <SDL.h>\n"
                                      "#include <fstream>\n"
                                      "#include <thread>\n");
}

// One case is one extra file added to the good tree, so a failure of the check can only come from
// that file.
struct BadInclude {
    const char* file; // under src/
    const char* text; // its whole contents
    const char* says; // what the check's report must hold
};

// The scripts come from the project's source directory, but their only argument is the table in
// the temporary tree. Its source folder column points back into that tree, so the small tree is
// what gets checked.
RunResult runCheck(const TempDrive& tree, const char* script) {
    return runProgram(std::string(VELMORA_SOURCE_DIR) + "/tests/" + script, tree,
                      {tree.path("layer_folders.txt")});
}

void expectEveryCaseFails(const char* script, const std::vector<BadInclude>& cases) {
    for (const BadInclude& bad : cases) {
        // All cases share the same two expectations, so the trace is what tells which file and
        // text a failure belongs to.
        SCOPED_TRACE(std::string(bad.file) + ": " + bad.text);
        // The tree is made anew inside the loop. If it were shared, the bad file of an earlier
        // case could make a later one fail for the wrong reason.
        TempDrive tree(ASSETS_NONE);
        writeTree(tree);
        writeFile(tree.path("src/") + bad.file, bad.text);
        RunResult result = runCheck(tree, script);
        // The status must be exactly 1. A shell that cannot find or execute a script returns 127
        // or 126, and that must not count as a caught include.
        EXPECT_EQ(result.exitStatus, 1) << result.output;
        EXPECT_NE(result.output.find(bad.says), std::string::npos) << result.output;
    }
}

} // namespace

// This gives the failing cases their meaning: the same tree without a bad file has to pass, so a
// check that rejects everything is noticed here.
TEST(LayerChecks, GoodTreePassesBoth) {
    TempDrive tree(ASSETS_NONE);
    writeTree(tree);
    for (const char* script : {"check_shell_layers.sh", "check_shell_includes.sh"}) {
        RunResult result = runCheck(tree, script);
        EXPECT_EQ(result.exitStatus, 0) << script << ": " << result.output;
    }
}

TEST(LayerChecks, IncludeOfALayerAboveFailsInEveryForm) {
    // Relative forms count by where they lead: from gfx, both "../desktop/desktop.h" and
    // "gfx/../desktop/desktop.h" end in desktop. The number after the colon is the line of the
    // include, so the case with vector and an empty line before it expects 3. The platform cases
    // fail on gfx because the table allows pc nothing but itself.
    expectEveryCaseFails(
        "check_shell_layers.sh",
        {
            {"gfx/bad.cpp", "#include \"desktop/desktop.h\"\n", "gfx/bad.cpp:1"},
            {"gfx/bad.cpp", "#include <desktop/desktop.h>\n", "gfx/bad.cpp:1"},
            {"gfx/bad.cpp", "#include \"../desktop/desktop.h\"\n", "gfx/bad.cpp:1"},
            {"gfx/bad.cpp", "#include \"./../desktop/desktop.h\"\n", "gfx/bad.cpp:1"},
            {"gfx/bad.cpp", "#include \"gfx/../desktop/desktop.h\"\n", "gfx/bad.cpp:1"},
            {"gfx/bad.cpp", "#  include \"desktop/desktop.h\"\n", "gfx/bad.cpp:1"},
            {"gfx/bad.cpp", "#\tinclude\t<desktop/desktop.h>\n", "gfx/bad.cpp:1"},
            {"gfx/bad.cpp", "\t #include\"desktop/desktop.h\"\n", "gfx/bad.cpp:1"},
            {"gfx/bad.cpp", "#include <vector>\n\n#include \"host/host.cpp\"\n", "gfx/bad.cpp:3"},
            {"gfx/bad.h", "#pragma once\n#include \"desktop/desktop.h\"\n", "gfx/bad.h:2"},
            {"platform/pc/bad.cpp", "#include \"gfx/gfx.h\"\n", "platform/pc/bad.cpp:1"},
            {"platform/pc/bad.cpp", "#include \"../../gfx/gfx.h\"\n", "platform/pc/bad.cpp:1"},
        });
}

TEST(LayerChecks, HostHeaderInTheShellFailsInEveryForm) {
    // The word "includes" in front of the name keeps similar names apart: "mutex" alone would also
    // be found in a report about shared_mutex, but "includes mutex" is not. The last three cases
    // are of other kinds: a host file included from gfx and from the platform room, and a call of
    // fopen with no include at all.
    expectEveryCaseFails(
        "check_shell_includes.sh",
        {
            {"gfx/bad.cpp", "#include <thread>\n", "gfx/bad.cpp:1 includes thread"},
            {"gfx/bad.cpp", "#include <mutex>\n", "includes mutex"},
            {"gfx/bad.cpp", "#include <shared_mutex>\n", "includes shared_mutex"},
            {"gfx/bad.cpp", "#include <condition_variable>\n", "includes condition_variable"},
            {"gfx/bad.cpp", "#include <future>\n", "includes future"},
            {"gfx/bad.cpp", "#include <fstream>\n", "includes fstream"},
            {"gfx/bad.cpp", "#include <iostream>\n", "includes iostream"},
            {"gfx/bad.cpp", "#include <istream>\n", "includes istream"},
            {"gfx/bad.cpp", "#include <ostream>\n", "includes ostream"},
            {"gfx/bad.cpp", "#include <sstream>\n", "includes sstream"},
            {"gfx/bad.cpp", "#include <syncstream>\n", "includes syncstream"},
            {"gfx/bad.cpp", "#include <stop_token>\n", "includes stop_token"},
            {"gfx/bad.cpp", "#include <semaphore>\n", "includes semaphore"},
            {"gfx/bad.cpp", "#include <latch>\n", "includes latch"},
            {"gfx/bad.cpp", "#include <barrier>\n", "includes barrier"},
            {"gfx/bad.cpp", "#include <filesystem>\n", "includes filesystem"},
            {"gfx/bad.cpp", "#include <SDL.h>\n", "includes SDL.h"},
            {"gfx/bad.cpp", "#include \"SDL2/SDL.h\"\n", "includes SDL2/SDL.h"},
            {"gfx/bad.cpp", "#include <sys/stat.h>\n", "includes sys/stat.h"},
            {"desktop/bad.h", "#  include <unistd.h>\n", "desktop/bad.h:1 includes unistd.h"},
            {"gfx/bad.cpp", "#\tinclude\t<fstream>\n", "includes fstream"},
            {"gfx/bad.cpp", "\t# include<mutex>\n", "includes mutex"},
            {"gfx/bad.cpp", "#include \"../host/host.cpp\"\n", "a host header"},
            {"platform/pc/bad.cpp", "#include <host/host.cpp>\n", "a host header"},
            {"gfx/bad.cpp", "void f() { fopen(\"A\", \"r\"); }\n", "fopen("},
        });
}
