// Keys from the terminal: bytes, UTF-8 characters and the xterm sequences of the special keys.
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "dos/cp437.h"
#include "edit.h"

namespace {

constexpr size_t LONGEST_SEQUENCE = 32; // a longer sequence is garbage and dropped
constexpr int SEQUENCE_WAIT_MS = 50;    // an Esc with nothing after it this long is the Esc key

// The key of "ESC [ number ~".
int tildeKey(int number) {
    switch (number) {
    case 1:
    case 7:
        return KEY_HOME;
    case 2:
        return KEY_INSERT;
    case 3:
        return KEY_DELETE;
    case 4:
    case 8:
        return KEY_END;
    case 5:
        return KEY_PAGE_UP;
    case 6:
        return KEY_PAGE_DOWN;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
        return keyF(number - 10);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
        return keyF(number - 11);
    case 23:
    case 24:
        return keyF(number - 12);
    default:
        return KEY_NONE;
    }
}

// The key of a final letter after "ESC [" or "ESC O".
int letterKey(char final) {
    switch (final) {
    case 'A':
        return KEY_UP;
    case 'B':
        return KEY_DOWN;
    case 'C':
        return KEY_RIGHT;
    case 'D':
        return KEY_LEFT;
    case 'H':
        return KEY_HOME;
    case 'F':
        return KEY_END;
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
        return keyF(final - 'P' + 1);
    case 'M':
        return KEY_ENTER; // the keypad's Enter in application mode
    default:
        return KEY_NONE;
    }
}

// "ESC [" or "ESC O" and what follows: parameters, intermediates, one final byte. Only the
// first parameter matters ("ESC [ 5 ~"); later ones are modifiers, which change nothing here.
size_t decodeSequence(const std::string& bytes, bool complete, int* key) {
    int first = 0;          // the first parameter
    bool pastFirst = false; // a separator came: digits now belong to later parameters
    for (size_t i = 2; i < bytes.size() && i < LONGEST_SEQUENCE; i++) {
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c >= '0' && c <= '9') {
            if (!pastFirst && first < 1000) {
                first = first * 10 + (c - '0');
            }
        } else if (c >= 0x3A && c <= 0x3F) {
            pastFirst = true; // ; : < = > ?
        } else if (c >= 0x20 && c <= 0x2F) {
            // intermediates: no key here has them
        } else if (c >= 0x40 && c <= 0x7E) {
            *key = c == '~' ? tildeKey(first) : letterKey(static_cast<char>(c));
            return i + 1;
        } else {
            // A control byte or a character cuts the sequence short: what came before is
            // dropped, that byte is read again.
            *key = KEY_NONE;
            return i;
        }
    }
    if (bytes.size() >= LONGEST_SEQUENCE) {
        *key = KEY_NONE;
        return LONGEST_SEQUENCE;
    }
    *key = KEY_NONE;
    return complete ? bytes.size() : 0;
}

// A UTF-8 character as a code page 437 byte.
size_t decodeCharacter(const std::string& bytes, bool complete, int* key) {
    unsigned char lead = static_cast<unsigned char>(bytes[0]);
    size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (lead < 0xC2 || lead > 0xF4) {
        *key = KEY_NONE; // a stray continuation byte or no UTF-8 lead at all
        return 1;
    }
    uint32_t character = lead & (0x3F >> (length - 1));
    for (size_t i = 1; i < length; i++) {
        if (i >= bytes.size()) {
            *key = KEY_NONE;
            return complete ? bytes.size() : 0;
        }
        unsigned char next = static_cast<unsigned char>(bytes[i]);
        if ((next & 0xC0) != 0x80) {
            *key = KEY_NONE;
            return i; // broken: the byte that is not a continuation starts again
        }
        character = (character << 6) | (next & 0x3F);
    }
    uint8_t code = unicodeToCp437Exact(character);
    *key = code >= 0x80 ? int{code} : int{KEY_NONE};
    return length;
}

std::string pending;    // bytes read from the terminal and not decoded yet
bool lastWasCr = false; // the key before was a CR: a LF right after it is the same Enter

} // namespace

size_t decodeKey(const std::string& bytes, bool complete, int* key) {
    *key = KEY_NONE;
    if (bytes.empty()) {
        return 0;
    }
    unsigned char c = static_cast<unsigned char>(bytes[0]);
    switch (c) {
    case '\r':
    case '\n':
        *key = KEY_ENTER;
        return 1;
    case '\t':
        *key = KEY_TAB;
        return 1;
    case 8:
    case 127:
        *key = KEY_BACKSPACE;
        return 1;
    case 27:
        if (bytes.size() == 1) {
            if (complete) {
                *key = KEY_ESCAPE;
                return 1;
            }
            return 0;
        }
        if (bytes[1] == '[' || bytes[1] == 'O') {
            return decodeSequence(bytes, complete, key);
        }
        // Alt and a character comes as Esc and the character at once: it means nothing here
        // (and must not quit). Esc before a control key is the Esc key.
        if (static_cast<unsigned char>(bytes[1]) >= 0x20) {
            int character = KEY_NONE;
            size_t used = decodeKey(bytes.substr(1), complete, &character);
            *key = KEY_NONE;
            return used == 0 ? 0 : 1 + used;
        }
        *key = KEY_ESCAPE;
        return 1;
    default:
        break;
    }
    if (c >= 0x80) {
        return decodeCharacter(bytes, complete, key);
    }
    *key = c; // printable ASCII, and the other control codes as they are
    return 1;
}

int readEditKey() {
    for (;;) {
        if (!pending.empty()) {
            int key = KEY_NONE;
            size_t used = decodeKey(pending, false, &key);
            if (used > 0) {
                bool secondHalf = pending[0] == '\n' && lastWasCr; // of a CR LF pair
                lastWasCr = pending[0] == '\r';
                pending.erase(0, used);
                if (key != KEY_NONE && !secondHalf) {
                    return key;
                }
                continue;
            }
        }
        // Wait for more: for ever when nothing is pending, briefly inside a key.
        struct pollfd ready {
            0, POLLIN, 0
        };
        int got = poll(&ready, 1, pending.empty() ? -1 : SEQUENCE_WAIT_MS);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got > 0) {
            char buffer[256];
            ssize_t count = read(0, buffer, sizeof buffer);
            if (count > 0) {
                pending.append(buffer, static_cast<size_t>(count));
                continue;
            }
            if (count < 0 && (errno == EINTR || errno == EAGAIN)) {
                continue;
            }
        }
        // Nothing more came, or comes: the end of the input, or the pending bytes are all of
        // their key.
        if (pending.empty()) {
            return KEY_END_OF_INPUT;
        }
        int key = KEY_NONE;
        pending.erase(0, decodeKey(pending, true, &key));
        lastWasCr = false;
        if (key != KEY_NONE) {
            return key;
        }
    }
}
