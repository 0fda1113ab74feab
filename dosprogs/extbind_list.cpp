// FILEASSC.DAT as EXTBIND reads and writes it.
#include "extbind_list.h"

#include <cstdint>

#include "dosprog.h"

// The position of the first space is the extension's length, so " EDIT.COM" gives an empty
// extension, and "HTML X.COM", with its space at 4, goes to `others`. Later spaces stay in the
// program.
std::vector<Association> loadAssociations(std::vector<std::string>* others) {
    std::vector<Association> list;
    std::vector<std::string> lines;
    readTextLines("FILEASSC.DAT", SIZE_MAX, &lines);
    for (const std::string& line : lines) {
        size_t space = line.find(' ');
        if (space == std::string::npos || space > 3) {
            others->push_back(line); // kept as it is: the shell never matches it anyway
            continue;
        }
        list.push_back(Association{line.substr(0, space), line.substr(space + 1)});
    }
    return list;
}

bool saveAssociations(const std::vector<Association>& list,
                      const std::vector<std::string>& others) {
    std::vector<std::string> lines;
    for (const Association& entry : list) {
        lines.push_back(entry.extension + " " + entry.program);
    }
    // The other lines keep their order among themselves but end up after all associations,
    // wherever they stood before.
    lines.insert(lines.end(), others.begin(), others.end());
    return writeTextLines("FILEASSC.DAT", lines);
}
