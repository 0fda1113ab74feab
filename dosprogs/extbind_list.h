// EXTBIND's reading and writing of FILEASSC.DAT: one "EXT program" a line.
#pragma once

#include <string>
#include <vector>

struct Association {
    std::string extension; // 0 to 3 characters, upper case
    std::string program;   // what runs files of that type
};

// The associations of FILEASSC.DAT in the current directory, in file order; lines of another
// form go to `others`, kept as they are.
std::vector<Association> loadAssociations(std::vector<std::string>* others);
// Writes the associations, then the other lines, and says whether it worked.
bool saveAssociations(const std::vector<Association>& list, const std::vector<std::string>& others);
