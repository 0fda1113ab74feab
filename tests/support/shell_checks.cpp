// Checks of a whole-shell run's dump, output and drive.
#include "support/shell_checks.h"

#include <filesystem>
#include <vector>

#include "support/velmora_test.h"

namespace fs = std::filesystem;

namespace {

constexpr int MINIMIZED = 0x10; // the window flag of a minimised window

} // namespace

::testing::AssertionResult windowsConsistent(const nlohmann::json& dump) {
    if (!dump.is_object()) {
        return ::testing::AssertionFailure() << "no dump";
    }
    // The dump is const, so operator[] cannot add a missing key: each name read in this function
    // has to be present in the dump.
    const int count = dump["windowCount"];
    const nlohmann::json& windows = dump["windows"];
    const nlohmann::json& order = dump["windowOrder"];
    // Equal sizes come first because the rest relies on them: the permutation test needs exactly
    // count entries, and an active index below count is then a valid index into windows.
    if (int(windows.size()) != count || int(order.size()) != count) {
        return ::testing::AssertionFailure() << count << " windows, " << windows.size()
                                             << " listed, " << order.size() << " in the order";
    }
    std::vector<bool> seen(size_t(count), false);
    for (const nlohmann::json& entry : order) {
        const int index = entry;
        // With count entries, all in range and none repeated, no index can be missing. For count
        // 3, [2, 0, 1] passes while [0, 0, 1] fails at its second 0. The range tests run before
        // the index is used on seen.
        if (index < 0 || index >= count || seen[size_t(index)]) {
            return ::testing::AssertionFailure() << "window order " << order.dump();
        }
        seen[size_t(index)] = true;
    }
    const int active = dump["activeWindow"];
    // -1 stands for no active window and passes; the active >= 0 test keeps it from being used as
    // an index.
    if (active < -1 || active >= count ||
        (active >= 0 && (windows[size_t(active)]["flags"].get<int>() & MINIMIZED) != 0)) {
        return ::testing::AssertionFailure() << "active window " << active << " of " << count;
    }
    // Once the shell has gone back to DOS the screen is the text screen: no title bars.
    if (!dump["exitStatus"].is_null()) {
        return ::testing::AssertionSuccess();
    }
    const int screenWidth = dump["screenWidth"];
    const int screenHeight = dump["screenHeight"];
    const int titleHeight = dump["fontHeight"].get<int>() + 2;
    for (const nlohmann::json& window : windows) {
        if ((window["flags"].get<int>() & MINIMIZED) != 0) {
            continue;
        }
        const int x = window["x"], y = window["y"], width = window["width"];
        // The title bar must fit whole from top to bottom, but one column on the screen is enough
        // sideways. With a font 8 high the bar takes 10 rows, so on a 200-row screen y may be 0 to
        // 190; a window 50 wide passes at x = -49 and fails at x = -50.
        if (y < 0 || y + titleHeight > screenHeight || x >= screenWidth || x + width <= 0) {
            return ::testing::AssertionFailure()
                   << "title bar of \"" << window["title"].get<std::string>() << "\" at " << x
                   << "," << y << " (width " << width << ") is off the screen";
        }
    }
    return ::testing::AssertionSuccess();
}

bool hasSanitizerReport(const std::string& output) {
    for (const char* mark : {"AddressSanitizer", "LeakSanitizer", "runtime error:"}) {
        if (output.find(mark) != std::string::npos) {
            return true;
        }
    }
    return false;
}

FileSnapshot snapshotFiles(const std::string& folder) {
    FileSnapshot files;
    std::error_code ignored;
    // The error_code forms do not throw: a folder that cannot be opened gives the end iterator and
    // so an empty snapshot.
    for (auto it = fs::recursive_directory_iterator(folder, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored)) {
        if (it->is_regular_file(ignored)) {
            // Relative names let snapshots taken in different temporary folders be compared with
            // each other.
            files[fs::relative(it->path(), folder, ignored).string()] =
                readFile(it->path().string());
        }
    }
    return files;
}

::testing::AssertionResult filesUnchangedOrWhole(const FileSnapshot& before,
                                                 const FileSnapshot& whole,
                                                 const FileSnapshot& after) {
    // A new file may be a whole copy: a starved run can put it in another folder than the
    // complete one did, when a listing it moved through came out short.
    auto copyOfOne = [](const FileSnapshot& files, const std::string& bytes) {
        for (const auto& [name, contents] : files) {
            if (contents == bytes) {
                return true;
            }
        }
        return false;
    };
    for (const auto& [name, bytes] : after) {
        auto old = before.find(name);
        auto done = whole.find(name);
        // A name known from either snapshot must match its own old or finished bytes; only an
        // unknown name may match another file's. If A was "1" and the complete run makes it "2",
        // then "1" and "2" pass, but "3" fails even when some other file holds "3".
        const bool known = old != before.end() || done != whole.end();
        if ((old == before.end() || old->second != bytes) &&
            (done == whole.end() || done->second != bytes) &&
            (known || (!copyOfOne(before, bytes) && !copyOfOne(whole, bytes)))) {
            return ::testing::AssertionFailure()
                   << name << " (" << bytes.size() << " bytes) is neither as it was nor whole";
        }
    }
    // A file the complete run kept is still there: a failure loses no file.
    for (const auto& [name, bytes] : before) {
        // A file the complete run deletes may be gone or still there, and one it would have
        // created may be absent.
        if (whole.count(name) != 0 && after.count(name) == 0) {
            return ::testing::AssertionFailure() << name << " is lost";
        }
    }
    return ::testing::AssertionSuccess();
}
