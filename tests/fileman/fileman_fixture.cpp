// The file manager test fixture.
#include "fileman_fixture.h"
#include "support/scripted_input.h"
#include "support/shell_reset.h"

#include <cstdio>
#include <sys/stat.h>

#include "app/main_loop.h"
#include "apps/settings.h"
#include "desktop/desktop.h"
#include "dos/dos.h"
#include "exec/exec.h"
#include "fileman/clipboard.h"
#include "fileman/file_manager.h"
#include "gfx/gfx.h"
#include "input/input.h"
#include "launcher/launcher.h"
#include "pc/frontend.h"
#include "pc/heap.h"
#include "pc/machine.h"
#include "pc/mouse.h"
#include "pc/speaker.h"
#include "vga/video.h"
#include "widgets/message_box.h"
#include "widgets/widget.h"
#include "wm/window.h"

namespace {

// A font file whose 222 glyphs are 4-wide records with columns 0 to 2 set: every glyph
// advances 4 pixels, narrow enough for the file manager's plainest geometry.
std::string narrowFont() {
    std::string font;
    // Codes 33 to 254 give the 222 glyphs. Each record is a width byte and 4 x 8 = 32 bits of
    // picture, so 5 bytes; 0xEE is 1110 1110, two rows with the last column left blank as the gap.
    for (int code = 33; code <= 254; code++) {
        font += static_cast<char>(4);
        font += std::string(4, static_cast<char>(0xEE));
    }
    return font;
}

} // namespace

// Brings the shell's global state to a known start. The order matters: the font is written and C:
// mapped with its root as current directory before loadFont asks for a relative name, and the
// video mode is set before the mouse limits are taken from the screen size.
void FileManagerTest::SetUp() {
    resetShellState();
    scriptedInputReset();

    writeFile(drive.onC("FONTS/TEST.FON"), narrowFont());
    ASSERT_TRUE(machineMapDrive('C', drive.driveC, false));
    ASSERT_TRUE(machineSetCurrentDirectory("C:\\"));

    setVideoMode(0x12);
    mouseSetLimits(shell.screen.screenWidth, shell.screen.screenHeight);
    shell.look.fontHeight = 8;
    loadFont("FONTS/TEST.FON", &shell.screen.normalFont);
    ASSERT_NE(shell.screen.normalFont, nullptr);
    // The nine colours all differ, so a pixel's colour tells which part was painted there.
    shell.look.textColor = 1;
    shell.look.windowColor = 7;
    shell.look.fieldColor = 15;
    shell.look.focusedFieldColor = 14;
    shell.look.fieldTextColor = 4;
    shell.look.selectedItemColor = 9;
    shell.look.selectedItemTextColor = 11;
    shell.look.scrollBarColor = 8;
    shell.look.desktopColor = 6;

    mouse = initPointer();
    ASSERT_NE(mouse, nullptr);
    platformSetFrontEnd(scriptedFrontEnd());
}

// The front end is detached first, so no scripted input reaches the resets. The heap goes last,
// after the windows, desktop, input and graphics state that could still refer to it.
void FileManagerTest::TearDown() {
    platformSetFrontEnd(nullptr);
    resetWindows();
    resetDesktop();
    inputReset();
    gfxReset();
    heapReset();
}

void FileManagerTest::put(const std::string& relative, const std::string& contents) {
    // A name ending in a slash asks for an empty folder: "GAMES/" writes GAMES/.keep, which makes
    // the folder, and then removes the file again.
    if (!relative.empty() && relative.back() == '/') {
        writeFile(drive.onC(relative + ".keep"), "");
        std::remove(drive.onC(relative + ".keep").c_str());
        return;
    }
    writeFile(drive.onC(relative), contents);
}

bool FileManagerTest::onC(const std::string& relative) const {
    return fileExists(drive.onC(relative));
}

std::string FileManagerTest::contentsOnC(const std::string& relative) const {
    return readFile(drive.onC(relative));
}

void FileManagerTest::queueKeys(const std::vector<int>& codes) {
    std::vector<InputStep> steps;
    for (int code : codes) {
        // Bit 0x100 marks an extended key and the low byte is its scan code, so 0x150 is fed as
        // extended key 80, the down arrow.
        steps.push_back((code & 0x100) != 0 ? ::ext(code & 0xFF) : ::key(code));
    }
    scriptedInputFeed(steps);
}

void FileManagerTest::queueText(const std::string& text) {
    std::vector<InputStep> steps;
    // Read as unsigned, so a byte such as 0xE9 stays 233 instead of turning negative.
    for (unsigned char c : text) {
        steps.push_back(key(c));
    }
    scriptedInputFeed(steps);
}

bool FileManagerTest::keysConsumed() const {
    return scriptedInputConsumed();
}

Window* FileManagerTest::open() {
    Window* window = createFileManager();
    EXPECT_NE(window, nullptr);
    return window;
}

WindowEvent FileManagerTest::send(Window* window, WindowEvent event) {
    // -1 stands for no key, so the handler has only the event to act on.
    int16_t key = -1;
    return fileManagerHandler(window, event, mouse, &key);
}

