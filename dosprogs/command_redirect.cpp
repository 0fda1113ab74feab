// COMMAND.COM's redirections: "> FILE", ">> FILE" and "< FILE" put a DOS file (or NUL) in
// the place of the terminal for one command, its own output and a program's alike.
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "command.h"
#include "dos/file.h"
#include "dosprog.h"
#include "exec/exec.h"

namespace {

// One command's redirections in force; an inner command's come on top of an outer one's.
struct OpenRedirection {
    std::string outputName;  // DOS name of the output, or "" for the terminal
    File* output = nullptr;  // its stream
    bool ownsOutput = false; // opened for this command (closed when it ends)
    std::string inputName;   // DOS name of the input, or "" for the terminal
    File* input = nullptr;   // its stream
    bool ownsInput = false;  // opened for this command
    std::string outputHost;  // host path of a pipe's file the output goes to, or ""
    std::string inputHost;   // host path of a pipe's file the input comes from, or ""
};

std::vector<OpenRedirection> redirections;

// What a redirection of the output puts in place of the outer one's: a DOS file.
void takeOutput(OpenRedirection* next, const std::string& name, File* file) {
    next->output = file;
    next->outputName = name;
    next->outputHost.clear();
    next->ownsOutput = file != nullptr;
}

void takeInput(OpenRedirection* next, const std::string& name, File* file) {
    next->input = file;
    next->inputName = name;
    next->inputHost.clear();
    next->ownsInput = file != nullptr;
}

// The redirections of the innermost command, in place of the terminal.
void enter(const OpenRedirection& next) {
    redirections.push_back(next);
    dosprogSetOutput(next.output);
    dosprogSetInput(next.input);
}

OpenRedirection outerRedirection() {
    OpenRedirection next;
    if (!redirections.empty()) {
        next = redirections.back();
        next.ownsOutput = false;
        next.ownsInput = false;
    }
    return next;
}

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
// (CON), or on the pipe's file `host`; false when the host cannot reach it.
bool hostDescriptor(const std::string& name, const std::string& host, int flags, int* descriptor) {
    *descriptor = -1;
    if (!host.empty()) {
        *descriptor = open(host.c_str(), flags | O_CLOEXEC | O_NOCTTY);
        return *descriptor >= 0;
    }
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
    OpenRedirection next = outerRedirection();
    // CON is the terminal itself.
    if (namesDevice(redirection.input, "CON")) {
        takeInput(&next, "", nullptr);
    } else if (!redirection.input.empty()) {
        std::string name = namesDevice(redirection.input, "NUL") ? "NUL" : redirection.input;
        File* input = fileOpen(name.c_str(), "rb");
        if (!input) {
            outLine("File not found - " + upper(redirection.input));
            return false;
        }
        takeInput(&next, redirection.input, input);
    }
    if (namesDevice(redirection.output, "CON")) {
        takeOutput(&next, "", nullptr);
    } else if (!redirection.output.empty()) {
        // "NUL:" is NUL, as DOS writes devices too.
        std::string name = namesDevice(redirection.output, "NUL") ? "NUL" : redirection.output;
        File* output = fileOpen(name.c_str(), redirection.append ? "ab" : "wb");
        if (!output) {
            if (next.ownsInput) {
                fileClose(next.input);
            }
            outLine("File creation error - " + upper(redirection.output));
            return false;
        }
        takeOutput(&next, redirection.output, output);
    }
    enter(next);
    return true;
}

bool beginPipeStage(const std::string& inputHost, const std::string& outputHost) {
    OpenRedirection next = outerRedirection();
    if (!inputHost.empty()) {
        File* input = fileFromDescriptor(open(inputHost.c_str(), O_RDONLY | O_CLOEXEC), "rb");
        if (!input) {
            return false;
        }
        takeInput(&next, "", input);
        next.inputHost = inputHost;
    }
    if (!outputHost.empty()) {
        File* output =
            fileFromDescriptor(open(outputHost.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC), "wb");
        if (!output) {
            if (next.ownsInput) {
                fileClose(next.input);
            }
            return false;
        }
        takeOutput(&next, "", output);
        next.outputHost = outputHost;
    }
    enter(next);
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
        reached = hostDescriptor(current.outputName, current.outputHost, O_WRONLY | O_APPEND,
                                 &descriptors->output);
    }
    if (reached && current.input) {
        // The program reads on from where the interpreter's own reading left the file.
        reached =
            hostDescriptor(current.inputName, current.inputHost, O_RDONLY, &descriptors->input);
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
