// PREFSET.COM: the settings program. Shows the 23 lines of SETUP.INI with their meanings and
// lets them be changed, one by one or a whole look (video mode and colours) at a time;
// "PREFSET n=value ..." changes lines without asking and saves.
#include <cstdlib>
#include <string>
#include <vector>

#include "dosprog.h"
#include "platform/file.h"

namespace {

constexpr int SETTING_COUNT = 23;

struct Setting {
    const char* name;  // what the line means
    const char* value; // the shell's default
};

const Setting SETTINGS[SETTING_COUNT] = {
    {"Video mode (6, 16, 18, 19; +32 for the large font)", "6"},
    {"Active title bar colour", "0"},
    {"Inactive title bar colour", "0"},
    {"Title text colour", "1"},
    {"Window colour", "1"},
    {"Menu colour", "1"},
    {"Selected menu item colour", "0"},
    {"Menu line colour", "0"},
    {"Selected menu text colour", "1"},
    {"Text colour", "0"},
    {"Light frame colour", "0"},
    {"Dark frame colour", "0"},
    {"Desktop colour", "255"},
    {"Selected icon colour", "0"},
    {"Icon colour", "0"},
    {"Text field colour", "1"},
    {"Edited text field colour", "1"},
    {"Text field text colour", "0"},
    {"Selected list text colour", "1"},
    {"Scroll bar colour", "0"},
    {"Selected list item colour", "0"},
    {"Screen saver after seconds (0 = never)", "0"},
    {"Screen saver program in SCRNSVRS", ""},
};

// Colour lines 2 to 21 of SETUP.INI.
using ColourSet = const char* const[20];

// Two colours: any colour but 0 is white, and the desktop's colour is a pattern of 8 pixels, so
// it is all white (255) behind black icons.
ColourSet TWO_COLOURS = {"0", "0",   "1", "1", "1", "0", "0", "1", "0", "0",
                         "0", "255", "0", "0", "1", "1", "0", "1", "0", "0"};
// The 16 colours of EGA and VGA (also the first 16 of the 256-colour palette): blue title bars,
// grey windows, a cyan desktop, white fields.
ColourSet SIXTEEN_COLOURS = {"1", "8", "15", "7", "7",  "1",  "8", "15", "0", "15",
                             "8", "3", "15", "0", "15", "11", "0", "15", "8", "1"};

// A video mode with colours that read well in it.
struct Look {
    const char* name;         // as the list shows it
    const char* mode;         // line 1 of SETUP.INI
    const ColourSet* colours; // lines 2 to 21
};

const Look LOOKS[] = {
    {"640 x 200, 2 colours", "6", &TWO_COLOURS},
    {"640 x 350, 16 colours", "16", &SIXTEEN_COLOURS},
    {"640 x 480, 16 colours", "18", &SIXTEEN_COLOURS},
    {"640 x 480, 16 colours, large font", "50", &SIXTEEN_COLOURS},
    {"320 x 200, 256 colours", "19", &SIXTEEN_COLOURS},
};
constexpr int LOOK_COUNT = sizeof LOOKS / sizeof LOOKS[0];

// Lines are kept as the shell reads them: at most 12 characters.
std::string fitLine(const std::string& text) {
    return text.substr(0, 12);
}

std::vector<std::string> load() {
    std::vector<std::string> lines;
    bool opened = readTextLines("SETUP.INI", SETTING_COUNT, &lines);
    for (std::string& line : lines) {
        line = fitLine(line);
    }
    for (int i = (int)lines.size(); i < SETTING_COUNT; ++i) {
        lines.push_back(opened ? "" : SETTINGS[i].value);
    }
    return lines;
}

bool save(const std::vector<std::string>& lines) {
    return writeTextLines("SETUP.INI", lines);
}

// A title, the 23 lines and the question: the 25 rows of the screen.
void show(const std::vector<std::string>& lines) {
    out("\x1b[2J\x1b[H");
    outLine("Velmora configuration - SETUP.INI");
    for (int i = 0; i < SETTING_COUNT; ++i) {
        std::string number = std::to_string(i + 1);
        std::string name = SETTINGS[i].name;
        std::string row = (number.size() < 2 ? " " : "") + number + "  " + name + " ";
        row.resize(60, '.');
        outLine(row + " " + lines[i]);
    }
}

// The looks by name; true when one was chosen and put into the lines.
bool chooseLook(std::vector<std::string>* lines) {
    out("\x1b[2J\x1b[H");
    outLine("Velmora configuration - looks");
    outLine("");
    for (int i = 0; i < LOOK_COUNT; ++i) {
        outLine(" " + std::to_string(i + 1) + "  " + LOOKS[i].name);
    }
    outLine("");
    out("Look to use (1-" + std::to_string(LOOK_COUNT) + "), Enter to keep the settings: ");
    std::string answer;
    if (!readLine(&answer)) {
        return false;
    }
    const int number = std::atoi(answer.c_str());
    if (number < 1 || number > LOOK_COUNT) {
        return false;
    }
    const Look& look = LOOKS[number - 1];
    (*lines)[0] = look.mode;
    for (int i = 0; i < 20; ++i) {
        (*lines)[i + 1] = (*look.colours)[i];
    }
    return true;
}

// "n=value": false when it is not of that form.
bool applyAssignment(const std::string& text, std::vector<std::string>* lines) {
    size_t equals = text.find('=');
    if (equals == std::string::npos) {
        return false;
    }
    int number = std::atoi(text.substr(0, equals).c_str());
    if (number < 1 || number > SETTING_COUNT) {
        return false;
    }
    (*lines)[number - 1] = fitLine(text.substr(equals + 1));
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (!dosprogStart("PREFSET")) {
        return 1;
    }
    if (dosprogHelp(dosprogArguments(argc, argv),
                    {"Shows and changes the shell's settings (SETUP.INI).", "",
                     "PREFSET [n=value ...]",
                     "  n=value  sets line n (1 to 23); without arguments it asks"})) {
        return 0;
    }
    std::vector<std::string> lines = load();
    std::vector<std::string> arguments = dosprogArguments(argc, argv);
    if (!arguments.empty()) {
        for (const std::string& argument : arguments) {
            if (!applyAssignment(argument, &lines)) {
                outLine("Not a setting: " + argument + " (use n=value, n from 1 to 23)");
                return 1;
            }
        }
        return save(lines) ? 0 : 1;
    }
    bool changed = false;
    for (;;) {
        show(lines);
        std::string answer;
        EditorChoice choice = askEditorChoice(
            "Line to change (1-23), L for a look, S to save and leave, Q to leave: ", changed,
            &answer);
        if (choice == CHOICE_LEAVE) {
            return 0;
        }
        if (choice == CHOICE_SAVE) {
            return save(lines) ? 0 : 1;
        }
        if (answer == "L") {
            changed = chooseLook(&lines) || changed;
            continue;
        }
        int number = std::atoi(answer.c_str());
        if (number < 1 || number > SETTING_COUNT) {
            continue;
        }
        out(std::string(SETTINGS[number - 1].name) + " [" + lines[number - 1] + "]: ");
        std::string value;
        if (!readLine(&value)) {
            return 0;
        }
        if (!value.empty()) {
            lines[number - 1] = fitLine(value);
            changed = true;
        }
    }
}
