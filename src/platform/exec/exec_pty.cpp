// Host programs on a drive run as host processes whose terminal is an 80 x 25
// pseudo-terminal. libvterm's state layer interprets their output into a screen of text cells
// kept here (a scroll turns rows over instead of moving them), whose changed rows go to the
// text screen after each read; the keyboard queue is turned into terminal input until they end.
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vterm.h>

#include "dos/dos.h"
#include "exec/exec.h"
#include "exec/exec_confine.h"
#include "exec/exec_sandbox.h"
#include "pc/frontend.h"
#include "pc/machine.h"
#include "vga/video.h"

namespace {

constexpr size_t FEED_CHUNK = 4096; // bytes handed to libvterm at a time

// One cell as the text screen has it.
struct TextCell {
    uint8_t character = ' ';
    uint8_t attribute = 0x07;
};

// The pen libvterm draws with, and what it gives a cell.
struct Pen {
    VTermColor fg{};          // foreground as libvterm has it
    VTermColor bg{};          // background as libvterm has it
    bool bold = false;        // drawn bright
    bool reverse = false;     // foreground and background swapped
    uint8_t attribute = 0x07; // of a character drawn, and of a cell erased
};

struct Terminal {
    VTerm* vt = nullptr;         // the emulator
    VTermState* state = nullptr; // its state layer, which calls back with what to draw
    int master = -1;             // our side of the pseudo-terminal
    VTermPos cursor{0, 0};       // where the terminal's cursor is
    bool cursorVisible = true;   // the program has not hidden the cursor
    Pen pen;                     // the current pen
    // The primary and the alternate screen, by stored row; rowAt gives the stored row of each
    // screen row, so that a scroll of whole rows only turns the order over.
    TextCell cells[2][TEXT_ROWS][TEXT_COLUMNS];
    int rowAt[2][TEXT_ROWS] = {};
    int shown = 0;              // 1 while the alternate screen is shown
    bool dirty[TEXT_ROWS] = {}; // screen rows not yet copied to the text screen
};

TextCell* rowOf(Terminal& terminal, int row) {
    return terminal.cells[terminal.shown][terminal.rowAt[terminal.shown][row]];
}

// ANSI colour numbers count red, green, blue from bit 0; the adapter counts blue first.
uint8_t ansiToCga(uint8_t index) {
    return static_cast<uint8_t>((index & 0x0A) | ((index & 1) << 2) | ((index & 4) >> 2));
}

// The nearest of the 16 text colours to an RGB value.
uint8_t nearestCga(uint8_t red, uint8_t green, uint8_t blue) {
    static const uint8_t palette[16][3] = {
        {0, 0, 0},     {0, 0, 170},    {0, 170, 0},    {0, 170, 170},
        {170, 0, 0},   {170, 0, 170},  {170, 85, 0},   {170, 170, 170},
        {85, 85, 85},  {85, 85, 255},  {85, 255, 85},  {85, 255, 255},
        {255, 85, 85}, {255, 85, 255}, {255, 255, 85}, {255, 255, 255},
    };
    uint8_t best = 0;
    long bestDistance = -1;
    for (uint8_t i = 0; i < 16; ++i) {
        long dr = long(red) - palette[i][0];
        long dg = long(green) - palette[i][1];
        long db = long(blue) - palette[i][2];
        long distance = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

uint8_t colourOf(const Terminal& terminal, VTermColor colour, uint8_t fallback) {
    if ((VTERM_COLOR_IS_DEFAULT_FG(&colour) && fallback == 7) ||
        (VTERM_COLOR_IS_DEFAULT_BG(&colour) && fallback == 0)) {
        return fallback;
    }
    if (VTERM_COLOR_IS_INDEXED(&colour) && colour.indexed.idx < 16) {
        return ansiToCga(colour.indexed.idx);
    }
    vterm_state_convert_color_to_rgb(terminal.state, &colour);
    return nearestCga(colour.rgb.red, colour.rgb.green, colour.rgb.blue);
}

uint8_t attributeOf(const Terminal& terminal, bool bold, bool reverse) {
    uint8_t foreground = colourOf(terminal, terminal.pen.fg, 7);
    uint8_t background = colourOf(terminal, terminal.pen.bg, 0);
    if (bold) {
        foreground |= 8;
    }
    if (reverse) {
        uint8_t swap = foreground;
        foreground = background;
        background = swap;
    }
    return static_cast<uint8_t>((background << 4) | (foreground & 0x0F));
}

bool inside(int row, int column) {
    return row >= 0 && row < TEXT_ROWS && column >= 0 && column < TEXT_COLUMNS;
}

void eraseCells(Terminal& terminal, VTermRect rect) {
    const int startColumn = rect.start_col < 0 ? 0 : rect.start_col;
    const int endColumn = rect.end_col > TEXT_COLUMNS ? TEXT_COLUMNS : rect.end_col;
    const TextCell blank{' ', terminal.pen.attribute};
    for (int row = rect.start_row < 0 ? 0 : rect.start_row; row < rect.end_row && row < TEXT_ROWS;
         ++row) {
        TextCell* cells = rowOf(terminal, row);
        for (int column = startColumn; column < endColumn; ++column) {
            cells[column] = blank;
        }
        terminal.dirty[row] = terminal.dirty[row] || startColumn < endColumn;
    }
}

int onPutGlyph(VTermGlyphInfo* info, VTermPos pos, void* user) {
    auto* terminal = static_cast<Terminal*>(user);
    if (!inside(pos.row, pos.col)) {
        return 1;
    }
    TextCell* row = rowOf(*terminal, pos.row);
    const uint32_t first = info->chars[0];
    const uint8_t character = first >= 0x20 && first < 0x7F ? static_cast<uint8_t>(first)
                              : first                       ? unicodeToCp437(first)
                                                            : uint8_t(' ');
    row[pos.col] = TextCell{character, terminal->pen.attribute};
    // The right half of a double-width character carries no character of its own.
    for (int column = pos.col + 1; column < pos.col + info->width && column < TEXT_COLUMNS;
         ++column) {
        row[column].character = ' ';
    }
    terminal->dirty[pos.row] = true;
    return 1;
}

int onMoveRect(VTermRect dest, VTermRect src, void* user) {
    auto* terminal = static_cast<Terminal*>(user);
    const int rows = src.end_row - src.start_row;
    const int columns = src.end_col - src.start_col;
    const bool forwards = dest.start_row < src.start_row ||
                          (dest.start_row == src.start_row && dest.start_col <= src.start_col);
    for (int i = 0; i < rows; ++i) {
        const int row = forwards ? i : rows - 1 - i;
        for (int j = 0; j < columns; ++j) {
            const int column = forwards ? j : columns - 1 - j;
            const int toRow = dest.start_row + row;
            const int toColumn = dest.start_col + column;
            if (inside(src.start_row + row, src.start_col + column) && inside(toRow, toColumn)) {
                rowOf(*terminal, toRow)[toColumn] =
                    rowOf(*terminal, src.start_row + row)[src.start_col + column];
                terminal->dirty[toRow] = true;
            }
        }
    }
    return 1;
}

// A scroll of whole rows turns the rows over and erases those that came in; any other scroll
// is left to libvterm, which moves and erases the cells.
int onScrollRect(VTermRect rect, int downward, int rightward, void* user) {
    auto* terminal = static_cast<Terminal*>(user);
    if (rightward != 0 || rect.start_col != 0 || rect.end_col != TEXT_COLUMNS ||
        rect.start_row < 0 || rect.end_row > TEXT_ROWS || rect.start_row >= rect.end_row) {
        return 0;
    }
    const int rows = rect.end_row - rect.start_row;
    const int by = downward > rows ? rows : (downward < -rows ? -rows : downward);
    int* order = terminal->rowAt[terminal->shown] + rect.start_row;
    int turned[TEXT_ROWS];
    for (int i = 0; i < rows; ++i) {
        turned[i] = order[((i + by) % rows + rows) % rows];
    }
    memcpy(order, turned, sizeof(int) * size_t(rows));
    for (int i = rect.start_row; i < rect.end_row; ++i) {
        terminal->dirty[i] = true;
    }
    VTermRect gone = rect;
    if (by > 0) {
        gone.start_row = rect.end_row - by;
    } else {
        gone.end_row = rect.start_row - by;
    }
    eraseCells(*terminal, gone);
    return 1;
}

int onErase(VTermRect rect, int, void* user) {
    eraseCells(*static_cast<Terminal*>(user), rect);
    return 1;
}

int onSetPenAttr(VTermAttr attr, VTermValue* value, void* user) {
    auto* terminal = static_cast<Terminal*>(user);
    Pen& pen = terminal->pen;
    switch (attr) {
    case VTERM_ATTR_BOLD:
        pen.bold = value->boolean != 0;
        break;
    case VTERM_ATTR_REVERSE:
        pen.reverse = value->boolean != 0;
        break;
    case VTERM_ATTR_FOREGROUND:
        pen.fg = value->color;
        break;
    case VTERM_ATTR_BACKGROUND:
        pen.bg = value->color;
        break;
    default:
        return 1;
    }
    pen.attribute = attributeOf(*terminal, pen.bold, pen.reverse);
    return 1;
}

// The rows that changed, into the text screen.
void showChanges(Terminal& terminal) {
    for (int row = 0; row < TEXT_ROWS; ++row) {
        if (!terminal.dirty[row]) {
            continue;
        }
        const TextCell* cells = rowOf(terminal, row);
        for (int column = 0; column < TEXT_COLUMNS; ++column) {
            textPutCell(row, column, cells[column].character, cells[column].attribute);
        }
        terminal.dirty[row] = false;
    }
}

// The text screen's cursor follows the terminal's; a hidden one is put below the last row,
// where the adapter never draws it.
void showCursor(const Terminal& terminal) {
    VTermPos pos = terminal.cursor;
    if (!terminal.cursorVisible) {
        textSetCursor(TEXT_ROWS, 0);
    } else if (pos.row >= 0 && pos.row < TEXT_ROWS && pos.col >= 0 && pos.col < TEXT_COLUMNS) {
        textSetCursor(pos.row, pos.col);
    }
}

int onMoveCursor(VTermPos pos, VTermPos, int visible, void* user) {
    auto* terminal = static_cast<Terminal*>(user);
    terminal->cursor = pos;
    terminal->cursorVisible = visible != 0;
    showCursor(*terminal);
    return 1;
}

int onTermProp(VTermProp prop, VTermValue* value, void* user) {
    auto* terminal = static_cast<Terminal*>(user);
    if (prop == VTERM_PROP_CURSORVISIBLE) {
        terminal->cursorVisible = value->boolean != 0;
        showCursor(*terminal);
    } else if (prop == VTERM_PROP_ALTSCREEN) {
        // The alternate screen starts empty; the primary one comes back as it was.
        const int shown = value->boolean ? 1 : 0;
        if (shown != terminal->shown) {
            terminal->shown = shown;
            if (shown) {
                eraseCells(*terminal, VTermRect{0, TEXT_ROWS, 0, TEXT_COLUMNS});
            }
            for (bool& row : terminal->dirty) {
                row = true;
            }
        }
    }
    return 1;
}

// The terminal's answers (cursor reports, key sequences) go to the program.
void onOutput(const char* bytes, size_t length, void* user) {
    auto* terminal = static_cast<Terminal*>(user);
    execNoteTyped();
    while (length > 0 && terminal->master >= 0) {
        ssize_t written = write(terminal->master, bytes, length);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            break;
        }
        bytes += written;
        length -= static_cast<size_t>(written);
    }
}

// The bytes to libvterm; the text screen follows after the read (showChanges), once for all
// that it brought.
void feed(Terminal& terminal, const char* bytes, size_t length) {
    while (length > 0) {
        size_t chunk = length < FEED_CHUNK ? length : FEED_CHUNK;
        vterm_input_write(terminal.vt, bytes, chunk);
        bytes += chunk;
        length -= chunk;
    }
}

// The text screen as it is, as terminal output: the terminal's starting picture, so that what
// the program prints joins what was there and scrolls with it.
std::string textScreenPicture() {
    std::string picture = "\x1b[H";
    for (int row = 0; row < TEXT_ROWS; ++row) {
        int last = TEXT_COLUMNS - 1;
        while (last >= 0 && textCharAt(row, last) == ' ' && textAttributeAt(row, last) == 0x07) {
            --last;
        }
        if (row == TEXT_ROWS - 1 && last == TEXT_COLUMNS - 1) {
            --last; // writing the very last cell would leave the terminal about to scroll
        }
        if (last < 0) {
            continue;
        }
        picture += "\x1b[" + std::to_string(row + 1) + ";1H";
        int current = -1;
        for (int column = 0; column <= last; ++column) {
            uint8_t attribute = textAttributeAt(row, column);
            if (attribute != current) {
                current = attribute;
                uint8_t fg = ansiToCga(attribute & 0x07);
                uint8_t bg = ansiToCga((attribute >> 4) & 0x07);
                picture += "\x1b[0;3" + std::to_string(fg) + ";" +
                           ((attribute & 0x80) ? "10" : "4") + std::to_string(bg) +
                           ((attribute & 0x08) ? ";1m" : "m");
            }
            uint8_t character = textCharAt(row, column);
            picture +=
                cp437ToUtf8(std::string(1, static_cast<char>(character < 0x20 ? ' ' : character)));
        }
    }
    int cursorRow = 0;
    int cursorColumn = 0;
    textGetCursor(&cursorRow, &cursorColumn);
    picture += "\x1b[0m\x1b[" + std::to_string(cursorRow + 1) + ";" +
               std::to_string(cursorColumn + 1) + "H";
    return picture;
}

// A key of the keyboard queue (0 and a scan code for extended keys) as terminal input.
void sendKey(Terminal& terminal, uint8_t code, uint8_t scan) {
    VTerm* vt = terminal.vt;
    if (code != 0) {
        switch (code) {
        case 13:
            vterm_keyboard_key(vt, VTERM_KEY_ENTER, VTERM_MOD_NONE);
            return;
        case 8:
            vterm_keyboard_key(vt, VTERM_KEY_BACKSPACE, VTERM_MOD_NONE);
            return;
        case 9:
            vterm_keyboard_key(vt, VTERM_KEY_TAB, VTERM_MOD_NONE);
            return;
        case 27:
            vterm_keyboard_key(vt, VTERM_KEY_ESCAPE, VTERM_MOD_NONE);
            return;
        default:
            vterm_keyboard_unichar(vt, cp437ToUnicode(code), VTERM_MOD_NONE);
            return;
        }
    }
    struct ExtendedKey {
        uint8_t scan;      // BIOS scan code
        VTermKey key;      // terminal key
        VTermModifier mod; // with this modifier
    };
    static const ExtendedKey keys[] = {
        {72, VTERM_KEY_UP, VTERM_MOD_NONE},     {80, VTERM_KEY_DOWN, VTERM_MOD_NONE},
        {75, VTERM_KEY_LEFT, VTERM_MOD_NONE},   {77, VTERM_KEY_RIGHT, VTERM_MOD_NONE},
        {71, VTERM_KEY_HOME, VTERM_MOD_NONE},   {79, VTERM_KEY_END, VTERM_MOD_NONE},
        {73, VTERM_KEY_PAGEUP, VTERM_MOD_NONE}, {81, VTERM_KEY_PAGEDOWN, VTERM_MOD_NONE},
        {82, VTERM_KEY_INS, VTERM_MOD_NONE},    {83, VTERM_KEY_DEL, VTERM_MOD_NONE},
        {15, VTERM_KEY_TAB, VTERM_MOD_SHIFT},   {152, VTERM_KEY_UP, VTERM_MOD_ALT},
        {160, VTERM_KEY_DOWN, VTERM_MOD_ALT},   {155, VTERM_KEY_LEFT, VTERM_MOD_ALT},
        {157, VTERM_KEY_RIGHT, VTERM_MOD_ALT},
    };
    for (const ExtendedKey& k : keys) {
        if (k.scan == scan) {
            vterm_keyboard_key(vt, k.key, k.mod);
            return;
        }
    }
    if (scan >= 59 && scan <= 68) { // F1..F10
        vterm_keyboard_key(vt, static_cast<VTermKey>(VTERM_KEY_FUNCTION(scan - 58)),
                           VTERM_MOD_NONE);
    } else if (scan == 133 || scan == 134) { // F11, F12
        vterm_keyboard_key(vt, static_cast<VTermKey>(VTERM_KEY_FUNCTION(scan - 122)),
                           VTERM_MOD_NONE);
    } else if (scan >= 104 && scan <= 113) { // Alt+F1..F10
        vterm_keyboard_key(vt, static_cast<VTermKey>(VTERM_KEY_FUNCTION(scan - 103)),
                           VTERM_MOD_ALT);
    } else {
        // Alt+letters: the letters of the keyboard rows by scan code.
        static const char row1[] = "qwertyuiop"; // 16..25
        static const char row2[] = "asdfghjkl";  // 30..38
        static const char row3[] = "zxcvbnm";    // 44..50
        char letter = 0;
        if (scan >= 16 && scan <= 25) {
            letter = row1[scan - 16];
        } else if (scan >= 30 && scan <= 38) {
            letter = row2[scan - 30];
        } else if (scan >= 44 && scan <= 50) {
            letter = row3[scan - 44];
        }
        if (letter) {
            vterm_keyboard_unichar(vt, static_cast<uint32_t>(letter), VTERM_MOD_ALT);
        }
    }
}

// While keys are taken for the program, Ctrl-Break and Ctrl+C become the Ctrl+C byte that
// the terminal turns into an interrupt for it.
void breakToProgram(CpuRegisters*) {
    dosPushKey(3);
}

// Takes every key waiting in the keyboard queue to the program. The queue is looked at
// directly: asking DOS whether a key waits would poll the front end for new input, which is
// not the program's to take.
void forwardKeys(Terminal& terminal) {
    if (machineKeyQueueEmpty()) {
        return;
    }
    InterruptVector previous = dosGetVector(INT_BREAK);
    dosSetVector(INT_BREAK, breakToProgram);
    while (!machineKeyQueueEmpty()) {
        uint8_t code = dosReadKey();
        uint8_t scan = code == 0 ? dosReadKey() : 0;
        sendKey(terminal, code, scan);
    }
    dosSetVector(INT_BREAK, previous);
}

// Reads what the program wrote, at most DRAIN_CHUNKS reads at a time so that a program that
// never stops writing still leaves room for its keys and its timeout; false once the
// terminal has closed.
bool drain(Terminal& terminal) {
    constexpr int DRAIN_CHUNKS = 16;
    char buffer[FEED_CHUNK];
    for (int chunk = 0; chunk < DRAIN_CHUNKS;) {
        ssize_t got = read(terminal.master, buffer, sizeof buffer);
        if (got > 0) {
            feed(terminal, buffer, static_cast<size_t>(got));
            ++chunk;
            continue;
        }
        if (got < 0 && errno == EINTR) {
            continue;
        }
        showChanges(terminal);
        return got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
    showChanges(terminal);
    return true;
}

// What the program wrote before it ended may still be on its way through the terminal:
// read until the terminal reports its other side closed, or until it stays quiet for a
// while, and never longer than a few seconds (a program the child left running may keep it
// open, and keep writing).
void drainAfterExit(Terminal& terminal) {
    constexpr int QUIET_MS = 500;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (std::chrono::steady_clock::now() < giveUp) {
        struct pollfd ready {
            terminal.master, POLLIN, 0
        };
        if (poll(&ready, 1, QUIET_MS) <= 0) {
            return;
        }
        if (!drain(terminal)) {
            return;
        }
    }
}

struct ExecStart {
    std::vector<char*> argv; // program, then the tail's words, then null
    std::vector<char*> envp; // NAME=VALUE strings, then null
};

void pollFrontEnd() {
    const FrontEnd* frontEnd = platformFrontEnd();
    if (frontEnd && frontEnd->poll) {
        frontEnd->poll(POLL_CHILD, false);
    }
}

// Why execve failed: the file was found, so a missing file is its interpreter.
DosError errorOfExec(int error) {
    switch (error) {
    case EACCES:
    case EPERM:
        return DOS_ACCESS_DENIED;
    case ENOMEM:
    case E2BIG:
        return DOS_NOT_ENOUGH_MEMORY;
    default:
        return DOS_BAD_FORMAT;
    }
}

// The error the child reports: the folder could not be entered, or execve failed.
using StartError = ExecStartError;

DosError errorOfStart(const StartError& error) {
    return error.chdirError ? DOS_PATH_NOT_FOUND : errorOfExec(error.execError);
}

// Reads the child's report: true when it says the program did not start.
bool startFailed(int fd, StartError* error) {
    ssize_t got;
    do {
        got = read(fd, error, sizeof *error);
    } while (got < 0 && errno == EINTR);
    return got == static_cast<ssize_t>(sizeof *error);
}

// A world of its own for the program, when the machine can make one: the report of a failure
// inside comes on `reportFd` as well, but only once the program has ended (bwrap keeps the
// pipe open while it runs).
bool prepareSandbox(const ExecLaunch& launch, const ExecConfinement& confinement, int reportFd,
                    char** argv, ExecSandbox* sandbox) {
    ExecSandboxStart start;
    start.ruleset = confinement.ruleset;
    start.abi = confinement.abi;
    start.reportFd = reportFd;
    start.programFd = launch.programFd;
    start.directoryFd = launch.directoryFd;
    start.directory = launch.hostDirectory;
    return execSandboxPrepare(execSandboxWorldOfDrives(), start, argv, sandbox);
}

} // namespace

DosError execHostProcess(const ExecLaunch& launch) {
    // 1. Everything the child needs is prepared before fork: it only changes directory and
    //    executes.
    std::vector<std::string> words = execSplitTail(launch.tailText);
    words.insert(words.begin(), launch.hostProgram);
    std::vector<std::string> environment = launch.environ;
    // A channel lets it hand its DOS programs to the shell's window.
    ExecShellChannel channel;
    if (execOpenShellChannel(&channel)) {
        environment.push_back(EXEC_SHELL_CHANNEL_NAME + std::string("=") +
                              std::to_string(channel.childEnd));
    }
    ExecStart start{execPointers(words), execPointers(environment)};
    ExecConfinement confinement = execConfinementPrepare();

    // 2. A pipe closed by a successful exec tells the parent whether the program started.
    int report[2] = {-1, -1};
    if (pipe2(report, O_CLOEXEC) != 0) {
        execCloseShellChannel(&channel);
        execConfinementRelease(&confinement);
        return DOS_NOT_ENOUGH_MEMORY;
    }
    struct winsize size {};
    size.ws_row = TEXT_ROWS;
    size.ws_col = TEXT_COLUMNS;
    ExecSandbox sandbox;
    const bool sandboxed = !confinement.refused && execSandboxAvailable();
    if (sandboxed && !prepareSandbox(launch, confinement, report[1], start.argv.data(), &sandbox)) {
        close(report[0]);
        close(report[1]);
        execConfinementRelease(&confinement);
        return DOS_ACCESS_DENIED;
    }
    int master = -1;
    pid_t pid = forkpty(&master, nullptr, nullptr, &size);
    if (pid < 0) {
        close(report[0]);
        close(report[1]);
        execCloseShellChannel(&channel);
        execConfinementRelease(&confinement);
        execSandboxRelease(&sandbox);
        return DOS_NOT_ENOUGH_MEMORY;
    }
    if (pid == 0) {
        close(report[0]);
        // Ctrl+Z is a key for the program (DOS's end of text), not the terminal's stop.
        struct termios modes {};
        if (tcgetattr(0, &modes) == 0) {
            modes.c_cc[VSUSP] = _POSIX_VDISABLE;
            tcsetattr(0, TCSANOW, &modes);
        }
        execPrepareChild();
        execGiveShellChannel(channel.childEnd);
        StartError error{0, 0};
        bool entered = true;
        if (sandboxed) {
            execSandboxRun(sandbox, start.envp.data());
        } else {
            execRunProgram(launch.programFd, launch.directoryFd, confinement, start.argv.data(),
                           start.envp.data(), &entered);
        }
        (entered ? error.execError : error.chdirError) = errno ? errno : EACCES;
        ssize_t ignored = write(report[1], &error, sizeof error);
        (void)ignored;
        _exit(127);
    }
    execConfinementRelease(&confinement);
    execSandboxRelease(&sandbox);
    close(report[1]);
    if (channel.childEnd >= 0) {
        close(channel.childEnd);
        channel.childEnd = -1;
    }
    StartError startError{0, 0};
    if (!sandboxed && startFailed(report[0], &startError)) {
        close(report[0]);
        execCloseShellChannel(&channel);
        close(master);
        waitpid(pid, nullptr, 0);
        return errorOfStart(startError);
    }
    fcntl(report[0], F_SETFL, fcntl(report[0], F_GETFL) | O_NONBLOCK);
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);

    // 3. The emulator, fixed at the text screen's size, starts from the text screen (read
    //    first: resetting the emulator repaints every cell).
    std::string picture = textScreenPicture();
    Terminal terminal;
    terminal.master = master;
    terminal.vt = vterm_new(TEXT_ROWS, TEXT_COLUMNS);
    vterm_set_utf8(terminal.vt, 1);
    vterm_output_set_callback(terminal.vt, onOutput, &terminal);
    terminal.state = vterm_obtain_state(terminal.vt);
    for (int buffer = 0; buffer < 2; ++buffer) {
        for (int row = 0; row < TEXT_ROWS; ++row) {
            terminal.rowAt[buffer][row] = row;
        }
    }
    static const VTermStateCallbacks callbacks = {
        onPutGlyph,   onMoveCursor, onScrollRect, onMoveRect, onErase, nullptr,
        onSetPenAttr, onTermProp,   nullptr,      nullptr,    nullptr,
    };
    vterm_state_set_callbacks(terminal.state, &callbacks, &terminal);
    vterm_state_reset(terminal.state, 1);
    feed(terminal, picture.data(), picture.size());
    showChanges(terminal);

    // 4. Until the program ends: its output to the screen, keys and script text to it.
    execSetChildRunning(true);
    execWatchTerminal(master);
    using Clock = std::chrono::steady_clock;
    const int timeout = execTimeout();
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(timeout);
    Clock::time_point killAt{};
    bool terminated = false;
    bool open = true;
    for (;;) {
        if (open) {
            struct pollfd ready {
                master, POLLIN, 0
            };
            poll(&ready, 1, 10);
            open = drain(terminal);
        } else {
            usleep(10000);
        }
        if (execChildEnded(pid)) {
            if (open) {
                drainAfterExit(terminal);
            }
            // Nothing of a program outlives it: what it left running in its process group
            // goes too (the group is still reserved by the unreaped child).
            kill(-pid, SIGKILL);
            int status = 0;
            waitpid(pid, &status, 0);
            execSetReturnCode(status);
            break;
        }
        if (channel.shellEnd >= 0 && execServeShellChannel(channel.shellEnd)) {
            // The terminal takes up the text screen the DOS program left, and its cursor.
            std::string picture = "\x1b[2J" + textScreenPicture();
            feed(terminal, picture.data(), picture.size());
            showChanges(terminal);
        }
        forwardKeys(terminal);
        std::string input = execTakeChildInput();
        if (!input.empty()) {
            onOutput(input.data(), input.size(), &terminal);
        }
        pollFrontEnd();
        if (timeout > 0 && !terminated && Clock::now() >= deadline) {
            kill(-pid, SIGHUP);
            kill(pid, SIGTERM);
            terminated = true;
            killAt = Clock::now() + std::chrono::seconds(2);
        } else if (terminated && Clock::now() >= killAt) {
            kill(-pid, SIGKILL);
            kill(pid, SIGKILL);
        }
    }
    execSetChildRunning(false);
    execWatchTerminal(-1);
    execCloseShellChannel(&channel);
    showChanges(terminal);
    VTermPos cursor{};
    vterm_state_get_cursorpos(vterm_obtain_state(terminal.vt), &cursor);
    // What the shell writes next (its "Press any key" line) goes where the program stopped.
    terminal.cursor = cursor;
    terminal.cursorVisible = true;
    showCursor(terminal);
    terminal.master = -1;
    vterm_free(terminal.vt);
    close(master);
    // In its own world the program's start is known to have failed only now.
    const bool failed = startFailed(report[0], &startError);
    close(report[0]);
    return failed ? errorOfStart(startError) : DOS_OK;
}
