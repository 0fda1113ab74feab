// Shortcut files rewritten when an icon moves, on a disk that takes no more bytes.
#include <filesystem>
#include <string>

#include "disk_limit.h"
#include "launcher/launcher_fixture.h"
#include "launcher/shortcut.h"

namespace {

using ShortcutSaveTest = LauncherTest;

TEST_F(ShortcutSaveTest, AMoveThatCannotBeWrittenKeepsTheFile) {
    const std::string old = "C:\\DOS\\EDIT.COM;Editor;240;80;1;ICONS\\EDITOR.ICO";
    put("DESKTOP/EDITOR.LNK", old);
    put("ICONS/EDITOR.ICO", std::string(100, 'x'));
    ASSERT_EQ(loadShortcuts(), 1);
    ASSERT_EQ(shell.shortcutList.shortcutCount, 1);
    shell.shortcutList.shortcuts[0].x = 300;
    {
        DiskLimit full(0);
        EXPECT_EQ(saveShortcut(0), DOS_DISK_FULL);
    }
    EXPECT_EQ(readFile(drive.onC("DESKTOP/EDITOR.LNK")), old);
    size_t entries = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator(drive.onC("DESKTOP"))) {
        entries++;
    }
    EXPECT_EQ(entries, 1u); // nothing left under another name
    // With room the move is written, under the file's own name.
    EXPECT_EQ(saveShortcut(0), DOS_OK);
    EXPECT_EQ(readFile(drive.onC("DESKTOP/EDITOR.LNK")),
              "C:\\DOS\\EDIT.COM;Editor;300;80;1;ICONS\\EDITOR.ICO");
}

} // namespace
