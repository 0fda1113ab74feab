// LNKSMITH.COM [file]: the shortcut editor. Asks for the six fields of a desktop shortcut
// (program, label, x, y, ask before running, icon file), offering the file's present values,
// and writes them as the shell reads them: ";"-separated, no line break at the end.
#include <cstdlib>
#include <string>
#include <vector>

#include "dos/dos.h"
#include "dos/file.h"
#include "dosprog.h"
#include "lnksmith_fields.h"

namespace {

struct Field {
    const char* question; // what is asked
    size_t limit;         // characters the shell keeps of it
    bool number;          // a signed decimal number
};

const Field FIELDS[6] = {
    {"Program path", 80, false},
    {"Label", 32, false},
    {"Icon x position", 6, true},
    {"Icon y position", 6, true},
    {"Ask before running (0 = no, 1 = yes)", 6, true},
    {"Icon file (for example ICONS\\WPROC.ICO)", 80, false},
};

bool valid(const Field& field, const std::string& value) {
    if (value.find(';') != std::string::npos && &field != &FIELDS[5]) {
        outLine("  A field cannot hold a semicolon.");
        return false;
    }
    if (value.size() > field.limit) {
        outLine("  At most " + std::to_string(field.limit) + " characters.");
        return false;
    }
    if (field.number) {
        char* end = nullptr;
        std::strtol(value.c_str(), &end, 10);
        if (value.empty() || *end != 0) {
            outLine("  A number, please.");
            return false;
        }
    }
    return true;
}

int runProgram(const std::vector<std::string>& arguments) {
    std::string path = arguments.empty() ? "" : arguments[0];
    outLine("Velmora shortcut editor");
    outLine("");
    if (path.empty()) {
        out("Shortcut file (for example DESKTOP\\GAME.LNK): ");
        if (!readLine(&path) || path.empty()) {
            return 1;
        }
    }
    std::vector<std::string> fields = loadShortcutFields(path);
    outLine("Shortcut " + upper(path) + ". Enter keeps the value in brackets.");
    for (int i = 0; i < 6; ++i) {
        for (;;) {
            out(std::string(FIELDS[i].question) + " [" + fields[i] + "]: ");
            std::string value;
            if (!readLine(&value)) {
                outLine("");
                outLine("Nothing written.");
                return 1;
            }
            if (value.empty()) {
                value = fields[i];
            }
            if (valid(FIELDS[i], value)) {
                fields[i] = value;
                break;
            }
        }
    }
    uint16_t error = writeWholeFile(path, shortcutFieldsText(fields));
    if (error != DOS_OK) {
        outLine("Cannot write " + upper(path) + ": " + dosErrorText(error));
        return 1;
    }
    outLine(upper(path) + " written.");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    return dosprogMain(argc, argv,
                       {"LNKSMITH",
                        {"Makes or changes a shortcut file, asking for each of its fields.", "",
                         "LNKSMITH [file.LNK]"}},
                       runProgram);
}
