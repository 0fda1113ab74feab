// PREFSET.COM: the settings program. Shows the 23 lines of SETUP.INI with their meanings and
// lets them be changed; "PREFSET n=value ..." changes lines without asking and saves.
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
            "Line to change (1-23), S to save and leave, Q to leave: ", changed, &answer);
        if (choice == CHOICE_LEAVE) {
            return 0;
        }
        if (choice == CHOICE_SAVE) {
            return save(lines) ? 0 : 1;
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
