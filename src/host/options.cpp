// Command-line parsing for the host program: a walk over the option table, which also gives
// the --help text and the manual page's list of options.
#include "host/options.h"

#include "host/option_table.h"

namespace {

// The option `arg` names, or null.
const OptionRecord* findOption(const std::string& arg) {
    for (const OptionRecord& option : optionTable()) {
        if (arg == option.name || (option.alias != nullptr && arg == option.alias)) {
            return &option;
        }
    }
    return nullptr;
}

// An option's name as roff prints it: a hyphen, not a minus sign, and never broken there.
std::string roffName(const char* name) {
    std::string text;
    for (const char* c = name; *c != '\0'; c++) {
        text += *c == '-' ? "\\-" : std::string(1, *c);
    }
    return text;
}

// A value's name as the manual's italics: the shell's quotes left out, and an '=' or a part in
// brackets in roman, as text typed as it stands.
std::string roffValue(const char* valueName) {
    std::string text;
    for (const char* c = valueName; *c != '\0'; c++) {
        switch (*c) {
        case '\'':
            break;
        case '\\':
            text += "\\e";
            break;
        case '=':
            text += "\\fR=\\fI";
            break;
        case '[':
            text += "\\fR[";
            break;
        default:
            text += *c;
        }
    }
    return text;
}

std::string usageText() {
    std::string text = "usage: velmora [options]\n";
    for (const OptionRecord& option : optionTable()) {
        std::string name = option.name;
        if (option.valueName != nullptr) {
            name += std::string(" ") + option.valueName;
        }
        // The texts start in one column; a longer name keeps two blanks before its text.
        constexpr size_t NAME_COLUMNS = 19;
        name.resize(name.size() < NAME_COLUMNS ? NAME_COLUMNS : name.size(), ' ');
        text += "  " + name + "  " + option.usage + "\n";
    }
    return text +
           "Without a drive C:, an installed velmora uses ~/.local/share/velmora/drive_c\n"
           "(made from the sample drive on first start), one in its build folder ./drive_c\n"
           "or the build's sample drive. Options override the settings file.\n"
           "Exit status: the shell's own; 3 when the run ended while the shell still ran;\n"
           "2 for a bad command line or settings file. See velmora(1); its CONFIGURATION FILE\n"
           "section lists every key of the settings file.\n";
}

} // namespace

const char* optionsUsage() {
    static const std::string usage = usageText();
    return usage.c_str();
}

std::string optionsManual() {
    std::string text;
    for (const OptionRecord& option : optionTable()) {
        text += ".TP\n";
        if (option.alias != nullptr) {
            text += ".BR " + roffName(option.name) + " \", \" " + roffName(option.alias) + "\n";
        } else if (option.valueName != nullptr) {
            text += ".BI " + roffName(option.name) + " \" " + roffValue(option.valueName) + "\"\n";
        } else {
            text += ".B " + roffName(option.name) + "\n";
        }
        text += option.manual;
    }
    return text;
}

bool parseOptions(int argc, const char* const* argv, Options* options, std::string* error) {
    *options = Options{};
    OptionParse parse{options, false, error};
    for (int i = 1; i < argc; i++) {
        // 1. "--name=value" is the same as "--name value".
        std::string arg = argv[i];
        std::string value;
        bool hasInlineValue = false;
        size_t eq = arg.find('=');
        if (arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg.resize(eq);
            hasInlineValue = true;
        }

        // 2. The option it names; the shell takes nothing else.
        const OptionRecord* option = findOption(arg);
        if (option == nullptr && arg.rfind("-", 0) == 0) {
            *error = "unknown option " + arg;
            return false;
        }
        if (option == nullptr) {
            *error = "unexpected argument '" + arg + "' (the shell takes no arguments)";
            return false;
        }

        // 3. Its value: the text after '=', else the next argument; a flag has none.
        if (option->value == OptionValue::NONE && hasInlineValue) {
            *error = arg + " takes no value";
            return false;
        }
        if (option->value == OptionValue::REQUIRED && !hasInlineValue) {
            if (i + 1 >= argc) {
                *error = arg + " needs a value";
                return false;
            }
            value = argv[++i];
        }

        // 4. What it sets.
        const char* why = nullptr;
        if (!option->take(value, &parse, &why)) {
            if (why != nullptr) {
                *error = "bad value for " + arg + ": '" + value + "' (" + why + ")";
            }
            return false;
        }
    }

    if (parse.headlessGiven && options->show) {
        *error = "--headless and --show contradict each other";
        return false;
    }
    options->headless = parse.headlessGiven || (!options->scriptFile.empty() && !options->show);
    bool haveC = false;
    for (const DriveOption& drive : options->drives) {
        haveC = haveC || drive.letter == 'C';
    }
    if (!haveC) {
        options->drives.push_back(DriveOption{'C', "./drive_c", false});
    }
    options->driveCDefault = !haveC;
    if (options->env.empty()) {
        options->env.push_back(EnvOption{"PATH", "C:\\DOS"});
    }
    return true;
}
