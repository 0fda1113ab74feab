// The installed program, as `make install-check` stages it: run only when VELMORA_INSTALLED
// names the installed velmora. Its version and help, and the user's drive made from the
// installed sample drive on a fresh data folder, kept by the next start. VELMORA_BUILT_DRIVE
// names the drive the same build assembled, which the installed sample must equal.
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

#include "apps/version.h"
#include "host/screenshot.h"
#include "support/velmora_test.h"

namespace fs = std::filesystem;

namespace {

std::string installed() {
    const char* program = std::getenv("VELMORA_INSTALLED");
    return program ? program : "";
}

// Every file of a folder, as paths relative to it.
std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code code;
    for (fs::recursive_directory_iterator entry(folder, code), end; !code && entry != end;
         entry.increment(code))
        if (entry->is_regular_file())
            files.push_back(entry->path().lexically_relative(folder).string());
    std::sort(files.begin(), files.end());
    return files;
}

// The pixels of a band of the screenshot that differ from its first: text drawn there.
int inkIn(const std::vector<uint8_t>& rgba, int width, int x0, int y0, int x1, int y1) {
    auto pixel = [&](int x, int y) {
        const size_t at = (static_cast<size_t>(y) * width + x) * 4;
        return std::vector<uint8_t>(rgba.begin() + at, rgba.begin() + at + 3);
    };
    const std::vector<uint8_t> ground = pixel(x0, y0);
    int ink = 0;
    for (int y = y0; y < y1; y++)
        for (int x = x0; x < x1; x++)
            ink += pixel(x, y) != ground;
    return ink;
}

TEST(Installed, VersionAndHelp) {
    if (installed().empty())
        GTEST_SKIP() << "VELMORA_INSTALLED names no installed velmora";
    TempDrive drive(ASSETS_NONE);
    RunResult version = runProgram(installed(), drive, {"--version"});
    EXPECT_EQ(version.exitStatus, 0);
    EXPECT_EQ(version.output, std::string(VELMORA_VERSION_TEXT) + "\n");
    RunResult help = runProgram(installed(), drive, {"--help"});
    EXPECT_EQ(help.exitStatus, 0);
    EXPECT_EQ(help.output.rfind("usage: velmora", 0), 0u) << help.output;
}

TEST(Installed, TheUsersDriveIsMadeFromTheSampleAndKept) {
    if (installed().empty())
        GTEST_SKIP() << "VELMORA_INSTALLED names no installed velmora";
    TempDrive drive(ASSETS_NONE);
    const std::string sample =
        fs::path(installed()).parent_path().string() + "/" + VELMORA_TEMPLATE_FROM_BINDIR;
    const std::string mine = drive.path("data/velmora/drive_c");
    const std::vector<std::string> environment = {"XDG_DATA_HOME=" + drive.path("data")};
    auto run = [&](const std::string& script) {
        writeFile(drive.path("script.txt"), script);
        RunResult result = runProgram(
            installed(), drive,
            {"--script", drive.path("script.txt"), "--dump", drive.path("dump.json")}, environment);
        result.dump = readJson(drive.path("dump.json"));
        return result;
    };

    // 1. The first start makes the drive, a copy of the sample, and says so.
    RunResult first = run("wait 1\n");
    ASSERT_EQ(first.exitStatus, 3) << first.output;
    EXPECT_NE(first.output.find("made your drive C: in " + mine), std::string::npos)
        << first.output;
    EXPECT_EQ(filesIn(mine), filesIn(sample));
    EXPECT_EQ(first.output.find("no FONTS"), std::string::npos) << first.output;
    const char* built = std::getenv("VELMORA_BUILT_DRIVE");
    if (built != nullptr) {
        EXPECT_EQ(filesIn(sample), filesIn(built)) << "the installed sample is the built drive";
    }
    ASSERT_FALSE(first.dump["shortcuts"].empty()) << first.output;
    const nlohmann::json& shortcut = first.dump["shortcuts"][0];
    const int x = shortcut["x"].get<int>();
    const int y = shortcut["y"].get<int>();

    // 2. The shell moves a shortcut's icon: it rewrites the shortcut on the user's drive.
    const std::string from = std::to_string(x + 20) + " " + std::to_string(y + 10);
    const std::string step = std::to_string(x + 21) + " " + std::to_string(y + 11);
    const std::string to = std::to_string(x + 20) + " " + std::to_string(y + 90);
    RunResult moved =
        run("moveto " + from + "\ndown\nmoveto " + step + "\nmoveto " + to + "\nup\nwait 2\n");
    ASSERT_EQ(moved.exitStatus, 3) << moved.output;
    EXPECT_EQ(moved.output.find("made your drive"), std::string::npos) << moved.output;
    EXPECT_NE(moved.dump["shortcuts"][0]["y"], y) << moved.dump["shortcuts"].dump();

    // 3. The next start keeps the moved icon; the sample is as installed. Its screen has text
    // in the clock's title bar and under the icons.
    RunResult kept = run("wait 1\nscreenshot " + drive.path("screen.png") + "\n");
    ASSERT_EQ(kept.exitStatus, 3) << kept.output;
    EXPECT_EQ(kept.dump["shortcuts"][0]["y"], moved.dump["shortcuts"][0]["y"]);
    const std::string name = shortcut["fileName"].get<std::string>();
    EXPECT_NE(readFile(mine + "/DESKTOP/" + name), readFile(sample + "/DESKTOP/" + name));
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    std::string error;
    ASSERT_TRUE(readPng(drive.path("screen.png"), &rgba, &width, &height, &error)) << error;
    const int font = kept.dump["fontHeight"].get<int>();
    int clocks = 0;
    for (const nlohmann::json& window : kept.dump["windows"]) {
        if (window["title"] != "Clock")
            continue;
        clocks++;
        const int wx = window["x"].get<int>(), wy = window["y"].get<int>();
        const int ww = window["width"].get<int>();
        EXPECT_GT(inkIn(rgba, width, wx + font + 6, wy + 1, wx + ww - 24, wy + font + 1), 10)
            << "no title in the clock's title bar";
    }
    EXPECT_EQ(clocks, 1) << kept.dump["windows"].dump();
    for (const nlohmann::json& icon : kept.dump["icons"]) {
        const int ix = icon["x"].get<int>(), iy = icon["y"].get<int>();
        if (ix < 0 || ix + 40 > width || iy + 36 > height)
            continue;
        EXPECT_GT(inkIn(rgba, width, ix, iy + 36 - font, ix + 40, iy + 36), 10)
            << "no caption under " << icon["label"];
    }
}

} // namespace
