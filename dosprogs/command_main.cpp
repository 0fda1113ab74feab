// COMMAND.COM: the command interpreter. "/C command" runs one command line; without it, a
// prompt reads command lines until EXIT. Internal commands work on the shell's drives; other
// names are looked up like DOS does and run: host programs in this terminal, DOS programs in
// DOSBox, batch files line by line.
#include <string>
#include <vector>

#include "command.h"
#include "dosprog.h"

namespace {

int runProgram(const std::vector<std::string>& arguments) {
    if (!arguments.empty() && arguments[0] == "/?") {
        showCommandHelp("COMMAND");
        return 0;
    }
    // "/C command": one command line, then back to the caller.
    if (!arguments.empty() && upper(arguments[0]).rfind("/C", 0) == 0) {
        std::string line = arguments[0].substr(2);
        for (size_t i = 1; i < arguments.size(); ++i) {
            line += (line.empty() ? "" : " ") + arguments[i];
        }
        return runLine(line);
    }
    outLine("");
    outLine("Velmora command interpreter 1.0. Type EXIT to return to the shell.");
    outLine("");
    std::string line;
    while (!exitAsked) {
        out(currentDirectory() + ">");
        if (!readLine(&line)) {
            break;
        }
        runLine(line);
        outLine("");
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    return dosprogMain(argc, argv, {"COMMAND.COM", {}}, runProgram);
}
