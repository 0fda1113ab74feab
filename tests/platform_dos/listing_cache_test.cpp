// A folder's listing is kept between searches, and every change made behind DOS's back shows
// in the next search all the same: entries made and removed, files grown, shrunk or made
// read-only, and a search already under way goes on with what it found first.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "dos/dos_internal.h"
#include "dos_fixture.h"

namespace {

// "NAME SIZE ATTRIBUTE" of every entry of C:\BIG\*.*.
std::vector<std::string> entries() {
    std::vector<std::string> found;
    DosFindData dta{};
    for (uint16_t error = dosFindFirst("C:\\BIG\\*.*", ATTR_DIRECTORY, &dta); error == DOS_OK;
         error = dosFindNext(&dta))
        found.push_back(std::string(dta.name) + " " + std::to_string(dta.size) + " " +
                        std::to_string(dta.attribute));
    return found;
}

} // namespace

TEST_F(DosTest, AKeptListingShowsEveryChangeMadeOnTheHost) {
    struct Case {
        const char* change;                     // what the host does
        void (*act)(const std::string& folder); // to the folder BIG
        std::vector<std::string> expected;      // the listing afterwards
    };
    const Case cases[] = {
        {"a file grows",
         [](const std::string& folder) { writeFile(folder + "/a.txt", "12345"); },
         {". 0 16", ".. 0 16", "A.TXT 5 32", "B.TXT 2 32"}},
        {"a file shrinks to nothing",
         [](const std::string& folder) { writeFile(folder + "/b.txt", ""); },
         {". 0 16", ".. 0 16", "A.TXT 1 32", "B.TXT 0 32"}},
        {"a file is made read-only",
         [](const std::string& folder) { chmod((folder + "/a.txt").c_str(), 0444); },
         {". 0 16", ".. 0 16", "A.TXT 1 33", "B.TXT 2 32"}},
        {"a file is added",
         [](const std::string& folder) { writeFile(folder + "/c.txt", "333"); },
         {". 0 16", ".. 0 16", "A.TXT 1 32", "B.TXT 2 32", "C.TXT 3 32"}},
        {"a file is removed",
         [](const std::string& folder) { std::filesystem::remove(folder + "/a.txt"); },
         {". 0 16", ".. 0 16", "B.TXT 2 32"}},
        {"a file is renamed",
         [](const std::string& folder) {
             std::filesystem::rename(folder + "/b.txt", folder + "/a long name.txt");
         },
         {". 0 16", ".. 0 16", "A.TXT 1 32", "AL336B~1.TXT 2 32"}},
    };
    for (const Case& c : cases) {
        const std::string folder = drive.onC("BIG");
        std::filesystem::remove_all(folder);
        writeFile(folder + "/a.txt", "1");
        writeFile(folder + "/b.txt", "22");
        ASSERT_EQ(entries(),
                  (std::vector<std::string>{". 0 16", ".. 0 16", "A.TXT 1 32", "B.TXT 2 32"}));
        ASSERT_EQ(entries().size(), 4u); // read again from what is kept
        c.act(folder);
        EXPECT_EQ(entries(), c.expected) << c.change;
        chmod((folder + "/a.txt").c_str(), 0644);
    }
}

TEST_F(DosTest, ASearchUnderWayKeepsWhatItFoundWhileTheFolderChanges) {
    writeFile(drive.onC("BIG/a.txt"), "1");
    writeFile(drive.onC("BIG/b.txt"), "2");
    writeFile(drive.onC("BIG/c.txt"), "3");
    DosFindData dta{};
    ASSERT_EQ(dosFindFirst("C:\\BIG\\*.TXT", 0, &dta), DOS_OK);
    EXPECT_STREQ(dta.name, "A.TXT");
    std::filesystem::remove(drive.onC("BIG/b.txt"));
    writeFile(drive.onC("BIG/c.txt"), "333");
    ASSERT_EQ(dosFindNext(&dta), DOS_OK);
    EXPECT_STREQ(dta.name, "B.TXT");
    ASSERT_EQ(dosFindNext(&dta), DOS_OK);
    EXPECT_STREQ(dta.name, "C.TXT");
    EXPECT_EQ(dosFindNext(&dta), DOS_NO_MORE_FILES);
    // A new search sees the folder as it is now.
    EXPECT_EQ(entries(),
              (std::vector<std::string>{". 0 16", ".. 0 16", "A.TXT 1 32", "C.TXT 3 32"}));
}

// An entry that is a link shows what it leads to now, however often the folder is listed.
TEST_F(DosTest, ALinkedFileShowsItsTargetAsItIsNow) {
    writeFile(drive.onC("DATA/target.txt"), "1");
    std::filesystem::create_directories(drive.onC("BIG"));
    ASSERT_EQ(symlink("../DATA/target.txt", drive.onC("BIG/link.txt").c_str()), 0);
    ASSERT_EQ(entries(), (std::vector<std::string>{". 0 16", ".. 0 16", "LINK.TXT 1 32"}));
    writeFile(drive.onC("DATA/target.txt"), "12345");
    EXPECT_EQ(entries(), (std::vector<std::string>{". 0 16", ".. 0 16", "LINK.TXT 5 32"}));
}

