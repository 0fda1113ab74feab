// MORE [file] (MORE < file, command | MORE): a text a screen at a time, "-- More --" and a key
// between screens.
#include <string>
#include <vector>

#include <unistd.h>

#include "dosprog.h"
#include "vga/video.h"

namespace {

int runProgram(const std::vector<std::string>& arguments) {
    std::vector<std::string> lines;
    if (arguments.empty()) {
        lines = readInputLines();
    } else if (!readTextUpToEnd(arguments[0], &lines)) {
        outLine("File not found - " + upper(arguments[0]));
        return 1;
    }
    // Pages only on the screen: written to a file, the text goes whole.
    const bool paging = isatty(1);
    const std::string prompt = "-- More --";
    int rows = 0;
    for (const std::string& line : lines) {
        int height =
            line.empty() ? 1 : static_cast<int>((line.size() + TEXT_COLUMNS - 1) / TEXT_COLUMNS);
        if (paging && rows > 0 && rows + height > TEXT_ROWS - 1) {
            out(prompt);
            if (readTerminalKey() < 0) {
                outLine("");
                return 0;
            }
            out("\r" + std::string(prompt.size(), ' ') + "\r");
            rows = 0;
        }
        outLine(line);
        rows += height;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    return dosprogMain(
        argc, argv,
        {"MORE",
         {"Shows a text a screen at a time.", "", "MORE [drive:][path]filename",
          "MORE < [drive:][path]filename", "command | MORE", "A key shows the next screen."}},
        runProgram);
}
