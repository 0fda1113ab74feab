// The clock in the whole shell: its ticks draw only the part of it no window covers.
#include <string>
#include <vector>

#include "host/screenshot.h"
#include "support/velmora_test.h"

namespace {

using nlohmann::json;

const json* windowTitled(const json& dump, const std::string& ending) {
    for (const json& window : dump["windows"]) {
        const std::string title = window["title"];
        if (title.size() >= ending.size() &&
            title.compare(title.size() - ending.size(), ending.size(), ending) == 0)
            return &window;
    }
    return nullptr;
}

struct Picture {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    bool sameIn(const Picture& other, int x0, int y0, int x1, int y1) const {
        for (int y = y0; y < y1; y++)
            for (int x = x0; x < x1; x++)
                for (int c = 0; c < 4; c++)
                    if (rgba[(y * width + x) * 4 + c] != other.rgba[(y * width + x) * 4 + c])
                        return false;
        return true;
    }
};

Picture read(const std::string& path) {
    Picture picture;
    std::string error;
    EXPECT_TRUE(readPng(path, &picture.rgba, &picture.width, &picture.height, &error)) << error;
    return picture;
}

// The file manager dragged over the clock's left part: two seconds later the covered part is
// as the file manager drew it, and the uncovered part, with the seconds, shows the new time.
TEST(ClockShell, ATickLeavesTheWindowInFrontAsItIs) {
    TempDrive drive;
    writeFile(drive.onC("SETUP.INI"), readFile(VELMORA_SOURCE_DIR "/drive/files/SETUP.INI"));
    const std::string open = "click 100 30\nclick 100 30\nwait 1\n";
    RunResult placed = runScript(drive, open);
    ASSERT_TRUE(placed.dump.is_object()) << placed.output;
    const json* manager = windowTitled(placed.dump, "File Manager");
    const json* clock = windowTitled(placed.dump, "Clock");
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(clock, nullptr);
    const int font = placed.dump["fontHeight"].get<int>();
    const int mx = (*manager)["x"].get<int>(), my = (*manager)["y"].get<int>();
    const int cx = (*clock)["x"].get<int>(), cy = (*clock)["y"].get<int>();
    const int cw = (*clock)["width"].get<int>();
    const int mw = (*manager)["width"].get<int>();
    // The file manager's right edge 60 pixels into the clock, its top on the clock's title bar.
    const int toX = cx + 60 - mw, toY = cy + 2;
    const std::string grab = std::to_string(mx + 100) + " " + std::to_string(my + 4);
    const std::string step = std::to_string(mx + 101) + " " + std::to_string(my + 4);
    const std::string drop = std::to_string(toX + 100) + " " + std::to_string(toY + 4);
    RunResult run = runScript(
        drive, open + "moveto " + grab + "\ndown\nmoveto " + step + "\nmoveto " + drop +
                   "\nup\nmoveto 10 200\nwait 1\n" + "screenshot " + drive.path("before.png") +
                   "\nsleep 2\nwait 1\n" + "screenshot " + drive.path("after.png") + "\n");
    ASSERT_TRUE(run.dump.is_object()) << run.output;
    manager = windowTitled(run.dump, "File Manager");
    ASSERT_NE(manager, nullptr);
    const int right = (*manager)["x"].get<int>() + mw + 1; // its frame's last column
    ASSERT_GT(right, cx + 10) << run.output;
    ASSERT_LT(right, cx + cw - 40) << run.output;
    ASSERT_LE((*manager)["y"].get<int>(), cy + font + 2) << run.output;
    const Picture before = read(drive.path("before.png"));
    const Picture after = read(drive.path("after.png"));
    ASSERT_EQ(before.width, after.width);
    const int bodyTop = cy + font + 2, bodyBottom = std::min(bodyTop + font + 2, before.height);
    EXPECT_TRUE(before.sameIn(after, cx, bodyTop, right + 1, bodyBottom))
        << "the clock drew over the file manager";
    EXPECT_FALSE(before.sameIn(after, right + 1, bodyTop, cx + cw, bodyBottom))
        << "the visible part shows the new time";
}

} // namespace
