// DOSBox settings given by the user: reading them, naming one on its own, and the
// configuration DOSBox is started with, the user's merged over the shell's.
#include <gtest/gtest.h>

#include "host/dosbox_conf.h"
#include "host/options.h"
#include "pc/frontend.h"
#include "support/velmora_test.h"

namespace {

using Settings = std::vector<DosboxSetting>;

// Joins the settings in list order into one text, so a single comparison checks names, values,
// order and count together. Two settings give "cpu.cycles=max;sblaster.sbtype=sbpro2;", and an
// empty list gives "".
std::string describe(const Settings& settings) {
    std::string text;
    for (const DosboxSetting& s : settings) {
        text += s.section + "." + s.key + "=" + s.value + ";";
    }
    return text;
}

TEST(DosBoxConf, FilesInDosBoxsOwnSyntaxAreReadAndCheckedLineByLine) {
    struct Case {
        const char* text;
        const char* want;  // the settings read, or empty with an error
        const char* error; // words of the error, or null
    } cases[] = {
        {"# mine\r\n[cpu]\r\ncycles = max\r\n\r\n[SBlaster]\nSBTYPE=sbpro2\n",
         "cpu.cycles=max;sblaster.sbtype=sbpro2;", nullptr},
        {"[dosbox]\nmachine=cga\nmemsize=4\n[cpu]\ncycles=fixed 3000",
         "dosbox.machine=cga;dosbox.memsize=4;cpu.cycles=fixed 3000;", nullptr},
        {"[autoexec]\nmount d /\n", "", "line 1: [autoexec] cannot be changed"},
        {"[dosbox]\nmemsize=4\nlanguage=/etc/passwd\n", "", "line 3: dosbox.language cannot"},
        {"[dosbox]\ncaptures=/home\n", "", "line 2: dosbox.captures cannot"},
        {"[sdl]\nmapperfile=/etc/x\n", "", "line 2: sdl.mapperfile cannot"},
        {"[serial]\nserial1=nullmodem port:23\n", "", "line 1: [serial] cannot"},
        {"[ipx]\n", "", "line 1: [ipx] cannot"},
        {"[cpu]\nspeed=9\n", "", "line 2: DOSBox has no setting cpu.speed"},
        {"[nosuch]\n", "", "line 1: DOSBox has no section [nosuch]"},
        {"cycles=max\n", "", "line 1: a setting before any [section]"},
        {"[cpu]\ncycles\n", "", "line 2: a setting is written key=value"},
        {"[cpu\n", "", "line 1: a section is written [name]"},
        {"[cpu]\ncycles=max\x1b[2J\n", "", "line 2: the value of cpu.cycles has a control"},
    };
    for (const Case& c : cases) {
        // The entry put in beforehand shows both outcomes: a good file adds behind it, a refused
        // one must leave the list as it was.
        Settings settings = {{"mixer", "rate", "22050"}}; // read settings are appended
        std::string error;
        bool read = parseDosboxConf(c.text, &settings, &error);
        // A row without error words must be read and a row with them refused, so the error column
        // alone decides which branch below applies.
        EXPECT_EQ(read, c.error == nullptr) << c.text << ": " << error;
        if (c.error == nullptr) {
            EXPECT_EQ(describe(settings), std::string("mixer.rate=22050;") + c.want) << c.text;
        } else {
            EXPECT_EQ(describe(settings), "mixer.rate=22050;") << c.text;
            // The words are searched for, not compared whole, so a row may stop before the end of
            // the message.
            EXPECT_NE(error.find(c.error), std::string::npos) << c.text << ": " << error;
        }
    }
}

// A key alone is enough to find its section, as cycles gives cpu.cycles, while a dotted name is
// looked up as section and key without regard to case. A refusal repeats the name: speed stays
// speed when no section is known, but language is reported as dosbox.language because it was found
// and is barred.
TEST(DosBoxConf, OneSettingIsNamedByItsKeyOrItsSectionAndKey) {
    struct Case {
        const char* name;
        const char* want; // the setting, or the words of the error
        bool known;
    } cases[] = {
        {"cycles", "cpu.cycles=v;", true},
        {"core", "cpu.core=v;", true},
        {"machine", "dosbox.machine=v;", true},
        {"memsize", "dosbox.memsize=v;", true},
        {"sbtype", "sblaster.sbtype=v;", true},
        {"Cpu.Cycles", "cpu.cycles=v;", true},
        {"gus.gus", "gus.gus=v;", true},
        {"speed", "DOSBox has no setting speed", false},
        {"cpu.speed", "DOSBox has no setting cpu.speed", false},
        {"cpu.", "DOSBox has no setting cpu.", false},
        {"language", "dosbox.language cannot be changed", false},
        {"serial.serial1", "serial.serial1 cannot be changed", false},
        {"autoexec.mount", "DOSBox has no setting autoexec.mount", false},
    };
    for (const Case& c : cases) {
        DosboxSetting setting;
        std::string error;
        // The value goes in with a blank on both sides and the rows want "=v;", so it has to come
        // back trimmed.
        bool known = dosboxSettingFromName(c.name, " v ", &setting, &error);
        EXPECT_EQ(known, c.known) << c.name << ": " << error;
        // One text holds either the setting or the error, so the same search serves both kinds of
        // row. The setting is described only on success.
        std::string got = known ? describe({setting}) : error;
        EXPECT_NE(got.find(c.want), std::string::npos) << c.name << ": " << got;
    }
}

// The result is compared as the complete file text, so the order of sections, the order of keys
// and the place of the commands are all fixed here. A refused setting disappears as a whole: the
// cycles value with a line break is not cut down to max, and no [cpu] section appears for it.
TEST(DosBoxConf, TheUsersSettingsAreMergedOverTheShellsAndTheCommandsStayTheShells) {
    const Settings shell = {
        {"sdl", "output", "surface"}, {"mixer", "nosound", "true"}, {"midi", "mididevice", "none"}};
    // What the three settings above look like when the user adds nothing: one header for each
    // section, in list order, with its keys beneath. The rows build their expected files from this
    // text.
    const std::string shellText = "[sdl]\noutput=surface\n[mixer]\nnosound=true\n"
                                  "[midi]\nmididevice=none\n";
    // The commands are written last, behind any section the user adds, so this text closes each
    // expected file.
    const std::string autoexec = "[autoexec]\n@echo off\n";
    struct Case {
        Settings user;
        std::string want; // the configuration file
    } cases[] = {
        {{}, shellText + autoexec},
        // Cycles and a sound card: sections of their own after the shell's.
        {{{"cpu", "cycles", "max"}, {"sblaster", "sbtype", "sbpro2"}},
         shellText + "[cpu]\ncycles=max\n[sblaster]\nsbtype=sbpro2\n" + autoexec},
        // A key of the shell's is replaced where it is; a new one joins its section; the
        // last of two settings of one key wins.
        {{{"sdl", "output", "opengl"}, {"mixer", "rate", "22050"}, {"mixer", "rate", "11025"}},
         "[sdl]\noutput=opengl\n[mixer]\nnosound=true\nrate=11025\n[midi]\nmididevice=none\n" +
             autoexec},
        // A mount added to the startup commands, or smuggled in after a line break, a file of
        // the host, a network port, a name DOSBox does not know: all left out.
        {{{"autoexec", "mount", "d /"},
          {"cpu", "cycles", "max\n[autoexec]\nmount d /"},
          {"dosbox", "language", "/etc/passwd"},
          {"serial", "serial1", "nullmodem port:23"},
          {"cpu", "speed", "9"}},
         shellText + autoexec},
    };
    for (const Case& c : cases) {
        // The same shell list goes in for each row and only the user's list varies. With rate
        // given as 22050 and then 11025, the mixer section gets the one line rate=11025, after the
        // shell's nosound.
        EXPECT_EQ(execDosBoxConfig(shell, c.user, {"@echo off"}), c.want) << describe(c.user);
    }
}

TEST(DosBoxConf, UnseenRunsAreSilentAndTheWindowGivesItsSizeAndSound) {
    // Gives the first match, or a marker that no check expects, so a setting that is absent shows
    // up as "(none)" in the failure. The marker is made a std::string because both returns of a
    // lambda must have the same type.
    auto value = [](const Settings& settings, const char* section, const char* key) {
        for (const DosboxSetting& s : settings) {
            if (s.section == section && s.key == key) {
                return s.value;
            }
        }
        return std::string("(none)");
    };
    // A null window stands for a run nobody sees, for which both the mixer and the PC speaker must
    // be off.
    Settings unseen = execDosBoxShellSettings(nullptr, "/tmp/q.lng");
    EXPECT_EQ(value(unseen, "mixer", "nosound"), "true");
    EXPECT_EQ(value(unseen, "speaker", "pcspeaker"), "false");
    // The shell sets dosbox.language itself, though the same key is refused when it comes from the
    // user.
    EXPECT_EQ(value(unseen, "dosbox", "language"), "/tmp/q.lng");

    ProgramWindow place;
    place.width = 1280;
    place.height = 960;
    place.fullscreen = true;
    place.sound = true;
    Settings shown = execDosBoxShellSettings(&place, "/tmp/q.lng");
    // Width and height are joined with an x, so 1280 and 960 become 1280x960.
    EXPECT_EQ(value(shown, "sdl", "windowresolution"), "1280x960");
    EXPECT_EQ(value(shown, "sdl", "fullscreen"), "true");
    EXPECT_EQ(value(shown, "render", "aspect"), "true");
    // The key says the opposite of the field: sound = true has to give nosound = false, while
    // pcspeaker below follows the field directly.
    EXPECT_EQ(value(shown, "mixer", "nosound"), "false");
    EXPECT_EQ(value(shown, "speaker", "pcspeaker"), "true");
    // Only the sound changes here, so a visible window alone must not be enough to turn the mixer
    // on.
    place.sound = false;
    EXPECT_EQ(value(execDosBoxShellSettings(&place, "/tmp/q.lng"), "mixer", "nosound"), "true");
}

// The files are real ones in a temporary folder, since the option reads its file while the command
// line is being parsed.
TEST(DosBoxConf, TheCommandLineTakesFilesOfSettingsAndRefusesBadOnes) {
    TempDrive drive(ASSETS_NONE);
    writeFile(drive.path("fast.conf"), "[cpu]\ncycles=max\n");
    writeFile(drive.path("sound.conf"), "[sblaster]\nsbtype=sbpro2\n");
    writeFile(drive.path("mount.conf"), "[autoexec]\nmount d /\n");
    // The pointers in argv refer to the strings in args, which is taken by value and so lives
    // until parseOptions returns. No null closes the array; the count passed along is its only
    // bound.
    auto parse = [](std::vector<std::string> args, Options* options, std::string* error) {
        std::vector<const char*> argv = {"velmora"};
        for (const std::string& arg : args) {
            argv.push_back(arg.c_str());
        }
        return parseOptions(int(argv.size()), argv.data(), options, error);
    };
    Options options;
    std::string error;
    ASSERT_TRUE(parse(
        {"--dosbox-conf", drive.path("fast.conf"), "--dosbox-conf=" + drive.path("sound.conf")},
        &options, &error))
        << error;
    // Both spellings of the option were used, and the settings of the second file follow those of
    // the first, in command line order.
    EXPECT_EQ(describe(options.dosboxSettings), "cpu.cycles=max;sblaster.sbtype=sbpro2;");

    EXPECT_FALSE(parse({"--dosbox-conf", drive.path("mount.conf")}, &options, &error));
    // The parser's line message is prefixed with the file, which tells the user which of several
    // files is at fault.
    EXPECT_NE(error.find("mount.conf, line 1: [autoexec] cannot be changed"), std::string::npos)
        << error;
    EXPECT_FALSE(parse({"--dosbox-conf", drive.path("missing.conf")}, &options, &error));
    EXPECT_NE(error.find("cannot read DOSBox settings"), std::string::npos) << error;
    // As the last argument the option has no value to take, which is refused before any file is
    // opened.
    EXPECT_FALSE(parse({"--dosbox-conf"}, &options, &error));
}

} // namespace
