// The 8.3 view of host names: upper case for valid 8.3 names, stable aliases for the rest,
// and lookups that find a file under either.
#include "dos_fixture.h"
#include "platform/dos_internal.h"

TEST(DosNames, ShortNamesAndAliases) {
    struct Case {
        std::vector<std::string> hostNames;
        std::vector<std::string> expected; // "HOST=DOS" sorted by DOS name
    };
    const Case cases[] = {
        {{"readme.txt", "A.B"}, {"A.B=A.B", "readme.txt=README.TXT"}},
        {{"Makefile"}, {"Makefile=MAKEFILE"}},
        {{"longname.text"}, {"longname.text=LONGNA~1.TEX"}},
        {{"longname2.txt", "longname1.txt"},
         {"longname1.txt=LONGNA~1.TXT", "longname2.txt=LONGNA~2.TXT"}},
        {{"my file.txt"}, {"my file.txt=MYFILE~1.TXT"}},
        {{"a.b.c"}, {"a.b.c=AB~1.C"}},
        {{".profile"}, {".profile=PROFIL~1"}},
        {{"a+b.txt"}, {"a+b.txt=A_B~1.TXT"}},
        {{"con.txt"}, {"con.txt=CON~1.TXT"}},
        // Equal but for case: the first in byte order keeps the name.
        {{"readme.txt", "README.TXT"}, {"README.TXT=README.TXT", "readme.txt=README~1.TXT"}},
        // An alias never takes a name a real file has.
        {{"LONGNA~1.TXT", "long name.txt"},
         {"LONGNA~1.TXT=LONGNA~1.TXT", "long name.txt=LONGNA~2.TXT"}},
        {{"abcdefghij1", "abcdefghij2", "abcdefghij3", "abcdefghij4", "abcdefghij5", "abcdefghij6",
          "abcdefghij7", "abcdefghij8", "abcdefghij9", "abcdefghijA"},
         {"abcdefghij1=ABCDEF~1", "abcdefghij2=ABCDEF~2", "abcdefghij3=ABCDEF~3",
          "abcdefghij4=ABCDEF~4", "abcdefghij5=ABCDEF~5", "abcdefghij6=ABCDEF~6",
          "abcdefghij7=ABCDEF~7", "abcdefghij8=ABCDEF~8", "abcdefghij9=ABCDEF~9",
          "abcdefghijA=ABCDE~10"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        for (const DosName& name : dosNamesOf(c.hostNames))
            got.push_back(name.hostName + "=" + name.dosName);
        EXPECT_EQ(got, c.expected) << c.hostNames[0];
    }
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
        {"C:\\ALONGN~1.TEX", "long"},
        {"C:\\alongn~1.tex", "long"},
        {"C:\\a long name.text", "long"},
        {"C:\\DOCS\\NOTES.MD", "notes"},
        {"C:\\docs\\notes.md", "notes"},
        {"C:\\MISSING.TXT", "<error 2>"},
        {"C:\\NODIR\\README.TXT", "<error 3>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readDos(c.path), c.contents) << c.path;
    EXPECT_EQ(list("C:\\*.*", 0x10),
              (std::vector<std::string>{"ALONGN~1.TEX", "DOCS/", "README.TXT"}));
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
    EXPECT_EQ(list("C:\\*.*", 0), (std::vector<std::string>{"ALONGN~1.TXT"}));
    File* file = fileOpen("C:\\B.TXT", "w");
    ASSERT_NE(file, nullptr);
    fileClose(file);
    EXPECT_EQ(dosMakeDirectory("C:\\D"), DOS_OK);
    EXPECT_EQ(list("C:\\*.*", ATTR_DIRECTORY),
              (std::vector<std::string>{"ALONGN~1.TXT", "B.TXT", "D/"}));
    EXPECT_EQ(dosRename("C:\\ALONGN~1.TXT", "C:\\A.TXT"), DOS_OK);
    EXPECT_EQ(dosDeleteFile("C:\\B.TXT"), DOS_OK);
    EXPECT_EQ(dosRemoveDirectory("C:\\D"), DOS_OK);
    EXPECT_EQ(list("C:\\*.*", ATTR_DIRECTORY), (std::vector<std::string>{"A.TXT"}));
    EXPECT_EQ(readDos("C:\\A.TXT"), "1");
    dosFolderSettledSeconds = 2;
}
