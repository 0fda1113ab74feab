// COMMAND.COM's batch files: their lines, %0-%9 and %VAR%, GOTO and labels, SHIFT, CALL, and
// a batch named by another taking its place.
#include <string>
#include <utility>
#include <vector>

#include "batch_file.h"
#include "command.h"
#include "dos/dos.h"
#include "dos/file.h"
#include "dosprog.h"

namespace {

// Batch files CALL can nest: beyond this a batch calling itself would exhaust the stack.
constexpr size_t MOST_NESTED_BATCHES = 32;
constexpr size_t LABEL_LENGTH = 8; // DOS compares labels in their first 8 characters
constexpr long FILE_ENDED = -1;    // Batch::next after the last line or a Ctrl-Z

// One running batch file; a CALL puts another above it. As in DOS, the file is opened again
// for each line, so a batch file changed while it runs goes on with what it holds now, and
// one of any size takes no more memory than its longest line.
struct Batch {
    std::string path;                   // its DOS path
    long next = 0;                      // where its next line begins, or FILE_ENDED
    std::vector<std::string> arguments; // %0 (its name as given), %1...; SHIFT drops the first
    bool callerEcho = true;             // ECHO as its caller had it, given back at its end
};
std::vector<Batch> batches; // the running batch files, the innermost last

// A batch file named by a line of a running batch: as in DOS it takes that batch's place
// instead of running inside it, so a batch that names itself loops instead of nesting
// without end.
struct ChainedBatch {
    bool named = false;    // a line named one
    std::string path;      // its DOS path
    std::string arguments; // its arguments
};
ChainedBatch chainedBatch;
bool jumped = false; // a GOTO of the current line moved its batch

// The batch's next line, moving on past it; false at its end, or (with a message) when the
// file is gone.
bool nextBatchLine(Batch* batch, std::string* line) {
    if (batch->next == FILE_ENDED) {
        return false;
    }
    File* file = fileOpen(batch->path.c_str(), "rb");
    if (!file) {
        outLine("Batch file missing");
        batch->next = FILE_ENDED;
        return false;
    }
    bool ended = false;
    bool read =
        fileSeek(file, batch->next, FILE_SEEK_SET) == 0 && readBatchLine(file, line, &ended);
    batch->next = ended || !read ? FILE_ENDED : fileTell(file);
    fileClose(file);
    return read;
}

// A DOS path that still names the same file after a CD or a drive change: "GO.BAT" in
// C:\DIR gives "C:\DIR\GO.BAT".
std::string lastingPath(const std::string& path) {
    bool hasDrive = path.size() >= 2 && path[1] == ':';
    std::string rest = hasDrive ? path.substr(2) : path;
    if (!rest.empty() && rest[0] == '\\') {
        return hasDrive ? path : currentDirectory().substr(0, 2) + path;
    }
    char drive = hasDrive ? upper(path.substr(0, 1))[0] : currentDirectory()[0];
    char directory[64] = {};
    if (dosGetCurrentDirectory(static_cast<uint8_t>(drive - 'A' + 1), directory) != DOS_OK) {
        return path;
    }
    return joinPath(std::string(1, drive) + ":\\" + directory, rest);
}

// A batch file about to run, with its arguments; false (with a message) when it cannot be
// read.
bool loadBatch(const std::string& path, const std::string& arguments, Batch* batch) {
    DosError error = DOS_OK;
    File* file = fileOpen(path.c_str(), "rb", &error);
    if (!file) {
        outLine(dosErrorText(error) + " - " + path);
        return false;
    }
    fileClose(file);
    batch->path = lastingPath(path);
    batch->arguments = words(arguments);
    batch->arguments.insert(batch->arguments.begin(), path);
    return true;
}

// %0-%9 as the batch's arguments, %NAME% as the environment's NAME (nothing when it is not
// set), %% as one %. A % that closes nothing is dropped, as DOS does.
std::string expand(const std::string& text, const std::vector<std::string>& arguments) {
    std::string expanded;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            expanded += text[i];
            continue;
        }
        if (i + 1 >= text.size()) {
            break;
        }
        char next = text[i + 1];
        if (next == '%') {
            expanded += '%';
            ++i;
        } else if (next >= '0' && next <= '9') {
            size_t index = static_cast<size_t>(next - '0');
            if (index < arguments.size()) {
                expanded += arguments[index];
            }
            ++i;
        } else if (size_t close = text.find('%', i + 1); close != std::string::npos) {
            const char* value = dosGetEnv(upper(text.substr(i + 1, close - i - 1)).c_str());
            expanded += value ? value : "";
            i = close;
        }
    }
    return expanded;
}

