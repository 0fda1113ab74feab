// The main screens of the shell in the two-colour and the sixteen-colour look, with either
// font, compared with their reference pictures: what a person sees is legible and laid out
// as before.
#include <string>

#include "screen_scripts.h"
#include "support/velmora_test.h"

namespace {

TEST(ReferenceScreensTest, MainScreensLookAsBeforeInEveryModeAndFont) {
    struct Look {
        int video;        // first settings line
        const char* name; // in the reference's name
    };
    const Look looks[] = {
        {6, "mode6_font8"},
        {38, "mode6_font16"},
        {18, "mode12_font8"},
        {50, "mode12_font16"},
    };
    struct Screen {
        const char* name;   // in the reference's name
        std::string script; // opens it; the desktop shows around it
    };
    const Screen screens[] = {
        {"run", "key 13\nwait 2\n"},
        {"fileman", ON_README},
        {"control_panel", CONTROL_PANEL},
        {"file_info", ON_README + "type i\nwait 2\n"},
        {"drive_info", ON_README + "type o\nwait 2\n"},
    };
    for (const Look& look : looks) {
        for (const Screen& screen : screens) {
            const std::string name = std::string(screen.name) + "_" + look.name;
            SCOPED_TRACE(name);
            LookDrive drive(look.video);
            const std::string png = drive.path(name + ".png");
            // The clock at its longest time.
            RunResult run = runScript(drive, screen.script + "screenshot " + png + "\n",
                                      {"--clock", "2026-12-30T23:59:59"});
            ASSERT_TRUE(run.dump.is_object()) << run.output;
            EXPECT_TRUE(matchesReference(png, name));
        }
    }
}

} // namespace
