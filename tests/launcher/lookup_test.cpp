// Program lookup: PATH entries, the current directory first, extensions before directories.
#include <cstring>

#include "launcher_fixture.h"

namespace {

using LookupTest = LauncherTest;

// Copies a string returned by the lookup calls and frees its block, so each expectation can
// compare by value without leaking. Null becomes "(none)", which keeps a miss distinct from an
// empty entry.
std::string taken(char* text) {
    std::string copy = text ? text : "(none)";
    farFree(text);
    return copy;
}

// Null means there is no such entry, while "" is an entry that exists but is empty. In
// ";C:\DOS;;C:\BIN;" the first and last semicolons add no entry, but the doubled one does: 1 is
// C:\DOS, 2 is "", 3 is C:\BIN and 4 is null.
TEST_F(LookupTest, PathEntriesAreCountedFromOneAndMayBeEmpty) {
    struct Case {
        const char* list; // PATH text
        uint16_t n;       // entry asked for
        const char* want; // null: none
    } cases[] = {
        {";C:\\DOS;;C:\\BIN;", 1, "C:\\DOS"},
        {";C:\\DOS;;C:\\BIN;", 2, ""},
        {";C:\\DOS;;C:\\BIN;", 3, "C:\\BIN"},
        {";C:\\DOS;;C:\\BIN;", 4, nullptr},
        {";C:\\TOOLS", 1, "C:\\TOOLS"},
        {"C:\\TOOLS;", 1, "C:\\TOOLS"},
        {"C:\\TOOLS;", 2, nullptr},
        {"", 1, nullptr},
        {nullptr, 1, nullptr},
        {"C:\\A", 0, nullptr},
    };
    for (const Case& c : cases) {
        char* entry = pathEntry(c.list, c.n);
        SCOPED_TRACE(std::string(c.list ? c.list : "(null)") + " #" + std::to_string(c.n));
        if (c.want) {
            ASSERT_NE(entry, nullptr);
            EXPECT_STREQ(entry, c.want);
        } else {
            EXPECT_EQ(entry, nullptr);
        }
        farFree(entry);
    }
}

TEST_F(LookupTest, ExtensionsComeBeforeDirectories) {
    put("DOS/EDIT.EXE", "x");
    put("UTIL/EDIT.COM", "x");
    put("DOS/PROG.EXE", "x");
    put("DOS/RUN.BAT", "x");
    put("RUN.EXE", "x");
    put("A.B", "x");
    // Lower case on the host, yet looking for EDIT must still find it as EDIT.COM.
    put("edit.com", "x");
    shell.launcher.pathVariable = "C:\\DOS;C:\\UTIL";
    EXPECT_EQ(taken(findProgram("EDIT")), "EDIT.COM"); // the current directory first
    ASSERT_EQ(dosChangeDirectory("\\DOS"), DOS_OK);
    EXPECT_EQ(taken(findProgram("EDIT")), "C:\\UTIL\\EDIT.COM"); // .COM anywhere beats .EXE here
    // RUN.EXE lies in the root, which is neither current nor on PATH here, so only the batch file
    // is within reach.
    EXPECT_EQ(taken(findProgram("RUN")), "RUN.BAT");
    ASSERT_EQ(dosChangeDirectory("\\"), DOS_OK);
    EXPECT_EQ(taken(findProgram("RUN")), "RUN.EXE");
    EXPECT_EQ(taken(findProgram("PROG.EXE")), "C:\\DOS\\PROG.EXE");
    EXPECT_EQ(taken(findProgram("A.B")), "A.B");
    EXPECT_EQ(taken(findProgram("a.b")), "a.b"); // given back exactly as written
    EXPECT_EQ(taken(findProgram("PROG")), "C:\\DOS\\PROG.EXE");
    EXPECT_EQ(taken(findProgram("MISSING")), "(none)");
}

TEST_F(LookupTest, EmptyAndTrailingEntries) {
    put("TOOLS/T.COM", "x");
    put("R.COM", "x");
    ASSERT_EQ(dosChangeDirectory("\\TOOLS"), DOS_OK);
    shell.launcher.pathVariable = ";C:\\TOOLS";
    ASSERT_EQ(dosChangeDirectory("\\"), DOS_OK);
    EXPECT_EQ(taken(findOnPath("T.COM")), "C:\\TOOLS\\T.COM");
    shell.launcher.pathVariable = "C:\\TOOLS;";
    EXPECT_EQ(taken(findOnPath("T.COM")), "C:\\TOOLS\\T.COM");
    // An empty entry is the root of the current drive.
    shell.launcher.pathVariable = "C:\\TOOLS;;";
    // R.COM is in the root, so from \TOOLS only the empty entry can lead to it. Its result is the
    // empty text, a backslash and the name, without a drive letter.
    ASSERT_EQ(dosChangeDirectory("\\TOOLS"), DOS_OK);
    EXPECT_EQ(taken(findOnPath("R.COM")), "\\R.COM");
    shell.launcher.pathVariable = nullptr;
    EXPECT_EQ(taken(findOnPath("R.COM")), "(none)");
}

TEST_F(LookupTest, TooLongNamesAndEntriesAreNotFound) {
    put("DOS/T.COM", "x");
    put("ABCDEFGHIJ", "x");
    std::string longEntry = "C:\\" + std::string(70, 'X');
    std::string list = longEntry + ";C:\\DOS";
    shell.launcher.pathVariable = list.c_str();
    EXPECT_EQ(taken(findOnPath("T.COM")), "C:\\DOS\\T.COM"); // the long entry is passed over
    // An entry that is too long, here 73 characters, gives null instead of a shortened path. Null
    // for one number therefore does not prove that the list has ended.
    EXPECT_EQ(taken(pathEntry(list.c_str(), 1)), "(none)");
    EXPECT_EQ(taken(findProgram("ABCDEFGHIJ")), "(none)"); // no room for an extension
    std::string longName(90, 'N');
    EXPECT_EQ(taken(findOnPath(longName.c_str())), "(none)");
}

TEST_F(LookupTest, OutOfMemoryFindsNothing) {
    put("DOS/T.COM", "x");
    shell.launcher.pathVariable = "C:\\DOS";
    machineKeyPress(13); // answers the out-of-memory boxes
    machineKeyPress(13);
    // T.COM exists and is on PATH, so "(none)" can only come from the failed allocation. The first
    // lookup loses its first block, the second lookup its second.
    heapFailNth(1);
    EXPECT_EQ(taken(findOnPath("T.COM")), "(none)");
    heapFailNth(2); // the entry's block
    EXPECT_EQ(taken(findOnPath("T.COM")), "(none)");
    EXPECT_EQ(lastBoxText(), "Not enough memory.");
}

} // namespace