void FileManagerTest::pressOn(Window* window, const std::string& dir, const std::string& entry,
                              int16_t key) {
    // The directory comes first because it refills the list, and the entry is looked up in the new
    // rows.
    setDirectory(window, dir);
    selectEntry(window, entry);
    press(window, key);
}

// Pastes with Ctrl+V, code 22. The answers are queued after setDirectory, which feeds and uses
// keys of its own, and before the press, because a box opened by the paste reads them before the
// handler returns.
void FileManagerTest::pasteIn(Window* window, const std::string& dir,
                              const std::vector<int>& boxKeys) {
    setDirectory(window, dir);
    queueKeys(boxKeys);
    press(window, 22);
}

WindowEvent FileManagerTest::press(Window* window, int16_t code) {
    int16_t key = code;
    WindowEvent result = fileManagerHandler(window, noEvent(), mouse, &key);
    EXPECT_EQ(key, -1); // every key is taken
    return result;
}

WindowEvent FileManagerTest::pressExt(Window* window, uint8_t scanCode) {
    // An extended key arrives in two parts: the handler is given 0 and fetches the scan code from
    // the keyboard itself.
    machineKeyPress(scanCode); // what the main loop pushed back for the handler
    return press(window, 0);
}

WindowEvent FileManagerTest::idle(Window* window) {
    // Passes a null key pointer, unlike send, which points to a key of -1.
    return fileManagerHandler(window, noEvent(), mouse, nullptr);
}

std::vector<std::string> FileManagerTest::rows(const Window* window) {
    const Widget* list = window->widgets[FM_LIST];
    std::vector<std::string> result;
    for (uint16_t i = 0; i < list->count; i++) {
        // A null item becomes an empty string rather than being skipped, so an index here is also
        // the slot in the list, as selectEntry needs.
        result.push_back(list->items[i] ? list->items[i] : "");
    }
    return result;
}

std::string FileManagerTest::directory(const Window* window) {
    return window->widgets[FM_DIRECTORY_FIELD]->text;
}

void FileManagerTest::setDirectory(Window* window, const std::string& text, const std::string& mask,
                                   const std::vector<int>& boxKeys) {
    // The texts as typed, then Enter in the directory field; boxKeys answer what that shows.
    snprintf(window->widgets[FM_DIRECTORY_FIELD]->text, DIRECTORY_TEXT_SIZE, "%s", text.c_str());
    snprintf(window->widgets[FM_MASK_FIELD]->text, MASK_TEXT_SIZE, "%s", mask.c_str());
    // Enter is queued ahead of boxKeys because the directory field takes the first key; the rest
    // are left for whatever box follows.
    queueKeys({13});
    queueKeys(boxKeys);
    send(window, hitEvent(FM_EV_DIRECTORY));
}

void FileManagerTest::select(Window* window, int16_t slot) {
    // Sets the slot directly, with no event sent to the handler.
    window->widgets[FM_LIST]->selected = slot;
}

void FileManagerTest::selectEntry(Window* window, const std::string& entry) {
    const std::vector<std::string> shown = rows(window);
    for (size_t i = 0; i < shown.size(); i++) {
        if (shown[i] == entry) {
            select(window, static_cast<int16_t>(i));
            return;
        }
    }
    ADD_FAILURE() << entry << " is not listed";
}

void FileManagerTest::putTool(const std::string& fileName) {
    writeFile(drive.onC("DOS/" + fileName), "#!/bin/sh\nexit 0\n");
    chmod(drive.onC("DOS/" + fileName).c_str(), 0755);
    shell.launcher.pathVariable = "C:\\DOS";
}

std::vector<std::string> FileManagerTest::runsOf(const std::string& name) {
    std::vector<std::string> tails;
    for (const ExecRecord& record : machineExecRecords()) {
        // The name is compared with the end of the full program path. The size check comes first,
        // as the unsigned subtraction would wrap for a shorter path.
        if (record.program.size() >= name.size() &&
            record.program.compare(record.program.size() - name.size(), name.size(), name) == 0) {
            std::string tail(record.tail.begin(), record.tail.end());
            // The count byte, the text, a space and CR: the text alone.
            tails.push_back(tail.size() > 3 ? tail.substr(1, tail.size() - 3) : "");
        }
    }
    return tails;
}

std::string FileManagerTest::lastBoxText() {
    // Records are numbered from 0, so the newest is count - 1. With no box shown yet the answer is
    // an empty string, not a lookup at 65535.
    const uint16_t count = messageBoxRecordCount();
    return count ? messageBoxRecord(static_cast<uint16_t>(count - 1))->text : "";
}

std::string FileManagerTest::lastBoxTitle() {
    const uint16_t count = messageBoxRecordCount();
    return count ? messageBoxRecord(static_cast<uint16_t>(count - 1))->title : "";
}

uint16_t FileManagerTest::boxCount() {
    return messageBoxRecordCount();
}
