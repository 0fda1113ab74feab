// A clean shell for file manager tests: a temporary C: drive with the sample fonts, mode 0x12
// with a narrow font of fixed advance, the pointer, and keys for the modal loops queued ahead of
// the call that needs them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/velmora_test.h"
#include "wm/window.h"

struct MouseState;
struct Window;

class FileManagerTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A file on C: (a path relative to its root, '/' separated); a folder when it ends in '/'.
    void put(const std::string& relative, const std::string& contents = "");
    bool onC(const std::string& relative) const; // whether it exists on the host
    std::string contentsOnC(const std::string& relative) const;

    // Keys read by message boxes and text fields, in order; ext() for an extended key.
    void queueKeys(const std::vector<int>& codes);
    static int ext(int scanCode) { return 0x100 | scanCode; }
    void queueText(const std::string& text);
    bool keysConsumed() const; // every queued key was read

    Window* open(); // createFileManager; fails the test on null
    WindowEvent send(Window* window, WindowEvent event);    // the handler as the active window
    WindowEvent press(Window* window, int16_t key);         // the handler with a character key
    WindowEvent pressExt(Window* window, uint8_t scanCode); // with an extended key
    WindowEvent idle(Window* window);                       // the handler as an inactive window

    // The rows of the list as they are now, "" for an empty slot.
    static std::vector<std::string> rows(const Window* window);
    static std::string directory(const Window* window);
    // Directory and mask as if typed, then Enter in the directory field; boxKeys answer the
    // boxes that shows.
    void setDirectory(Window* window, const std::string& text, const std::string& mask = "*.*",
                      const std::vector<int>& boxKeys = {});
    void select(Window* window, int16_t slot); // the slot selected as by a click
    // Selects the slot that shows the entry; fails the test when none does.
    void selectEntry(Window* window, const std::string& entry);
    // In `dir`, the entry selected and the key pressed on it (Copy, Cut, ...).
    void pressOn(Window* window, const std::string& dir, const std::string& entry, int16_t key);
    // In `dir`, Paste (Ctrl+V); boxKeys answer the boxes it shows.
    void pasteIn(Window* window, const std::string& dir, const std::vector<int>& boxKeys);
    // A program on C:\DOS, on the PATH, that ends at once: its runs are in the exec records.
    void putTool(const std::string& fileName);
    // The command tails of the runs of programs whose path ends in `name`, as text.
    static std::vector<std::string> runsOf(const std::string& name);

    static std::string lastBoxText(); // "" when no box was shown
    static std::string lastBoxTitle();
    static uint16_t boxCount();

    TempDrive drive{ASSETS_FONTS};
    MouseState* mouse = nullptr; // the pointer record, present in every test
};
