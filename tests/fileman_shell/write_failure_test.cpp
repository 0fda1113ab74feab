// Writes that fail, told with the name and the reason: a nearly full disk (a small tmpfs) and a
// folder the host mounts read-only, in the whole shell. Both need root to mount.
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

#include "support/velmora_test.h"

namespace {

using nlohmann::json;

// A mount on a folder of the test drive, taken away again at the end.
struct Mount {
    std::string target;
    std::string error; // why it could not be made, empty when it is there

    ~Mount() {
        if (error.empty() && !target.empty())
            umount2(target.c_str(), MNT_DETACH);
    }
    bool made() const { return error.empty(); }
};

// A tmpfs of `kilobytes` on `target`.
void mountTmpfs(Mount* mount, const std::string& target, int kilobytes) {
    mount->target = target;
    std::filesystem::create_directories(target);
    const std::string options = "size=" + std::to_string(kilobytes) + "k";
    if (geteuid() != 0)
        mount->error = "needs root";
    else if (::mount("tmpfs", target.c_str(), "tmpfs", 0, options.c_str()) != 0)
        mount->error = std::string("cannot mount a tmpfs: ") + strerror(errno);
}

// `target` bound onto itself, read-only.
void mountReadOnly(Mount* mount, const std::string& target) {
    mount->target = target;
    std::filesystem::create_directories(target);
    if (geteuid() != 0) {
        mount->error = "needs root";
    } else if (::mount(target.c_str(), target.c_str(), nullptr, MS_BIND, nullptr) != 0) {
        mount->error = std::string("cannot bind: ") + strerror(errno);
    } else if (::mount(nullptr, target.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY,
                       nullptr) != 0) {
        mount->error = std::string("cannot make it read-only: ") + strerror(errno);
        umount2(target.c_str(), MNT_DETACH);
        mount->target.clear();
    }
}

std::vector<std::string> boxTexts(const json& dump) {
    std::vector<std::string> texts;
    for (const json& box : dump["messageBoxes"])
        texts.push_back(box["text"]);
    return texts;
}

// Host files in a folder whose names end in `suffix`.
int filesEndingIn(const std::string& folder, const std::string& suffix) {
    int count = 0;
    std::error_code code;
    for (const auto& entry : std::filesystem::directory_iterator(folder, code)) {
        const std::string name = entry.path().filename().string();
        count += name.size() >= suffix.size() &&
                 name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
    }
    return count;
}

// No window active, the File manager icon, Enter: the root of C:.
const std::string OPEN_FILE_MANAGER = "ext 107\next 77\nkey 13\n";
const std::string DOWN = "ext 80\n";

// A file and a folder pasted onto a tmpfs with no room for them. The root lists BIG.DAT,
// DOS\, FONTS\, FULL\, GAMES\, ICONS\ and NORMAL.CUR.
TEST(WriteFailure, APasteOntoAFullDiskSaysWhatAndWhyAndLeavesNothing) {
    TempDrive drive;
    Mount full;
    mountTmpfs(&full, drive.onC("FULL"), 64);
    if (!full.made())
        GTEST_SKIP() << "a small tmpfs for the full disk: " << full.error;
    writeFile(drive.onC("BIG.DAT"), std::string(256 * 1024, 'x'));
    writeFile(drive.onC("GAMES/LEVEL.DAT"), std::string(256 * 1024, 'y'));
    std::filesystem::create_directories(drive.onC("DOS"));
    std::filesystem::copy_file(std::string(VELMORA_BUILD_DIR) + "/drive_c/DOS/XCOPY.EXE",
                               drive.onC("DOS/XCOPY.EXE"));

    // 1. BIG.DAT copied into FULL\: the box names the file and the full disk, and the partial
    // copy is gone while it is shown.
    RunResult file =
        runScript(drive, OPEN_FILE_MANAGER + DOWN + "key 3\n" + DOWN + DOWN + DOWN +
                             "key 13\nkey 22\ndump " + drive.path("told.json") + "\nkey 13\n");
    ASSERT_TRUE(file.dump.is_object()) << file.output;
    json told = readJson(drive.path("told.json"));
    EXPECT_EQ(boxTexts(told), (std::vector<std::string>{"Disk full when writing BIG.DAT!"}));
    EXPECT_EQ(filesEndingIn(drive.onC("FULL"), ".$$$"), 0) << "the partial copy is left";
    EXPECT_FALSE(fileExists(drive.onC("FULL/BIG.DAT")));

    // 2. GAMES\ cut and pasted into FULL\: XCOPY fails, the box says so, and the source stays.
    RunResult folder =
        runScript(drive, OPEN_FILE_MANAGER + DOWN + DOWN + DOWN + DOWN + DOWN + "key 24\n" +
                             "ext 72\nkey 13\nkey 22\nkey 13\nwait 2\n");
    ASSERT_TRUE(folder.dump.is_object()) << folder.output;
    const std::vector<std::string> texts = boxTexts(folder.dump);
    ASSERT_FALSE(texts.empty()) << folder.output;
    EXPECT_EQ(texts.back(), "XCOPY failed: GAMES was not moved.");
    EXPECT_EQ(readFile(drive.onC("GAMES/LEVEL.DAT")).size(), 256u * 1024);
}

// A folder the host has read-only, though the drive is not: Create directory, Delete and a
// moved shortcut icon are refused with the reason, and the icon goes back where its file has
// it.
TEST(WriteFailure, AReadOnlyFolderRefusesWithTheReason) {
    TempDrive drive;
    writeFile(drive.onC("DESKTOP/NOTES.LNK"), "C:\\NOTES.COM;Notes;300;100;0;");
    writeFile(drive.onC("LOCKED/KEEP.TXT"), "k");
    Mount desktop, locked;
    mountReadOnly(&desktop, drive.onC("DESKTOP"));
    mountReadOnly(&locked, drive.onC("LOCKED"));
    if (!desktop.made() || !locked.made())
        GTEST_SKIP() << "a read-only bind mount: " << desktop.error << locked.error;

    // 1. The icon dragged 40 pixels down.
    RunResult moved =
        runScript(drive, "moveto 320 110\ndown\nmoveto 321 111\nmoveto 320 150\nup\nwait 1\n");
    ASSERT_TRUE(moved.dump.is_object()) << moved.output;
    EXPECT_EQ(
        boxTexts(moved.dump),
        (std::vector<std::string>{"Write protection error when writing DESKTOP\\NOTES.LNK!"}));
    ASSERT_EQ(moved.dump["shortcuts"].size(), 1u);
    EXPECT_EQ(moved.dump["shortcuts"][0]["y"], 100) << "back where its file has it";

    // 2. Create directory in LOCKED\ (root: DESKTOP\ FONTS\ ICONS\ LOCKED\ NORMAL.CUR).
    RunResult made = runScript(drive, OPEN_FILE_MANAGER + DOWN + DOWN + DOWN + DOWN +
                                          "key 13\nkey 99\ntype NEW\nkey 13\nwait 1\n");
    ASSERT_TRUE(made.dump.is_object()) << made.output;
    EXPECT_EQ(boxTexts(made.dump),
              (std::vector<std::string>{"Write protection error when writing NEW!"}));
    EXPECT_FALSE(fileExists(drive.onC("LOCKED/NEW")));

    // 3. KEEP.TXT in LOCKED\ deleted, after Yes.
    RunResult deleted =
        runScript(drive, OPEN_FILE_MANAGER + DOWN + DOWN + DOWN + DOWN + "key 13\n" + DOWN + DOWN +
                             DOWN + "ext 83\nkey 13\nwait 1\n");
    ASSERT_TRUE(deleted.dump.is_object()) << deleted.output;
    EXPECT_EQ(boxTexts(deleted.dump),
              (std::vector<std::string>{"Delete file KEEP.TXT?",
                                        "Write protection error when deleting KEEP.TXT!"}));
    EXPECT_TRUE(fileExists(drive.onC("LOCKED/KEEP.TXT")));
}

} // namespace
