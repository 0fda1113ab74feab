// Message boxes; until the modal loop lands every box answers with its first button.
#include "widgets/message_box.h"

#include <cstring>

namespace {
MessageBoxRecord records[MessageBoxRecordMax] = {}; // every box asked for, oldest first
uint16_t recordCount = 0;                           // records in use

void copyCut(char* to, size_t size, const char* from) {
    if (from == nullptr) {
        to[0] = 0;
        return;
    }
    strncpy(to, from, size - 1);
    to[size - 1] = 0;
}
} // namespace

int16_t showMessageBox(int16_t, int16_t, int16_t, int16_t, uint16_t, uint8_t, uint16_t,
                       const char* text, const char* title, const char*, MouseState*) {
    if (recordCount < MessageBoxRecordMax) {
        MessageBoxRecord* record = &records[recordCount++];
        copyCut(record->title, sizeof record->title, title);
        copyCut(record->text, sizeof record->text, text);
        record->result = 0;
        record->done = 1;
    }
    return 0;
}

void showOutOfMemory(MouseState* mouse) {
    showMessageBox(20, 20, 250, 50, MB_OK, 0, 0, "Not enough memory.", "Error", nullptr, mouse);
}

uint16_t messageBoxRecordCount() {
    return recordCount;
}
const MessageBoxRecord* messageBoxRecord(uint16_t index) {
    return index < recordCount ? &records[index] : nullptr;
}
void resetMessageBoxes() {
    recordCount = 0;
    memset(records, 0, sizeof records);
}
