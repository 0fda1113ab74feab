// Find first / find next: DOS wildcards, search attributes, listing order and error codes.
#include <sys/stat.h>

#include "dos/dos_internal.h"
#include "dos_fixture.h"

// Both strings become 11-byte FCB names, eight for the name and three for the extension, padded
// with blanks, and a '*' fills the rest of its field with '?'. A '?' also matches a blank, so
// A?.TXT takes A.TXT, while A?.TXT against ABC.TXT fails on the third character, a blank against
// C.
TEST(DosWildcards, MatchAsFcbNames) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    const Case cases[] = {
        {"*.*", "README.TXT", true},
        {"*.*", "MAKEFILE", true},
        {"*.*", "A", true},
        {"*.TXT", "README.TXT", true},
        {"*.TXT", "README.TX", false},
        {"*.TXT", "TXT", false},
        {"*", "MAKEFILE", true},
        {"*", "README.TXT", false},
        {"?", "A", true},
        {"?", "AB", false},
        {"?", "A.TXT", false},
        {"?.*", "A.TXT", true},
        {"A?.TXT", "A.TXT", true},
        {"A?.TXT", "AB.TXT", true},
        {"A?.TXT", "ABC.TXT", false},
        {"R*E.TXT", "ROSE.TXT", true}, // DOS ignores what follows a '*' in its field
        {"README.*", "README", true},
        {"*.", "MAKEFILE", true},
        {"*.", "A.B", false},
        {"LONGNAME1.TXT", "LONGNAME.TXT", true}, // names are cut at 8.3 characters
        {"*.*", "..", true},
        {"?", "..", false},
    };
    for (const Case& c : cases) {
        // The 11 bytes leave no room for a terminating zero, so the failure message prints the
        // case's own strings instead of these.
        char pattern[11];
        char name[11];
        dosFcbName(c.pattern, pattern);
        dosFcbName(c.name, name);
        EXPECT_EQ(dosFcbMatch(pattern, name), c.matches) << c.pattern << " " << c.name;
    }
}

