// EXTBIND.COM: the file-types program. Lists FILEASSC.DAT (one "EXT program" a line) and
// changes it; "EXTBIND EXT program" sets one type and "EXTBIND /D EXT" removes it.
#include <cstdint>
#include <string>
#include <vector>

#include "dos/file.h"
#include "dosprog.h"
#include "extbind_list.h"

namespace {

// An empty extension passes, for files that have none. A blank is refused because it separates the
// extension from the program in a line of the file.
bool validExtension(const std::string& extension) {
    return extension.size() <= 3 && extension.find_first_of(" .\\") == std::string::npos;
}

// The shell reads lines of at most 85 characters and uses no longer one: a program cut
// to fit would run under another name.
constexpr size_t LINE_LIMIT = 85;

// An extension already in the list keeps its place and gets the new program; a new one goes to the
// end. The comparison is exact, so callers pass the extension in upper case. False means the list
// is unchanged.
bool setType(std::vector<Association>* list, const std::string& extension,
             const std::string& program) {
    // The 1 is the blank between the two parts: a three-character extension leaves 81 characters
    // for the program, as 3 + 1 + 81 = 85.
    if (extension.size() + 1 + program.size() > LINE_LIMIT) {
        outLine("Too long: the shell reads lines of at most " + std::to_string(LINE_LIMIT) +
                " characters.");
        return false;
    }
    for (Association& entry : *list) {
        if (entry.extension == extension) {
            entry.program = program;
            return true;
        }
    }
    list->push_back(Association{extension, program});
    return true;
}

// Returns right after the erase, because erasing shifts the later entries and the loop's index
// would then skip one. False means nothing matched.
bool removeType(std::vector<Association>* list, const std::string& extension) {
    for (size_t i = 0; i < list->size(); ++i) {
        if ((*list)[i].extension == extension) {
            list->erase(list->begin() + static_cast<long>(i));
            return true;
        }
    }
    return false;
}

void show(const std::vector<Association>& list) {
    out("\x1b[2J\x1b[H");
    outLine("Velmora file types - FILEASSC.DAT");
    outLine("");
    if (list.empty()) {
        outLine("  (no file types)");
    }
    for (const Association& entry : list) {
        std::string extension = entry.extension.empty() ? "(none)" : entry.extension;
        extension.resize(8, ' ');
        outLine("  " + extension + entry.program);
    }
    outLine("");
}

int runProgram(const std::vector<std::string>& arguments) {
    // Lines that are not associations wait here and are handed back at each save, so that a change
    // does not drop them.
    std::vector<std::string> others;
    std::vector<Association> list = loadAssociations(&others);
    if (!arguments.empty()) {
        if (upper(arguments[0]) == "/D" && arguments.size() == 2) {
            if (!removeType(&list, upper(arguments[1]))) {
                outLine("No such file type: " + upper(arguments[1]));
                return 1;
            }
            return saveAssociations(list, others) ? 0 : 1;
        }
        if (arguments.size() >= 2 && validExtension(arguments[0])) {
            std::string program = arguments[1];
            // A program with parameters arrives split at its blanks and is joined again with
            // single ones: TXT, EDIT, /R give "EDIT /R".
            for (size_t i = 2; i < arguments.size(); ++i) {
                program += " " + arguments[i];
            }
            if (!setType(&list, upper(arguments[0]), program)) {
                return 1;
            }
            return saveAssociations(list, others) ? 0 : 1;
        }
        outLine("EXTBIND [EXT program | /D EXT]");
        return 1;
    }
    bool changed = false;
    for (;;) {
        show(list);
        std::string answer;
        EditorChoice choice = askEditorChoice(
            "A to add or change, D to delete, S to save and leave, Q to leave: ", changed, &answer);
        if (choice == CHOICE_LEAVE) {
            return 0;
        }
        if (choice == CHOICE_SAVE) {
            return saveAssociations(list, others) ? 0 : 1;
        }
        if (answer != "A" && answer != "D") {
            continue;
        }
        out("Extension (up to 3 characters, empty for none): ");
        std::string extension;
        // When no line can be read, the program leaves without saving, and the changes made so far
        // are not written.
        if (!readLine(&extension)) {
            return 0;
        }
        extension = upper(extension);
        if (!validExtension(extension)) {
            continue;
        }
        if (answer == "D") {
            // removeType stands on the left so that it runs even when `changed` is already true;
            // the other way round, || would skip the removal.
            changed = removeType(&list, extension) || changed;
            continue;
        }
        out("Program for ." + extension + " files: ");
        std::string program;
        if (!readLine(&program)) {
            return 0;
        }
        if (!program.empty() && setType(&list, extension, program)) {
            changed = true;
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    return dosprogMain(
        argc, argv,
        {"EXTBIND",
         {"Shows and changes which program opens each file type (FILEASSC.DAT).", "",
          "EXTBIND [EXT program | /D EXT]", "  EXT program  opens .EXT files with the program",
          "  /D EXT       forgets the type; without arguments it asks"}},
        runProgram);
}
