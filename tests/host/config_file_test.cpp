// The configuration file: what each setting does, the command line over it, and the lines and
// files that are refused (exit status 2, the file and line named).
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>

#include <SDL.h>

#include "host/config_file.h"
#include "support/velmora_test.h"

namespace {

// loadOptions on `--config FILE` (a file holding `text`) and then `extra`.
bool loadWith(const TempDrive& drive, const std::string& text,
              const std::vector<std::string>& extra, Options* options, std::string* error) {
    // Each call overwrites the same file in the drive's folder. Relative folders in the text are
    // therefore expected below that folder, and error messages are expected to begin with this
    // path.
    const std::string file = drive.path("velmora.conf");
    writeFile(file, text);
    std::vector<std::string> words = {"velmora", "--config", file};
    words.insert(words.end(), extra.begin(), extra.end());
    // The pointers refer to the strings in words, so they are collected only once that vector is
    // complete; adding a word later could leave them dangling.
    std::vector<const char*> argv;
    for (const std::string& word : words)
        argv.push_back(word.c_str());
    return loadOptions(static_cast<int>(argv.size()), argv.data(), options, error);
}

// Returns the first entry with this letter, or null when there is none. The pointer leads into the
// options' own vector and holds only while that is unchanged.
const DriveOption* driveOf(const Options& options, char letter) {
    for (const DriveOption& drive : options.drives)
        if (drive.letter == letter)
            return &drive;
    return nullptr;
}

std::string envOf(const Options& options, const std::string& name) {
    // This marker tells a variable that was never set from one set to nothing, which the EMPTY
    // case below relies on.
    std::string value = "(unset)";
    for (const EnvOption& env : options.env)
        if (env.name == name)
            value = env.value; // the last one counts, as the DOS environment takes them
    return value;
}

TEST(ConfigFile, EachSettingTakesEffect) {
    TempDrive drive(ASSETS_NONE);
    // Building a std::string from a null pointer is undefined, so an unset HOME becomes an empty
    // string first.
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    struct Case {
        const char* name;
        std::string text;                          // the file
        std::function<bool(const Options&)> holds; // what the options must show
    };
    // Each predicate looks only at the fields its text should affect. Those that compare folders
    // capture drive or home by reference, and both outlive the table.
    const Case cases[] = {
        {"cwd", "cwd = C:\\DOCS\n", [](const Options& o) { return o.cwd == "C:\\DOCS"; }},
        {"scale", "scale=3\n", [](const Options& o) { return o.scale == 3; }},
        {"fullscreen yes", "fullscreen = yes\n", [](const Options& o) { return o.fullscreen; }},
        {"fullscreen off", "fullscreen = off\n", [](const Options& o) { return !o.fullscreen; }},
        {"confine no", "confine = No\n", [](const Options& o) { return !o.confine; }},
        {"confine by default", "# nothing\n", [](const Options& o) { return o.confine; }},
        {"section and key names in any case", "[VELMORA]\nScale = 2\n",
         [](const Options& o) { return o.scale == 2; }},
        {"a drive, read-only; C: still the default", "[drives]\nd = /tmp/x:ro\n",
         [](const Options& o) {
             // The lower-case d is stored as D, and the :ro ending turns into the readOnly flag
             // instead of staying in the folder name. Since the file doesn't name C:,
             // driveCDefault stays true.
             const DriveOption* d = driveOf(o, 'D');
             return d && d->folder == "/tmp/x" && d->readOnly && o.driveCDefault;
         }},
        {"C: from the file's own folder", "[drives]\nC = dos\n",
         [&](const Options& o) {
             // A relative folder is taken from where the file lies, not from the working
             // directory: dos becomes the drive folder plus /dos. Naming C: also clears
             // driveCDefault.
             const DriveOption* c = driveOf(o, 'C');
             return c && c->folder == drive.folder + "/dos" && !o.driveCDefault;
         }},
        {"~ is the home folder", "[drives]\nE = ~/dos\n",
         [&](const Options& o) {
             const DriveOption* e = driveOf(o, 'E');
             return e && e->folder == home + "/dos";
         }},
        {"environment, no default PATH then", "[environment]\nTEMP = C:\\TMP\n",
         [](const Options& o) { return envOf(o, "TEMP") == "C:\\TMP" && o.env.size() == 1; }},
        {"PATH with ';' and a blank kept inside",
         "[environment]\nPATH = C:\\DOS;C:\\MY BIN\nEMPTY =\n",
         [](const Options& o) {
             // A semicolon opens a comment at the start of a line, as a later case shows, but
             // inside a value it is kept. EMPTY must be present with an empty value; if it were
             // missing, envOf would return its marker and the check would fail.
             return envOf(o, "PATH") == "C:\\DOS;C:\\MY BIN" && envOf(o, "EMPTY").empty();
         }},
        {"[dosbox] settings in order, by name or section.key",
         "[dosbox]\ncycles = max\nMemSize=16\nsblaster.sbtype = sb16\n",
         [](const Options& o) {
             // A bare name is matched to its section, cycles to cpu and memsize to dosbox, while
             // sblaster.sbtype names its own. MemSize shows that keys end up in lower case.
             const std::vector<DosboxSetting>& s = o.dosboxSettings;
             return s.size() == 3 && s[0].section == "cpu" && s[0].key == "cycles" &&
                    s[0].value == "max" && s[1].section == "dosbox" && s[1].key == "memsize" &&
                    s[1].value == "16" && s[2].section == "sblaster" && s[2].key == "sbtype";
         }},
        {"CR LF, comments, blank lines", "; mine\r\n\r\n  # also\r\nscale = 4\r\n",
         [](const Options& o) { return o.scale == 4; }},
        {"a UTF-8 byte-order mark", "\xEF\xBB\xBFscale = 6\n",
         [](const Options& o) { return o.scale == 6; }},
        {"the window as last time by default", "# nothing\n",
         [](const Options& o) {
             // fullscreenGiven records that the setting was written at all, apart from its value,
             // so that "no" can be told from silence.
             return o.rememberWindow && o.scaling.empty() && !o.fullscreenGiven &&
                    o.screenshotFolder.empty() && o.hotkeys.empty();
         }},
        {"scaling, window, screenshots", "Scaling = Sharp\nwindow = default\nscreenshots = shots\n",
         [&](const Options& o) {
             // The word Sharp is stored in lower case, and the screenshot folder is resolved
             // against the file's folder just as a drive's is.
             return o.scaling == "sharp" && !o.rememberWindow &&
                    o.screenshotFolder == drive.folder + "/shots";
         }},
        {"fullscreen = no is given too", "fullscreen = no\n",
         [](const Options& o) { return o.fullscreenGiven && !o.fullscreen; }},
        {"[keys]: modifiers in any order and case, several keys for one action",
         "[keys]\nfullscreen = F11\nScreenshot = alt+ctrl+p\nfullscreen = Shift+Enter\n"
         "grab = Ctrl+Alt+Scroll Lock\nscaling = Ctrl+Alt+=\n",
         [](const Options& o) {
             // Bindings keep the order of the file, and a second fullscreen line adds a key
             // instead of replacing F11, so there are five entries. In the last line the first
             // equals sign ends the name and the second is the key itself.
             const std::vector<Hotkey>& k = o.hotkeys;
             return k.size() == 5 && k[0].action == ACTION_FULLSCREEN && k[0].key == SDLK_F11 &&
                    k[0].modifiers == 0 && k[1].action == ACTION_SCREENSHOT && k[1].key == SDLK_p &&
                    k[1].modifiers == (HOTKEY_CTRL | HOTKEY_ALT) && k[2].key == SDLK_RETURN &&
                    k[2].modifiers == HOTKEY_SHIFT && k[3].action == ACTION_GRAB &&
                    k[3].key == SDLK_SCROLLLOCK && k[4].action == ACTION_SCALING &&
                    k[4].key == SDLK_EQUALS;
         }},
    };
    for (const Case& c : cases) {
        // Fresh options for each case keep one file's settings from satisfying the next check.
        Options options;
        std::string error;
        ASSERT_TRUE(loadWith(drive, c.text, {}, &options, &error)) << c.name << ": " << error;
        EXPECT_TRUE(c.holds(options)) << c.name;
    }
}

TEST(ConfigFile, TheCommandLineOverridesIt) {
    TempDrive drive(ASSETS_NONE);
    // The file and the command line both set scale, cwd, C: and PATH, while D: and TEMP stand in
    // the file alone and must survive.
    const std::string file = "scale = 3\ncwd = C:\\A\n[drives]\nC = /file/c\nD = /file/d\n"
                             "[environment]\nPATH = C:\\FILE\nTEMP = C:\\T\n";
    Options options;
    std::string error;
    ASSERT_TRUE(loadWith(
        drive, file,
        {"--scale", "2", "--cwd", "C:\\B", "--drive", "C=/line/c", "--env", "PATH=C:\\LINE"},
        &options, &error))
        << error;
    EXPECT_EQ(options.scale, 2);
    EXPECT_EQ(options.cwd, "C:\\B");
    ASSERT_NE(driveOf(options, 'C'), nullptr);
    EXPECT_EQ(driveOf(options, 'C')->folder, "/line/c");
    EXPECT_EQ(options.drives.size(), 2u); // D: still the file's, C: only once
    // envOf takes the last entry of a name, so this holds as long as the command line's PATH comes
    // after any PATH from the file.
    EXPECT_EQ(envOf(options, "PATH"), "C:\\LINE");
    EXPECT_EQ(envOf(options, "TEMP"), "C:\\T");
}

TEST(ConfigFile, BadLinesAreRefusedByFileAndLine) {
    TempDrive drive(ASSETS_NONE);
    struct Case {
        std::string text;
        int line;         // the line named
        const char* says; // part of the reason
    };
    const Case cases[] = {
        {"scale = 99\n", 1, "scale"},
        {"# fine\n\nspeed = 3\n", 3, "unknown setting"},
        {"no equals sign\n", 1, "KEY = VALUE"},
        {"= 3\n", 1, "no name"},
        {"[sound]\n", 1, "unknown section"},
        {"[drives\n", 1, "[section]"},
        {"fullscreen = maybe\n", 1, "yes or no"},
        {"cwd = DOCS\n", 1, "cwd"},
        {"[drives]\nCD = /x\n", 2, "letter"},
        {"[drives]\nC = /a\nc = /b\n", 3, "twice"},
        {"[drives]\nC =\n", 2, "C"},
        {"[environment]\n=x\n", 2, "no name"},
        {"scale = 2\r\nscale = two\r\n", 2, "scale"},
        {"[dosbox]\ncycles = max\nwarp = 9\n", 3, "warp"},
        {"[dosbox]\nautoexec.mount = C /\n", 2, "autoexec"},
        {"scaling = smooth\n", 1, "integer, sharp or fill"},
        {"window = big\n", 1, "remember or default"},
        {"screenshots =\n", 1, "no folder"},
        {"[keys]\nzoom = F11\n", 2, "unknown action 'zoom'"},
        {"[keys]\nfullscreen = F13\n", 2, "no key 'F13'"},
        {"[keys]\nfullscreen = Hyper+F\n", 2, "'hyper'"},
        {"[keys]\nfullscreen = Ctrl+Ctrl+F\n", 2, "'ctrl'"},
        {"[keys]\nfullscreen =\n", 2, "no key"},
        {"[keys]\nfullscreen = Ctrl+\n", 2, "no key"},
        {"[keys]\n# two\nfullscreen = F11\n\nscreenshot = f11\n", 5,
         "F11 is bound twice (first on line 3)"},
        {"[keys]\ngrab = Alt+Ctrl+G\ngrab = Ctrl+Alt+G\n", 3, "Ctrl+Alt+G is bound twice"},
    };
    const std::string file = drive.path("velmora.conf");
    for (const Case& c : cases) {
        Options options;
        std::string error;
        EXPECT_FALSE(loadWith(drive, c.text, {}, &options, &error)) << c.text;
        // With a start of 0, rfind can match only at the very beginning, so 0 means that the
        // message opens with the file, the line number and a colon.
        EXPECT_EQ(error.rfind(file + ":" + std::to_string(c.line) + ": ", 0), 0u)
            << c.text << " -> " << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " -> " << error;
    }
}

TEST(ConfigFile, TheUsersFileIsReadWhenThereIsOne) {
    TempDrive drive(ASSETS_NONE);
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    // The text is copied because the setenv calls below may invalidate the pointer that getenv
    // returned.
    const std::string before = saved ? saved : "";
    // Points the search at the temporary folder, so the settings of whoever runs the tests play no
    // part.
    setenv("XDG_CONFIG_HOME", drive.path("config").c_str(), 1);
    const char* argv[] = {"velmora"};
    Options options;
    std::string error;
    // None there: the defaults.
    EXPECT_TRUE(loadOptions(1, argv, &options, &error)) << error;
    // A scale of 0 is what the options hold when nothing has set it.
    EXPECT_EQ(options.scale, 0);
    // One there: its settings.
    writeFile(drive.path("config/velmora/velmora.conf"), "scale = 5\n");
    EXPECT_EQ(userConfigPath(), drive.path("config/velmora/velmora.conf"));
    EXPECT_TRUE(loadOptions(1, argv, &options, &error)) << error;
    EXPECT_EQ(options.scale, 5);
    // A relative XDG_CONFIG_HOME is not one: ~/.config instead.
    setenv("XDG_CONFIG_HOME", "relative", 1);
    EXPECT_EQ(userConfigPath(), std::string(std::getenv("HOME")) + "/.config/velmora/velmora.conf");
    // saved is only tested for null here, since its text was copied earlier. A variable that was
    // unset at the start must be removed again, because an empty one is not the same thing.
    if (saved)
        setenv("XDG_CONFIG_HOME", before.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

TEST(ConfigFile, AWholeRunTakesItAndRefusesBadOnes) {
    TempDrive drive;
    // C: from the file is another folder than the ./drive_c a run would take by default.
    writeFile(drive.path("other/DOCS/README.TXT"), "hello\n");
    // The folder other is relative, so C: becomes the folder beside this file where DOCS was just
    // created.
    writeFile(drive.path("good.conf"), "cwd = C:\\DOCS\n[drives]\nC = other\n"
                                       "[environment]\nGREETING = hello\n");
    writeFile(drive.path("bad.conf"), "scale = 2\nwindow = big\n");
    writeFile(drive.path("script.txt"), "wait 1\n");
    const std::string dump = drive.path("dump.json");

    // 1. The drive, directory and environment from the file.
    RunResult run = runVelmora(drive, {"--config", drive.path("good.conf"), "--script",
                                       drive.path("script.txt"), "--dump", dump});
    // This run is expected to end with status 3; the refused ones below end with 2. Stopping here
    // on any other status avoids reading a dump that may not have been written.
    ASSERT_EQ(run.exitStatus, 3) << run.output;
    nlohmann::json state = readJson(dump);
    // The dump gives the directory without its drive letter, so C:\DOCS appears as \DOCS.
    EXPECT_EQ(state["currentDirectory"], "\\DOCS") << run.output;

    // 2. A bad line, a missing file and a folder: nothing runs.
    struct Case {
        std::string config;
        const char* says;
    };
    const Case cases[] = {
        {drive.path("bad.conf"), "bad.conf:2: bad value for window: 'big'"},
        {drive.path("absent.conf"), "absent.conf"},
        {drive.folder, "folder"},
    };
    for (const Case& c : cases) {
        RunResult refused = runVelmora(
            drive, {"--config", c.config, "--headless", "--script", drive.path("script.txt")});
        EXPECT_EQ(refused.exitStatus, 2) << refused.output;
        EXPECT_NE(refused.output.find(c.says), std::string::npos) << refused.output;
    }
}

// The examples the README and the manual page show are files velmora takes.
TEST(ConfigFile, TheDocumentedExamplesAreGoodFiles) {
    // The README's: the indented lines of its Settings section.
    const std::string readme = readFile(VELMORA_SOURCE_DIR "/README.md");
    const size_t section = readme.find("## Settings");
    ASSERT_NE(section, std::string::npos);
    // The section ends before the next heading of the same level. If it is the last one, find
    // returns npos, and the length is still large enough for substr to take the rest.
    const std::string settings = readme.substr(section, readme.find("\n## ", section) - section);
    std::string fromReadme;
    std::istringstream lines(settings);
    // Four leading spaces mark an example line in the README. They are cut off, and the line end
    // that getline removed is put back.
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("    ", 0) == 0)
            fromReadme += line.substr(4) + "\n";
    // The manual page's: between .nf and .fi, its \e standing for a backslash.
    const std::string manual = readFile(VELMORA_SOURCE_DIR "/docs/velmora.1.in");
    size_t nf = manual.find("\n.nf\n");
    // If .nf is missing, nf is npos and this search fails as well, so the one assertion below
    // covers both marks.
    size_t fi = manual.find("\n.fi\n", nf);
    ASSERT_NE(fi, std::string::npos);
    // The opening mark with its two line ends is 5 characters long. With nf at 10 and fi at 30 the
    // text starts at 15 and takes 16 characters, which includes the line end at 30.
    std::string fromManual = manual.substr(nf + 5, fi - nf - 4);
    for (size_t e = fromManual.find("\\e"); e != std::string::npos; e = fromManual.find("\\e"))
        fromManual.replace(e, 2, "\\");

    for (const std::string& text : {fromReadme, fromManual}) {
        ConfigFile config;
        std::string error;
        EXPECT_TRUE(parseConfigText(text, "example", &config, &error)) << error << "\n" << text;
        // An empty text might parse without error, so this check and the next also prove that the
        // extraction found an example.
        EXPECT_FALSE(config.dosboxSettings.empty()) << text;
        // The parser turns a scale setting into the same --scale word that the command line uses.
        EXPECT_NE(std::find(config.arguments.begin(), config.arguments.end(), "--scale"),
                  config.arguments.end())
            << text;
    }
}

} // namespace