// A watched folder follows the entries made and removed instead of being read again: after
// every change, made on the host or through DOS, its names are those a fresh reading gives.
TEST_F(DosTest, FollowedNamesAreThoseOfAFreshReading) {
    struct Step {
        const char* change;
        void (*act)(const std::string& folder); // to the folder BIG
    };
    const Step steps[] = {
        {"the host adds a long name",
         [](const std::string& f) { writeFile(f + "/my file.txt", "1"); }},
        {"and its case sibling", [](const std::string& f) { writeFile(f + "/My File.txt", "2"); }},
        {"DOS makes a file",
         [](const std::string&) { fileClose(fileOpen("C:\\BIG\\NEW.TXT", "w")); }},
        {"an empty file is replaced",
         [](const std::string& f) {
             writeFile(f + "/swap.tmp", "swapped");
             fileClose(fileOpen("C:\\BIG\\EMPTY.TXT", "w"));
             EXPECT_EQ(dosReplaceFile("C:\\BIG\\SWAP.TMP", "C:\\BIG\\EMPTY.TXT"), DOS_OK);
         }},
        {"a full file is replaced",
         [](const std::string& f) {
             writeFile(f + "/swap.tmp", "again");
             EXPECT_EQ(dosReplaceFile("C:\\BIG\\SWAP.TMP", "C:\\BIG\\EMPTY.TXT"), DOS_OK);
         }},
        {"the host removes the first",
         [](const std::string& f) { std::filesystem::remove(f + "/my file.txt"); }},
        {"the host adds its upper-case form",
         [](const std::string& f) { writeFile(f + "/MY FILE.TXT", "3"); }},
        {"DOS renames",
         [](const std::string&) {
             EXPECT_EQ(dosRename("C:\\BIG\\NEW.TXT", "C:\\BIG\\OLD.TXT"), DOS_OK);
         }},
        {"the host renames",
         [](const std::string& f) {
             std::filesystem::rename(f + "/OLD.TXT", f + "/Older one.txt");
         }},
        {"DOS deletes",
         [](const std::string&) { EXPECT_EQ(dosDeleteFile("C:\\BIG\\EMPTY.TXT"), DOS_OK); }},
        {"the host makes and removes a file at once",
         [](const std::string& f) {
             writeFile(f + "/brief.txt", "");
             std::filesystem::remove(f + "/brief.txt");
         }},
    };
    const std::string folder = drive.onC("BIG");
    writeFile(folder + "/a.txt", "1");
    entries(); // the folder is read and watched
    for (const Step& step : steps) {
        step.act(folder);
        const std::vector<std::string> followed = entries();
        dosFolderCacheReset();
        EXPECT_EQ(followed, entries()) << step.change;
    }
    EXPECT_EQ(readDos("C:\\BIG\\EMPTY.TXT"), "<error 2>");
    EXPECT_EQ(entries(),
              (std::vector<std::string>{". 0 16", ".. 0 16", "A.TXT 1 32", "MYFILE~1.TXT 1 32",
                                        "MYFILE~2.TXT 1 32", "OL1BC5~1.TXT 0 32"}));
}

// Folders known along a path are found again without a look while the folders above them hear
// of every change on the way: a folder moved or replaced anywhere above shows at once.
TEST_F(DosTest, AFolderReplacedAboveAKnownOneShowsAtOnce) {
    struct Case {
        const char* change;                    // what the host does
        void (*act)(const std::string& drive); // to C:\A\B\C, holding OLD.TXT
    };
    const Case cases[] = {
        {"the top folder moved away",
         [](const std::string& d) { std::filesystem::rename(d + "/A", d + "/X"); }},
        {"the middle folder moved away",
         [](const std::string& d) { std::filesystem::rename(d + "/A/B", d + "/A/Y"); }},
        {"the middle folder removed",
         [](const std::string& d) { std::filesystem::remove_all(d + "/A/B"); }},
        {"the last folder moved away",
         [](const std::string& d) { std::filesystem::rename(d + "/A/B/C", d + "/Z"); }},
    };
    for (const Case& c : cases) {
        for (const char* gone : {"A", "X", "Z"}) {
            std::filesystem::remove_all(drive.onC(gone));
        }
        writeFile(drive.onC("A/B/C/old.txt"), "1");
        for (int i = 0; i < 2; i++) // the second walk finds the folders known
            ASSERT_EQ(list("C:\\A\\B\\C\\*.*", 0), (std::vector<std::string>{"OLD.TXT"}));
        c.act(drive.onC(""));
        writeFile(drive.onC("A/B/D/new.txt"), "2");
        EXPECT_EQ(readDos("C:\\A\\B\\D\\NEW.TXT"), "2") << c.change;
        EXPECT_EQ(list("C:\\A\\B\\*.*", ATTR_DIRECTORY),
                  (std::vector<std::string>{"./", "../", "D/"}))
            << c.change;
    }
}
