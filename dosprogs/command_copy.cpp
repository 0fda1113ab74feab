// COMMAND.COM's COPY: one file or a wildcard's files to a file or folder, files joined into
// one ("A+B C", "*.TXT ALL.TXT"), and what is typed (COPY CON FILE) up to a Ctrl+Z.
#include <string>
#include <vector>

#include "command.h"
#include "dos/dos.h"
#include "dos/file.h"
#include "dosprog.h"

namespace {

constexpr char CTRL_Z = 0x1A; // the end of a DOS text

struct CopyRequest {
    std::vector<std::string> sources; // each a name or a wildcard; several are joined
    bool joined = false;              // a "+" joined them
    std::string target;               // "" when not given
    bool binary = false;              // /B: whole files; otherwise text up to a Ctrl+Z
};

// The words of a COPY line with "+" as a word of its own; the switches go to *request.
bool parseCopy(const std::string& arguments, CopyRequest* request) {
    std::string spaced;
    for (char c : arguments) {
        spaced += c == '+' ? std::string(" + ") : std::string(1, c);
    }
    std::vector<std::string> parts;
    for (const std::string& word : words(spaced)) {
        std::string option = upper(word);
        if (option == "/B" || option == "/A") {
            request->binary = option == "/B";
        } else if (option == "/V" || option == "/Y" || option == "/-Y") {
            continue; // verifying and asking before overwriting change nothing here
        } else if (!option.empty() && option[0] == '/') {
            outLine("Invalid switch - " + word);
            return false;
        } else {
            parts.push_back(word);
        }
    }
    bool afterPlus = true;
    for (const std::string& part : parts) {
        if (part == "+") {
            request->joined = true;
            afterPlus = true;
        } else if (afterPlus) {
            request->sources.push_back(part);
            afterPlus = false;
        } else if (request->target.empty()) {
            request->target = part;
        } else {
            outLine("Too many parameters - " + part);
            return false;
        }
    }
    if (request->sources.empty()) {
        outLine("Required parameter missing");
        return false;
    }
    return true;
}

// The bytes of one source as a join takes them: up to a Ctrl+Z unless binary.
DosError readSource(const std::string& path, bool binary, std::string* bytes) {
    DosError error = DOS_OK;
    File* file = fileOpen(path.c_str(), "rb", &error);
    if (!file) {
        return error;
    }
    for (int c = fileGetc(file); c != FILE_EOF && (binary || c != CTRL_Z); c = fileGetc(file)) {
        *bytes += static_cast<char>(c);
    }
    fileClose(file);
    return DOS_OK;
}

int copiedLine(unsigned copied) {
    outLine("        " + std::to_string(copied) + " file(s) copied");
    return copied > 0 ? 0 : 1;
}

// COPY CON FILE: the lines typed up to a Ctrl+Z (or the end of the input).
int copyFromConsole(const std::string& target) {
    std::string text;
    std::string line;
    bool ended = false;
    while (!ended && readLine(&line)) {
        size_t end = line.find(CTRL_Z);
        ended = end != std::string::npos;
        text += ended ? line.substr(0, end) : line + "\n";
    }
    uint16_t error = writeWholeFile(target, text);
    if (error != DOS_OK) {
        outLine(dosErrorText(error) + " - " + upper(target));
        return copiedLine(0);
    }
    return copiedLine(1);
}

// Several files into one, in the order given, each wildcard's files in the folder's order.
int joinFiles(const CopyRequest& request) {
    std::vector<std::string> paths;
    for (const std::string& source : request.sources) {
        std::vector<FoundEntry> entries = findEntries(source, 0);
        if (entries.empty()) {
            outLine("File not found - " + upper(source));
            continue;
        }
        for (const FoundEntry& entry : entries) {
            paths.push_back(joinPath(folderOf(source), entry.name));
        }
    }
    if (paths.empty()) {
        return copiedLine(0);
    }
    // Without a destination the first file is added to; a folder takes the first one's name.
    std::string target = request.target.empty() ? paths[0] : request.target;
    if (isDirectory(target) || target.back() == '\\' || target.back() == ':') {
        size_t slash = paths[0].find_last_of("\\:");
        target =
            joinPath(target, slash == std::string::npos ? paths[0] : paths[0].substr(slash + 1));
    }
    std::string bytes;
    unsigned joined = 0;
    for (size_t i = 0; i < paths.size(); ++i) {
        if (dosSameFile(paths[i].c_str(), target.c_str())) {
            if (i == 0) {
                // The destination is the first file: the others are added to it.
                // The destination: found by dosSameFile, so it is there to read.
                (void)readSource(paths[i], request.binary, &bytes);
                outLine(upper(paths[i]));
                ++joined;
            } else {
                outLine("Content of destination lost before copy");
            }
            continue;
        }
        if (const DosError error = readSource(paths[i], request.binary, &bytes); error != DOS_OK) {
            outLine(dosErrorText(error) + " - " + upper(paths[i]));
            continue;
        }
        outLine(upper(paths[i]));
        ++joined;
    }
    // A text ends with its Ctrl+Z, as DOS writes a joined text.
    if (!request.binary) {
        bytes += CTRL_Z;
    }
    uint16_t error =
        joined == 0 ? uint16_t{DOS_FILE_NOT_FOUND} : writeWholeFile(target, bytes, "wb");
    if (error != DOS_OK) {
        if (joined > 0) {
            outLine(dosErrorText(error) + " - " + upper(target));
        }
        return copiedLine(0);
    }
    return copiedLine(1);
}

} // namespace

int commandCopy(const std::string& arguments) {
    CopyRequest request;
    if (!parseCopy(arguments, &request)) {
        return 1;
    }
    std::string source = request.sources[0];
    std::string target = request.target;
    if (!request.joined && namesDevice(source, "CON")) {
        if (target.empty()) {
            outLine("File cannot be copied onto itself");
            return copiedLine(0);
        }
        return copyFromConsole(target);
    }
    if (!request.joined && isDirectory(source)) {
        source = joinPath(source, "*.*");
    }
    bool intoFolder =
        target.empty() || isDirectory(target) || target.back() == '\\' || target.back() == ':';
    bool wildcard = source.find_first_of("*?") != std::string::npos;
    if (request.joined ||
        (wildcard && !intoFolder && target.find_first_of("*?") == std::string::npos)) {
        return joinFiles(request);
    }
    std::vector<FoundEntry> entries = findEntries(source, 0);
    if (entries.empty()) {
        outLine("File not found - " + source);
        return copiedLine(0);
    }
    unsigned copied = 0;
    for (const FoundEntry& entry : entries) {
        std::string from = joinPath(folderOf(source), entry.name);
        std::string to = intoFolder ? joinPath(target, entry.name) : target;
        if (dosSameFile(from.c_str(), to.c_str())) {
            outLine("File cannot be copied onto itself");
            continue;
        }
        uint16_t error = copyFile(from, to);
        if (error != DOS_OK) {
            outLine(dosErrorText(error) + " - " + from);
            continue;
        }
        outLine(upper(from));
        ++copied;
    }
    copiedLine(copied);
    return copied == entries.size() ? 0 : 1;
}
