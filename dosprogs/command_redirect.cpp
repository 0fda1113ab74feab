// COMMAND.COM's redirections: "> FILE", ">> FILE" and "< FILE" put a DOS file (or NUL) in
// the place of the terminal for one command, its own output and a program's alike.
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "command.h"
#include "dosprog.h"
#include "platform/exec.h"
#include "platform/file.h"

namespace {

// One command's redirections in force; an inner command's come on top of an outer one's.
struct OpenRedirection {
    std::string outputName;  // DOS name of the output, or "" for the terminal
    File* output = nullptr;  // its stream
    bool ownsOutput = false; // opened for this command (closed when it ends)
    std::string inputName;   // DOS name of the input, or "" for the terminal
    File* input = nullptr;   // its stream
    bool ownsInput = false;  // opened for this command
};
std::vector<OpenRedirection> redirections;

// The name after a redirection sign: up to a blank or another sign.
std::string nameAt(const std::string& line, size_t* at) {
    size_t start = line.find_first_not_of(" \t", *at);
    if (start == std::string::npos) {
        *at = line.size();
        return "";
    }
    size_t end = line.find_first_of(" \t<>|", start);
    if (end == std::string::npos) {
        end = line.size();
    }
    *at = end;
    return line.substr(start, end - start);
}

// A host descriptor on what a DOS name redirects to in *descriptor, -1 for the terminal
// (CON); false when the host cannot reach it.
bool hostDescriptor(const std::string& name, int flags, int* descriptor) {
    *descriptor = -1;
    if (name.empty() || namesDevice(name, "CON")) {
        return true;
    }
    if (namesDevice(name, "NUL")) {
        *descriptor = open("/dev/null", flags | O_CLOEXEC);
        return *descriptor >= 0;
    }
    *descriptor = execOpenFile(name.c_str(), flags | O_CLOEXEC | O_NOCTTY);
    return *descriptor >= 0;
}

} // namespace

bool namesDevice(const std::string& name, const char* device) {
    std::string base = upper(name);
    while (!base.empty() && base.back() == ':') {
        base.pop_back();
    }
    size_t slash = base.find_last_of("\\:");
    base = slash == std::string::npos ? base : base.substr(slash + 1);
    return base.substr(0, base.find('.')) == device;
}

std::string takeRedirections(const std::string& line, Redirection* redirection) {
    std::string rest;
    bool quoted = false;
    for (size_t at = 0; at < line.size();) {
        char c = line[at];
        if (c == '"') {
            quoted = !quoted;
        }
        redirection->pipe |= !quoted && c == '|';
        if (quoted || (c != '>' && c != '<')) {
            rest += c;
            ++at;
            continue;
        }
        ++at;
        if (c == '<') {
            redirection->input = nameAt(line, &at);
            redirection->nameMissing |= redirection->input.empty();
            continue;
        }
        redirection->append = at < line.size() && line[at] == '>';
        if (redirection->append) {
            ++at;
        }
        redirection->output = nameAt(line, &at);
        redirection->nameMissing |= redirection->output.empty();
    }
    size_t end = rest.find_last_not_of(" \t");
    return end == std::string::npos ? "" : rest.substr(0, end + 1);
}

bool beginRedirection(const Redirection& redirection) {
    OpenRedirection next;
    if (!redirections.empty()) {
        next = redirections.back();
        next.ownsOutput = false;
        next.ownsInput = false;
    }
    // CON is the terminal itself.
    if (namesDevice(redirection.input, "CON")) {
        next.input = nullptr;
        next.inputName.clear();
    } else if (!redirection.input.empty()) {
        std::string name = namesDevice(redirection.input, "NUL") ? "NUL" : redirection.input;
        next.input = fileOpen(name.c_str(), "rb");
        if (!next.input) {
            outLine("File not found - " + upper(redirection.input));
            return false;
        }
        next.inputName = redirection.input;
        next.ownsInput = true;
    }
    if (namesDevice(redirection.output, "CON")) {
        next.output = nullptr;
        next.outputName.clear();
    } else if (!redirection.output.empty()) {
        // "NUL:" is NUL, as DOS writes devices too.
        std::string name = namesDevice(redirection.output, "NUL") ? "NUL" : redirection.output;
        next.output = fileOpen(name.c_str(), redirection.append ? "ab" : "wb");
        if (!next.output) {
            if (next.ownsInput) {
                fileClose(next.input);
            }
            outLine("File creation error - " + upper(redirection.output));
            return false;
        }
        next.outputName = redirection.output;
        next.ownsOutput = true;
    }
    redirections.push_back(next);
    dosprogSetOutput(next.output);
    dosprogSetInput(next.input);
    return true;
}

void endRedirection() {
    if (redirections.empty()) {
        return;
    }
    OpenRedirection ended = redirections.back();
    redirections.pop_back();
    const OpenRedirection outer = redirections.empty() ? OpenRedirection{} : redirections.back();
    dosprogSetOutput(outer.output);
    dosprogSetInput(outer.input);
    if (ended.ownsOutput) {
        fileClose(ended.output);
    }
    if (ended.ownsInput) {
        fileClose(ended.input);
    }
}

bool childDescriptors(ChildDescriptors* descriptors) {
    *descriptors = ChildDescriptors{};
    if (redirections.empty()) {
        return true;
    }
    const OpenRedirection& current = redirections.back();
    bool reached = true;
    if (current.output) {
        fileFlush(current.output); // the program's output comes after what is written
        reached = hostDescriptor(current.outputName, O_WRONLY | O_APPEND, &descriptors->output);
    }
    if (reached && current.input) {
        reached = hostDescriptor(current.inputName, O_RDONLY, &descriptors->input);
    }
    if (!reached) {
        closeChildDescriptors(*descriptors);
        *descriptors = ChildDescriptors{};
    }
    return reached;
}

void closeChildDescriptors(const ChildDescriptors& descriptors) {
    if (descriptors.output >= 0) {
        close(descriptors.output);
    }
    if (descriptors.input >= 0) {
        close(descriptors.input);
    }
}
