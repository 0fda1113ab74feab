// The README's picture is made from docs/desktop.script: the script must still lead to the
// desktop it was written for, windows side by side, and end the run by the exit question.
#include <gtest/gtest.h>

#include <set>

#include "support/velmora_test.h"

namespace {

TEST(SdlDocs, DesktopScriptStillMakesItsPicture) {
    TempDrive drive;
    writeFile(drive.onC("SETUP.INI"), readFile(VELMORA_SOURCE_DIR "/drive/files/SETUP.INI"));
    RunResult run = runScript(drive, readFile(VELMORA_SOURCE_DIR "/docs/desktop.script"),
                              {"--clock", "2024-05-17T10:42:00"});
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_TRUE(fileExists(drive.path("desktop.png")));
    const nlohmann::json& windows = run.dump["windows"];
    std::set<std::string> titles;
    for (const auto& window : windows) {
        titles.insert(window["title"].get<std::string>());
    }
    EXPECT_EQ(titles,
              (std::set<std::string>{"Clock", "File Manager", "Control Panel", "Run program"}));
    // No window covers another: each is seen whole, title bar and body.
    int titleBar = run.dump["fontHeight"].get<int>() + 2;
    for (size_t i = 0; i < windows.size(); ++i) {
        for (size_t j = i + 1; j < windows.size(); ++j) {
            const auto& a = windows[i];
            const auto& b = windows[j];
            bool apart =
                a["x"].get<int>() + a["width"].get<int>() <= b["x"].get<int>() ||
                b["x"].get<int>() + b["width"].get<int>() <= a["x"].get<int>() ||
                a["y"].get<int>() + a["height"].get<int>() + titleBar <= b["y"].get<int>() ||
                b["y"].get<int>() + b["height"].get<int>() + titleBar <= a["y"].get<int>();
            EXPECT_TRUE(apart) << a["title"] << " and " << b["title"] << " overlap";
        }
    }
}

} // namespace
