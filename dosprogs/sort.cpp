// SORT [/R] [/+n]: its input's lines in order, to its output (SORT < LIST.TXT, DIR | SORT).
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "dosprog.h"

namespace {

// Options are all parsed before any input is read, so an invalid one returns 1 with nothing
// sorted.
int runProgram(const std::vector<std::string>& arguments) {
    bool reverse = false;
    size_t column = 0;
    for (const std::string& argument : arguments) {
        std::string option = upper(argument);
        if (option == "/R") {
            reverse = true;
        } else if (option.rfind("/+", 0) == 0 && option.size() > 2 && option.size() < 8 &&
                   option.find_first_not_of("0123456789", 2) == std::string::npos &&
                   std::strtoul(option.c_str() + 2, nullptr, 10) > 0) {
            // "/+3" gives column 2, counted from zero. The size check above admits at most five
            // digits, so the number cannot overflow, and a later /+n replaces an earlier one.
            column = std::strtoul(option.c_str() + 2, nullptr, 10) - 1;
        } else {
            outLine("Invalid parameter - " + argument);
            return 1;
        }
    }
    std::vector<std::string> lines = readInputLines();
    // Compared as DOS does: without regard to case, from the column on.
    auto key = [column](const std::string& line) {
        // A line too short to reach the column gets an empty key and sorts first, or last with /R;
        // the size check also keeps substr from throwing.
        return upper(line.size() > column ? line.substr(column) : std::string());
    };
    // Lines with equal keys keep their input order, even with /R, because the comparison is
    // swapped rather than the sorted result reversed.
    std::stable_sort(lines.begin(), lines.end(), [&](const std::string& a, const std::string& b) {
        return reverse ? key(b) < key(a) : key(a) < key(b);
    });
    for (const std::string& line : lines) {
        outLine(line);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    return dosprogMain(
        argc, argv,
        {"SORT",
         {"Sorts its input's lines and writes them out.", "", "SORT [/R] [/+n] [< file]",
          "  /R   in reverse order", "  /+n  compares from the n-th character of each line",
          "Used in a pipe: DIR | SORT"}},
        runProgram);
}
