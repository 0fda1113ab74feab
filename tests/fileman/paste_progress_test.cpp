// A long Paste shows a box with the file's name and the bytes copied, and its Stop button (or
// Enter, or Esc) ends the copy leaving the destination as it was and the source untouched.
// The box's clock is the test's: it moves a fifth of a second each time the copy looks at it.
#include <string>
#include <vector>

#include "dos/dos.h"
#include "fileman/clipboard.h"
#include "fileman/paste_progress.h"
#include "fileman_fixture.h"
#include "widgets/message_box.h"
#include "wm/window.h"

namespace {

uint32_t fakeNowMs = 0;
uint32_t fakeClock() {
    fakeNowMs += 200;
    return fakeNowMs;
}

class PasteProgressTest : public FileManagerTest {
  protected:
    void SetUp() override {
        FileManagerTest::SetUp();
        fakeNowMs = 0;
        shell.hooks.progressClock = fakeClock;
        put("TMP/");
        window = open();
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override {
        shell.hooks.progressClock = savedClock;
        FileManagerTest::TearDown();
    }

    void onEntry(const std::string& dir, const std::string& entry, int16_t key) {
        pressOn(window, dir, entry, key);
    }
    void pasteIn(const std::string& dir, const std::vector<int>& boxKeys) {
        FileManagerTest::pasteIn(window, dir, boxKeys);
    }

    uint32_t (*savedClock)() = shell.hooks.progressClock;
    Window* window = nullptr;
};

} // namespace

TEST_F(PasteProgressTest, AStoppedCopyLeavesEverythingAsItWas) {
    std::string big;
    for (int i = 0; i < 3 * 1024 * 1024; i++) {
        big += static_cast<char>(i * 7 + i / 1000);
    }
    struct Case {
        const char* what;
        int16_t key;          // 3 Copy, 24 Cut
        const char* existing; // the destination before the paste, null when none
        int stopKey;          // what the user presses in the box; 0 nothing
    };
    const Case cases[] = {
        {"copy stopped by Esc", 3, "old", 27},
        {"cut stopped by Enter, onto nothing", 24, nullptr, 13},
        {"cut run to its end", 24, "old", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put("DOCS/BIG.DAT", big);
        if (c.existing) {
            put("TMP/BIG.DAT", c.existing);
        } else {
            (void)dosDeleteFile("C:\\TMP\\BIG.DAT"); // gone already after the first case
        }
        const uint16_t boxesBefore = boxCount();
        const uint16_t windowsBefore = shell.windows.windowCount;
        onEntry("\\DOCS\\", "BIG.DAT", c.key);
        std::vector<int> keys;
        if (c.existing) {
            keys.push_back(13); // Yes, replace it
        }
        if (c.stopKey) {
            keys.push_back(c.stopKey);
        }
        pasteIn("\\TMP\\", keys);
        EXPECT_TRUE(keysConsumed());

        // The box was shown, named the file and is gone again.
        ASSERT_EQ(boxCount(), boxesBefore + (c.existing ? 2 : 1));
        EXPECT_EQ(lastBoxTitle(), "Paste");
        EXPECT_EQ(lastBoxText(), "Copying BIG.DAT");
        EXPECT_EQ(messageBoxRecord(boxCount() - 1)->result, c.stopKey ? 0 : 1);
        EXPECT_EQ(shell.windows.windowCount, windowsBefore);

        if (c.stopKey) {
            if (c.existing) {
                EXPECT_EQ(contentsOnC("TMP/BIG.DAT"), c.existing);
            } else {
                EXPECT_FALSE(onC("TMP/BIG.DAT"));
            }
            EXPECT_EQ(contentsOnC("DOCS/BIG.DAT"), big);
        } else {
            EXPECT_EQ(contentsOnC("TMP/BIG.DAT"), big);
            EXPECT_FALSE(onC("DOCS/BIG.DAT"));
        }
        DosFindData left{};
        EXPECT_NE(dosFindFirst("C:\\TMP\\*.$$$", 0, &left), DOS_OK) << left.name;
    }
}

// A copy done within half a second shows nothing.
TEST_F(PasteProgressTest, AShortCopyShowsNoBox) {
    put("DOCS/SMALL.DAT", "small");
    onEntry("\\DOCS\\", "SMALL.DAT", 3);
    const uint16_t boxesBefore = boxCount();
    pasteIn("\\TMP\\", {});
    EXPECT_EQ(boxCount(), boxesBefore);
    EXPECT_EQ(contentsOnC("TMP/SMALL.DAT"), "small");
}