TEST_F(DosTest, SearchAttributesAndListingOrder) {
    writeFile(drive.onC("zeta.txt"), "z");
    writeFile(drive.onC("Alpha.TXT"), "a");
    writeFile(drive.onC("noext"), "n");
    writeFile(drive.onC(".hidden"), "h");
    writeFile(drive.onC("Sub/inner.txt"), "i");
    writeFile(drive.onC("Sub/B.DAT"), "b");
    struct Case {
        const char* pattern;
        uint8_t attributes;
        std::vector<std::string> expected;
    };
    // The attribute adds entries to the plain files, it does not filter them: 0 gives three names,
    // ATTR_DIRECTORY puts SUB/ among them in name order, and ATTR_HIDDEN adds the file whose host
    // name starts with a dot. ATTR_VOLUME alone gives nothing. The root lists no . or .. entries.
    const Case cases[] = {
        {"C:\\*.*", 0, {"ALPHA.TXT", "NOEXT", "ZETA.TXT"}},
        {"C:\\*.*", ATTR_DIRECTORY, {"ALPHA.TXT", "NOEXT", "SUB/", "ZETA.TXT"}},
        {"C:\\*.*", ATTR_HIDDEN, {"ALPHA.TXT", "HIDDEN~1", "NOEXT", "ZETA.TXT"}},
        {"C:\\*.TXT", ATTR_DIRECTORY, {"ALPHA.TXT", "ZETA.TXT"}},
        {"C:\\?????", 0, {"NOEXT"}},
        {"C:\\SUB\\*.*", 0, {"B.DAT", "INNER.TXT"}},
        // . and .. first in a subfolder, then by name.
        {"C:\\SUB\\*.*", ATTR_DIRECTORY, {"./", "../", "B.DAT", "INNER.TXT"}},
        {"sub\\inner.txt", 0, {"INNER.TXT"}},
        {"C:\\*.*", ATTR_VOLUME, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(list(c.pattern, c.attributes), c.expected)
            << c.pattern << " " << int(c.attributes);
}

TEST_F(DosTest, FindReportsEntries) {
    writeFile(drive.onC("data.bin"), "12345");
    // Taking away the host's write permission is what makes the entry read-only to DOS.
    chmod(drive.onC("data.bin").c_str(), 0444);
    DosFindData dta{};
    ASSERT_EQ(dosFindFirst("C:\\DATA.BIN", 0, &dta), DOS_OK);
    EXPECT_STREQ(dta.name, "DATA.BIN");
    EXPECT_EQ(dta.size, 5u);
    EXPECT_EQ(dta.attribute, ATTR_ARCHIVE | ATTR_READ_ONLY);
    // The date comes from the host file written a moment ago, so the test can only ask that it is
    // filled in.
    EXPECT_NE(dta.date, 0);
    EXPECT_EQ(dosFindNext(&dta), DOS_NO_MORE_FILES);
    // Asking again after the end repeats the same error and does not start the search over.
    EXPECT_EQ(dosFindNext(&dta), DOS_NO_MORE_FILES);
}

TEST_F(DosTest, FindErrors) {
    writeFile(drive.onC("a.txt"), "a");
    struct Case {
        const char* pattern;
        uint16_t error;
    };
    // An existing folder without a match gives "no more files"; a missing folder, a file used as a
    // folder or an absent drive gives "path not found".
    const Case cases[] = {
        {"C:\\*.DOC", DOS_NO_MORE_FILES},
        {"C:\\NODIR\\*.*", DOS_PATH_NOT_FOUND},
        {"C:\\A.TXT\\*.*", DOS_PATH_NOT_FOUND},
        {"Q:\\*.*", DOS_PATH_NOT_FOUND},
    };
    for (const Case& c : cases) {
        DosFindData dta{};
        EXPECT_EQ(dosFindFirst(c.pattern, ATTR_DIRECTORY, &dta), c.error) << c.pattern;
    }
    // Two searches go on side by side.
    writeFile(drive.onC("b.txt"), "b");
    // Each search keeps its place through its own DosFindData, so starting the second between the
    // first's two steps must not move the first on from A.TXT to anything but B.TXT.
    DosFindData first{};
    DosFindData second{};
    ASSERT_EQ(dosFindFirst("C:\\*.TXT", 0, &first), DOS_OK);
    ASSERT_EQ(dosFindFirst("C:\\B.TXT", 0, &second), DOS_OK);
    ASSERT_EQ(dosFindNext(&first), DOS_OK);
    EXPECT_STREQ(first.name, "B.TXT");
    EXPECT_EQ(dosFindNext(&second), DOS_NO_MORE_FILES);
}

// A search placed after the entries it skips finds what find first and as many finds next
// would, and counts every match; the count follows the folder as it changes.
TEST_F(DosTest, ASearchPlacedAfterTheEntriesItSkips) {
    for (const char* name : {"a.txt", "b.dat", "c.txt", "d.txt", ".hidden.txt"}) {
        writeFile(drive.onC(std::string("F/") + name), "x");
    }
    struct Case {
        const char* pattern;
        uint8_t attributes;
        // Counts matching entries only: *.TXT with a skip of 2 passes A.TXT and C.TXT and lands on
        // D.TXT, and B.DAT between them is not counted.
        uint32_t skip;
        uint16_t error;
        const char* name; // the entry found
        uint32_t matches;
    };
    const Case cases[] = {
        {"C:\\F\\*.*", 0, 0, DOS_OK, "A.TXT", 4},
        {"C:\\F\\*.*", ATTR_DIRECTORY, 0, DOS_OK, ".", 6},
        {"C:\\F\\*.*", ATTR_DIRECTORY, 3, DOS_OK, "B.DAT", 6},
        {"C:\\F\\*.TXT", 0, 2, DOS_OK, "D.TXT", 3},
        {"C:\\F\\*.TXT", ATTR_HIDDEN, 0, DOS_OK, "A.TXT", 4},
        {"C:\\F\\*.TXT", ATTR_HIDDEN, 1, DOS_OK, "C.TXT", 4},
        {"C:\\F\\*.TXT", 0, 3, DOS_NO_MORE_FILES, "", 3},
        {"C:\\F\\*.BAK", 0, 0, DOS_NO_MORE_FILES, "", 0},
        {"C:\\NONE\\*.*", 0, 0, DOS_PATH_NOT_FOUND, "", 0},
    };
    for (const Case& c : cases) {
        DosFindData dta{};
        // No case expects 99, so a call that leaves the count unset fails, also when the path is
        // missing and the count must be 0.
        uint32_t matches = 99;
        EXPECT_EQ(dosFindFrom(c.pattern, c.attributes, c.skip, &dta, &matches), c.error)
            << c.pattern << " " << c.skip;
        EXPECT_EQ(matches, c.matches) << c.pattern << " " << c.skip;
        if (c.error == DOS_OK) {
            EXPECT_STREQ(dta.name, c.name) << c.pattern << " " << c.skip;
            // Find next goes on from there as after find first.
            std::vector<std::string> rest;
            for (uint16_t error = dosFindNext(&dta); error == DOS_OK; error = dosFindNext(&dta))
                rest.push_back(dta.name);
            std::vector<std::string> walked = list(c.pattern, c.attributes);
            // list() marks folders with a trailing slash that dta.name does not have, so it goes
            // before the two are compared.
            for (std::string& name : walked)
                name = name.back() == '/' ? name.substr(0, name.size() - 1) : name;
            // Drops the skipped entries and the one just found: with six entries and a skip of 3,
            // the first four go and C.TXT and D.TXT remain.
            walked.erase(walked.begin(), walked.begin() + c.skip + 1);
            EXPECT_EQ(rest, walked) << c.pattern << " " << c.skip;
        }
    }
    // The same skip of 3 ran off the end above; with a fourth match it must find the new file.
    writeFile(drive.onC("F/e.txt"), "x");
    DosFindData dta{};
    uint32_t matches = 0;
    EXPECT_EQ(dosFindFrom("C:\\F\\*.TXT", 0, 3, &dta, &matches), DOS_OK);
    EXPECT_STREQ(dta.name, "E.TXT");
    EXPECT_EQ(matches, 4u);
}
