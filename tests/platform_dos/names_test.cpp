// The 8.3 view of host names: upper case for valid 8.3 names, stable aliases for the rest,
// and lookups that find a file under either.
#include "dos/dos_internal.h"
#include "dos_fixture.h"

TEST(DosNames, ShortNamesAndAliases) {
    struct Case {
        std::vector<std::string> hostNames;
        std::vector<std::string> expected; // "HOST=DOS" sorted by DOS name, DOS in code page 437
    };
    const Case cases[] = {
        {{"readme.txt", "A.B"}, {"A.B=A.B", "readme.txt=README.TXT"}},
        {{"Makefile"}, {"Makefile=MAKEFILE"}},
        // Losing only blanks, dots and case: the name in front of ~1.
        {{"my file.txt"}, {"my file.txt=MYFILE~1.TXT"}},
        {{"a.b.c"}, {"a.b.c=AB~1.C"}},
        {{"con.txt"}, {"con.txt=CON~1.TXT"}},
        // Cut or changed: two characters and a hash of the whole name, whatever its siblings.
        {{"longname.text"}, {"longname.text=LO8BB4~1.TEX"}},
        {{"longname2.txt", "longname1.txt"},
         {"longname2.txt=LO552D~1.TXT", "longname1.txt=LOC96F~1.TXT"}},
        {{".profile"}, {".profile=PR6839~1"}},
        {{"a+b.txt"}, {"a+b.txt=A_DE17~1.TXT"}},
        // Equal but for case: the first in byte order keeps the name.
        {{"readme.txt", "README.TXT"}, {"README.TXT=README.TXT", "readme.txt=README~1.TXT"}},
        // An alias never takes a name a real file has.
        {{"MYFILE~1.TXT", "my file.txt"},
         {"MYFILE~1.TXT=MYFILE~1.TXT", "my file.txt=MYFILE~2.TXT"}},
        // UTF-8 names show with the code page's letters that DOSBox takes in a name (a
        // acute, A0h, has no capital); with any other letter of the code page (E acute, o
        // circumflex), other characters, or bytes that are not UTF-8, they give an alias.
        {{"m\xC3\xA1s.txt"}, {"m\xC3\xA1s.txt=M\xA0S.TXT"}},
        {{"caf\xC3\xA9.txt"}, {"caf\xC3\xA9.txt=CA99E1~1.TXT"}},
        {{"h\xC3\xB4tel.txt"}, {"h\xC3\xB4tel.txt=H_0848~1.TXT"}},
        {{"\xE6\x97\xA5\xE6\x9C\xAC.txt"}, {"\xE6\x97\xA5\xE6\x9C\xAC.txt=__33C9~1.TXT"}},
        {{"caf\xE9.txt"}, {"caf\xE9.txt=CA0C46~1.TXT"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        for (const DosName& name : dosNamesOf(c.hostNames))
            got.push_back(name.hostName + "=" + name.dosName);
        EXPECT_EQ(got, c.expected) << c.hostNames[0];
    }
}

// A name handed out stays with its file while the file is there, whatever comes and goes
// beside it; only a name never handed out yields.
TEST(DosNames, NamesHandedOutStay) {
    struct Case {
        std::vector<std::string> hostNames;
        DosGivenNames given;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        // README.TXT went away: its case sibling keeps its alias.
        {{"readme.txt"}, {{"readme.txt", "README~1.TXT"}}, {"readme.txt=README~1.TXT"}},
        // A newcomer earlier in byte order does not take the name of the file that had it.
        {{"README.TXT", "readme.txt"},
         {{"readme.txt", "README.TXT"}},
         {"readme.txt=README.TXT", "README.TXT=README~1.TXT"}},
        {{"My File.txt", "my file.txt"},
         {{"my file.txt", "MYFILE~1.TXT"}},
         {"my file.txt=MYFILE~1.TXT", "My File.txt=MYFILE~2.TXT"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        for (const DosName& name : dosNamesOf(c.hostNames, &c.given))
            got.push_back(name.hostName + "=" + name.dosName);
        EXPECT_EQ(got, c.expected) << c.hostNames[0];
    }
    // A newcomer beside them takes the first name free.
    const std::vector<DosName> names = dosNamesOf({"my file.txt", "MYFILE~2.TXT"});
    EXPECT_EQ(dosNameBeside("My File.txt", names), "MYFILE~3.TXT");
    EXPECT_EQ(dosNameBeside("readme.txt", names), "README.TXT");
}

TEST_F(DosTest, FilesOpenUnderTheirDosNamesInAnyCase) {
    writeFile(drive.onC("readme.txt"), "short");
    writeFile(drive.onC("A Long Name.text"), "long");
    writeFile(drive.onC("Docs/Notes.md"), "notes");
    struct Case {
        const char* path;
        const char* contents;
    };
    const Case cases[] = {
        {"C:\\README.TXT", "short"},
        {"c:\\readme.txt", "short"},
        {"readme.TXT", "short"},
        {"C:/ReadMe.Txt", "short"},
        {"C:\\AL8471~1.TEX", "long"},
        {"C:\\al8471~1.tex", "long"},
        {"C:\\a long name.text", "long"},
        {"C:\\DOCS\\NOTES.MD", "notes"},
        {"C:\\docs\\notes.md", "notes"},
        {"C:\\MISSING.TXT", "<error 2>"},
        {"C:\\NODIR\\README.TXT", "<error 3>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readDos(c.path), c.contents) << c.path;
    EXPECT_EQ(list("C:\\*.*", 0x10),
              (std::vector<std::string>{"AL8471~1.TEX", "DOCS/", "README.TXT"}));
}

TEST_F(DosTest, NewEntriesTakeTheNameDosGave) {
    File* file = fileOpen("C:\\new.txt", "w");
    ASSERT_NE(file, nullptr);
    fileClose(file);
    EXPECT_EQ(dosMakeDirectory("C:\\Sub"), DOS_OK);
    EXPECT_TRUE(fileExists(drive.onC("NEW.TXT")));
    EXPECT_TRUE(fileExists(drive.onC("SUB")));
    // Writing to an existing file by another case keeps its host name.
    writeFile(drive.onC("keep.txt"), "old");
    file = fileOpen("C:\\KEEP.TXT", "wb");
    ASSERT_NE(file, nullptr);
    filePuts("new", file);
    fileClose(file);
    EXPECT_EQ(readFile(drive.onC("keep.txt")), "new");
    EXPECT_FALSE(fileExists(drive.onC("KEEP.TXT")));
}

// Folder names are kept between lookups; what DOS itself changes shows at once.
TEST_F(DosTest, KeptFolderNamesFollowDosChanges) {
    dosFolderSettledSeconds = -1;
    writeFile(drive.onC("a long name.txt"), "1");
    EXPECT_EQ(list("C:\\*.*", 0), (std::vector<std::string>{"AL336B~1.TXT"}));
    File* file = fileOpen("C:\\B.TXT", "w");
    ASSERT_NE(file, nullptr);
    fileClose(file);
    EXPECT_EQ(dosMakeDirectory("C:\\D"), DOS_OK);
    EXPECT_EQ(list("C:\\*.*", ATTR_DIRECTORY),
              (std::vector<std::string>{"AL336B~1.TXT", "B.TXT", "D/"}));
    EXPECT_EQ(dosRename("C:\\AL336B~1.TXT", "C:\\A.TXT"), DOS_OK);
    EXPECT_EQ(dosDeleteFile("C:\\B.TXT"), DOS_OK);
    EXPECT_EQ(dosRemoveDirectory("C:\\D"), DOS_OK);
    EXPECT_EQ(list("C:\\*.*", ATTR_DIRECTORY), (std::vector<std::string>{"A.TXT"}));
    EXPECT_EQ(readDos("C:\\A.TXT"), "1");
    dosFolderSettledSeconds = 2;
}

// Host names are UTF-8, DOS names code page 437: a name typed with the code page's letters
// finds the host file in either case and creates its UTF-8 name.
TEST_F(DosTest, CodePageNamesAgainstUtf8HostNames) {
    writeFile(drive.onC("caf\xC3\xA9.txt"), "coffee");
    writeFile(drive.onC("\xE6\x97\xA5.txt"), "sun");
    EXPECT_EQ(readDos("C:\\CAF\x90.TXT"), "coffee"); // E acute
    EXPECT_EQ(readDos("C:\\caf\x82.txt"), "coffee"); // e acute, upper-cased by DOS
    EXPECT_EQ(list("C:\\*.*", 0), (std::vector<std::string>{"CA99E1~1.TXT", "_C5DB~1.TXT"}));
    EXPECT_EQ(readDos("C:\\_C5DB~1.TXT"), "sun");

    File* file = fileOpen("C:\\\x94l.txt", "w"); // o diaeresis
    ASSERT_NE(file, nullptr);
    fileClose(file);
    EXPECT_EQ(dosMakeDirectory("C:\\\x8E\x81"), DOS_OK); // A diaeresis, u diaeresis
    EXPECT_TRUE(fileExists(drive.onC("\xC3\x96L.TXT")));
    EXPECT_TRUE(fileExists(drive.onC("\xC3\x84\xC3\x9C")));
    EXPECT_EQ(dosRename("C:\\\x99L.TXT", "C:\\\x8E\x81\\\x90.TXT"), DOS_OK);
    EXPECT_TRUE(fileExists(drive.onC("\xC3\x84\xC3\x9C/\xC3\x89.TXT")));
}

// A name handed out stays while its file is there: deleting the file that kept the plain
// name leaves its case sibling under the alias it was listed with.
TEST_F(DosTest, AnAliasOutlivesTheDeletionOfASibling) {
    writeFile(drive.onC("README.TXT"), "upper");
    writeFile(drive.onC("readme.txt"), "lower");
    EXPECT_EQ(list("C:\\*.*", 0), (std::vector<std::string>{"README.TXT", "README~1.TXT"}));
    EXPECT_EQ(dosDeleteFile("C:\\README.TXT"), DOS_OK);
    EXPECT_EQ(list("C:\\*.*", 0), (std::vector<std::string>{"README~1.TXT"}));
    EXPECT_EQ(readDos("C:\\README~1.TXT"), "lower");
    EXPECT_EQ(readDos("C:\\README.TXT"), "<error 2>");
}

// Copies and moves that keep the DOS name keep the host name; a name given is used as given.
TEST_F(DosTest, EntriesNamedLikeTheirSources) {
    writeFile(drive.onC("long name.txt"), "long");     // LOE51B~1.TXT
    writeFile(drive.onC("caf\xC3\xA9.txt"), "coffee"); // CA99E1~1.TXT
    writeFile(drive.onC("Saved Games/a.b.c"), "save"); // SA1890~1, AB~1.C
    writeFile(drive.onC("Dest/taken.txt"), "taken");
    struct Case {
        const char* path;
        const char* like;
        bool folder;
        uint16_t error;
        const char* host; // the new entry on the drive
    };
    const Case cases[] = {
        {"C:\\DEST\\LOE51B~1.TXT", "C:\\LOE51B~1.TXT", false, DOS_OK, "Dest/long name.txt"},
        {"C:\\DEST\\CA99E1~1.TXT", "C:\\caf\x82.txt", false, DOS_OK, "Dest/caf\xC3\xA9.txt"},
        {"C:\\DEST\\MINE.TXT", "C:\\LOE51B~1.TXT", false, DOS_OK, "Dest/MINE.TXT"},
        {"C:\\DEST\\TAKEN.TXT", "C:\\LOE51B~1.TXT", false, DOS_ACCESS_DENIED, "Dest/taken.txt"},
        {"C:\\DEST\\AB~1.C", "C:\\SA1890~1\\AB~1.C", false, DOS_OK, "Dest/a.b.c"},
        {"C:\\DEST\\NEW", "C:\\MISSING", true, DOS_OK, "Dest/NEW"},
        {"C:\\NODIR\\X", "C:\\LOE51B~1.TXT", false, DOS_PATH_NOT_FOUND, nullptr},
        {"C:\\NUL", "C:\\LOE51B~1.TXT", false, DOS_ACCESS_DENIED, nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dosCreateLike(c.path, c.like, c.folder), c.error) << c.path;
        if (c.host) {
            EXPECT_TRUE(fileExists(drive.onC(c.host))) << c.path;
        }
    }
    EXPECT_EQ(readFile(drive.onC("Dest/taken.txt")), "taken");

    EXPECT_EQ(dosMakeDirectory("C:\\MOVED"), DOS_OK);
    EXPECT_EQ(dosRename("C:\\LOE51B~1.TXT", "C:\\MOVED\\LOE51B~1.TXT"), DOS_OK);
    EXPECT_EQ(readFile(drive.onC("MOVED/long name.txt")), "long");
    EXPECT_EQ(dosRename("C:\\MOVED\\LOE51B~1.TXT", "C:\\MOVED\\SHORT.TXT"), DOS_OK);
    EXPECT_EQ(readFile(drive.onC("MOVED/SHORT.TXT")), "long");
}

// A plain 8.3 name that is the host's own is found without reading its folder, and finds the
// same file as a reading would: the one that was given the name before, if any.
TEST_F(DosTest, APlainNameFoundDirectlyIsTheOneTheFolderGives) {
    dosFolderBigBytes = 0; // every folder counts as big
    writeFile(drive.onC("readme.txt"), "lower");
    EXPECT_EQ(list("C:\\*.*", 0), (std::vector<std::string>{"README.TXT"}));
    writeFile(drive.onC("README.TXT"), "upper");
    writeFile(drive.onC("Sub/NOTES.TXT"), "upper");
    writeFile(drive.onC("Sub/notes.txt"), "lower");
    dosFolderCacheReset(); // the names handed out stay
    EXPECT_EQ(readDos("C:\\README.TXT"), "lower");
    EXPECT_EQ(readDos("C:\\SUB\\NOTES.TXT"), "upper"); // never read: the plain name comes first
    EXPECT_EQ(list("C:\\*.*", 0), (std::vector<std::string>{"README.TXT", "README~1.TXT"}));
    EXPECT_EQ(readDos("C:\\README~1.TXT"), "upper");
    EXPECT_EQ(list("C:\\SUB\\*.*", 0), (std::vector<std::string>{"NOTES.TXT", "NOTES~1.TXT"}));
    EXPECT_EQ(readDos("C:\\SUB\\NOTES~1.TXT"), "lower");
    dosFolderBigBytes = 256 * 1024;
}