// The label a line defines (":LOOP" defines "LOOP"), or "" when it defines none.
std::string labelOf(const std::string& line) {
    std::string text = trim(line);
    if (text.empty() || text[0] != ':') {
        return "";
    }
    std::vector<std::string> parts = words(text.substr(1));
    return parts.empty() ? "" : upper(parts[0]).substr(0, LABEL_LENGTH);
}

// One line of the innermost batch: expanded, shown while ECHO is on (not with "@"), run.
int runBatchLine(const std::string& text, bool* ran) {
    std::string line = trim(expand(text, batches.back().arguments));
    *ran = !line.empty() && line[0] != ':';
    if (!*ran) {
        return 0;
    }
    bool quiet = line[0] == '@';
    if (quiet) {
        line = trim(line.substr(line.find_first_not_of("@")));
    }
    if (echoOn && !quiet) {
        outLine(currentDirectory() + ">" + line);
    }
    return runLine(line);
}

} // namespace

size_t batchLevel() {
    return batches.size();
}

bool batchLineBroken() {
    return exitAsked || chainedBatch.named || jumped || batchBreakEnds();
}

int runBatch(const std::string& path, const std::string& arguments, bool called) {
    if (!batches.empty() && !called) {
        chainedBatch = ChainedBatch{true, path, arguments};
        return 0;
    }
    if (batches.size() >= MOST_NESTED_BATCHES) {
        outLine("Batch files nested too deeply - " + upper(path));
        return 1;
    }
    Batch batch;
    if (!loadBatch(path, arguments, &batch)) {
        return 1;
    }
    batch.callerEcho = echoOn;
    if (batches.empty()) {
        batchBreakBegin();
    }
    batches.push_back(std::move(batch));
    // The batch's lines run at this level; a CALL on one of them runs deeper ones to their
    // end before the line is done.
    const size_t level = batches.size();
    int result = 0;
    std::string text;
    while (!exitAsked && !batchBreakEnds() && nextBatchLine(&batches[level - 1], &text)) {
        jumped = false;
        bool ran = false;
        int lineResult = runBatchLine(text, &ran);
        result = ran ? lineResult : result;
        if (chainedBatch.named) {
            ChainedBatch next = chainedBatch;
            chainedBatch = ChainedBatch{};
            Batch replacement;
            if (!loadBatch(next.path, next.arguments, &replacement)) {
                result = 1;
                break;
            }
            replacement.callerEcho = batches[level - 1].callerEcho;
            batches[level - 1] = std::move(replacement);
        }
    }
    echoOn = batches[level - 1].callerEcho;
    batches.resize(level - 1);
    if (batches.empty()) {
        batchBreakEnd();
    }
    chainedBatch = ChainedBatch{};
    jumped = false;
    return result;
}

int commandGoto(const std::string& arguments) {
    if (batches.empty()) {
        return 0; // at the prompt there is nothing to go to
    }
    std::vector<std::string> parts = words(arguments);
    std::string wanted = parts.empty() ? "" : parts[0];
    size_t start = wanted.find_first_not_of(':'); // "GOTO :END" goes to END too
    wanted = start == std::string::npos ? "" : upper(wanted.substr(start)).substr(0, LABEL_LENGTH);
    // From the top of the file, as DOS looks for a label.
    Batch& current = batches.back();
    jumped = true;
    File* file = fileOpen(current.path.c_str(), "rb");
    if (!file) {
        outLine("Batch file missing");
        current.next = FILE_ENDED;
        return 1;
    }
    std::string line;
    bool ended = false;
    bool found = false;
    while (!found && !wanted.empty() && readBatchLine(file, &line, &ended)) {
        found = labelOf(line) == wanted;
    }
    current.next = found && !ended ? fileTell(file) : FILE_ENDED;
    fileClose(file);
    if (found) {
        return 0;
    }
    // As in DOS, the batch file ends here.
    outLine("Label not found");
    return 1;
}

int commandShift() {
    if (!batches.empty() && !batches.back().arguments.empty()) {
        batches.back().arguments.erase(batches.back().arguments.begin());
    }
    return 0;
}

int commandCall(const std::string& arguments) {
    CommandLine command = splitCommand(arguments);
    if (command.name.empty()) {
        return 0;
    }
    return runExternal(command.name, command.rest, true);
}
