// PREFSET.COM: the settings program. Shows the 23 lines of SETUP.INI with their meanings and
// lets them be changed, one by one or a whole look (video mode and colours) at a time;
// "PREFSET n=value ..." changes lines without asking and saves.
#include <cstdlib>
#include <string>
#include <vector>

#include "dos/file.h"
#include "dosprog.h"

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

constexpr int VIDEO_MODE_LINE = 1;
constexpr int LAST_COLOUR_LINE = 21;
constexpr int SAVER_SECONDS_LINE = 22;

// Whether `value` is a whole number from `lowest` to `highest`.
bool numberIn(const std::string& value, long lowest, long highest) {
    if (value.empty() || value.size() > 6 ||
        value.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    long number = std::atol(value.c_str());
    return number >= lowest && number <= highest;
}

// Why line `number` cannot hold `value` (what it takes), or "" when it can. The shell reads
// these lines as numbers: a text would read as 0.
std::string refusal(int number, const std::string& value) {
    std::string line = "Line " + std::to_string(number) + " (" + SETTINGS[number - 1].name + ")";
    if (number == VIDEO_MODE_LINE) {
        for (const char* mode : {"6", "16", "18", "19", "38", "48", "50", "51"}) {
            if (value == mode) {
                return "";
            }
        }
        return line + " takes 6, 16, 18 or 19, or one of them +32, not " + value;
    }
    if (number <= LAST_COLOUR_LINE && !numberIn(value, 0, 255)) {
        return line + " takes a number from 0 to 255, not " + value;
    }
    if (number == SAVER_SECONDS_LINE && !numberIn(value, 0, 65535)) {
        return line + " takes a number from 0 to 65535, not " + value;
    }
    return "";
}

// "n=value": false (with a message) when it is not of that form or the line cannot hold it.
bool applyAssignment(const std::string& text, std::vector<std::string>* lines) {
    size_t equals = text.find('=');
    int number = equals == std::string::npos ? 0 : std::atoi(text.substr(0, equals).c_str());
    if (number < 1 || number > SETTING_COUNT) {
        outLine("Not a setting: " + text + " (use n=value, n from 1 to 23)");
        return false;
    }
    std::string value = fitLine(text.substr(equals + 1));
    std::string refused = refusal(number, value);
    if (!refused.empty()) {
        outLine(refused);
        return false;
    }
    (*lines)[number - 1] = value;
    return true;
}

int runProgram(const std::vector<std::string>& arguments) {
    std::vector<std::string> lines = load();
    if (!arguments.empty()) {
        for (const std::string& argument : arguments) {
            if (!applyAssignment(argument, &lines)) {
                return 1; // nothing is written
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
        // Asked again until the line can hold the answer, or Enter keeps it.
        for (;;) {
            out(std::string(SETTINGS[number - 1].name) + " [" + lines[number - 1] + "]: ");
            std::string value;
            if (!readLine(&value)) {
                return 0;
            }
            value = fitLine(value);
            std::string refused = value.empty() ? "" : refusal(number, value);
            if (refused.empty()) {
                if (!value.empty()) {
                    lines[number - 1] = value;
                    changed = true;
                }
                break;
            }
            outLine(refused);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    return dosprogMain(
        argc, argv,
        {"PREFSET",
         {"Shows and changes the shell's settings (SETUP.INI).", "", "PREFSET [n=value ...]",
          "  n=value  sets line n (1 to 23); without arguments it asks"}},
        runProgram);
}
