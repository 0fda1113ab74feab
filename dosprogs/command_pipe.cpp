// COMMAND.COM's pipes, as DOS makes them: "A | B" runs A with its output to a file, then B
// with its input from that file. The files are in the programs' scratch folder, not on a
// drive, and go when the line is done.
#include <string>
#include <vector>

#include <stdlib.h>
#include <unistd.h>

#include "command.h"
#include "dosprog.h"
#include "exec/exec_confine.h"

std::vector<std::string> splitPipes(const std::string& line) {
    std::vector<std::string> stages(1);
    bool quoted = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
        }
        if (c == '|' && !quoted) {
            stages.emplace_back();
        } else {
            stages.back() += c;
        }
    }
    return stages;
}

int runPipeline(const std::vector<std::string>& stages) {
    for (const std::string& stage : stages) {
        if (trim(stage).empty()) {
            outLine("Syntax error");
            return 1;
        }
    }
    // One file between each two commands, made before any command runs.
    std::string folder = execScratchFolder();
    std::vector<std::string> files;
    for (size_t i = 0; i + 1 < stages.size(); ++i) {
        std::string name = folder + "/pipe-XXXXXX";
        int fd = folder.empty() ? -1 : mkstemp(name.data());
        if (fd < 0) {
            for (const std::string& made : files) {
                unlink(made.c_str());
            }
            outLine("Intermediate file error during pipe");
            return 1;
        }
        close(fd);
        files.push_back(name);
    }
    int result = 0;
    for (size_t i = 0; i < stages.size(); ++i) {
        std::string input = i > 0 ? files[i - 1] : "";
        std::string output = i + 1 < stages.size() ? files[i] : "";
        if (!beginPipeStage(input, output)) {
            outLine("Intermediate file error during pipe");
            result = 1;
            break;
        }
        result = runLine(stages[i]);
        endRedirection();
        if (batchLineBroken()) {
            break;
        }
    }
    for (const std::string& made : files) {
        unlink(made.c_str());
    }
    return result;
}
