// The key codes and the scan codes of extended keys that the window manager, the dialogs, the
// desktop and the main loop react to. An extended key reads as 0 followed by its scan code.
#pragma once

#include <cstdint>

// Character codes.
constexpr uint8_t KEY_BACKSPACE = 8;
constexpr uint8_t KEY_TAB = 9;
constexpr uint8_t KEY_ENTER = 13;
constexpr uint8_t KEY_ESC = 27;

// Scan codes of extended keys.
constexpr uint8_t SCAN_ALT_T = 20;
constexpr uint8_t SCAN_ALT_M = 50;
constexpr uint8_t SCAN_F1 = 59;
constexpr uint8_t SCAN_F5 = 63;
constexpr uint8_t SCAN_HOME = 71;
constexpr uint8_t SCAN_UP = 72;
constexpr uint8_t SCAN_PGUP = 73;
constexpr uint8_t SCAN_LEFT = 75;
constexpr uint8_t SCAN_RIGHT = 77;
constexpr uint8_t SCAN_END = 79;
constexpr uint8_t SCAN_DOWN = 80;
constexpr uint8_t SCAN_PGDN = 81;
constexpr uint8_t SCAN_DELETE = 83;
constexpr uint8_t SCAN_CTRL_END = 117;
constexpr uint8_t SCAN_CTRL_HOME = 119;
constexpr uint8_t SCAN_ALT_F2 = 105;
constexpr uint8_t SCAN_ALT_F3 = 106;
constexpr uint8_t SCAN_ALT_F4 = 107;
constexpr uint8_t SCAN_ALT_F5 = 108;
constexpr uint8_t SCAN_ALT_F6 = 109;
constexpr uint8_t SCAN_ALT_UP = 152;
constexpr uint8_t SCAN_ALT_LEFT = 155;
constexpr uint8_t SCAN_ALT_RIGHT = 157;
constexpr uint8_t SCAN_ALT_DOWN = 160;
constexpr uint8_t SCAN_ALT_TAB = 165;
