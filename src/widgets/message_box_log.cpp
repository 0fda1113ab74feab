// The record of every message box asked for, kept for the host's dump.
#include <cstring>

#include "widgets/message_box.h"

namespace {

void copyCut(char* to, size_t size, const char* from) {
    if (from == nullptr) {
        to[0] = 0;
        return;
    }
    // strncpy writes no terminator when the source fills the count, so the last byte is set
    // separately; a 70-character title keeps its first 63.
    strncpy(to, from, size - 1);
    to[size - 1] = 0;
}
} // namespace

int16_t logMessageBox(const char* title, const char* text) {
    if (shell.messageBoxes.recordCount >= MessageBoxRecordMax) {
        return -1;
    }
    MessageBoxRecord* record = &shell.messageBoxes.records[shell.messageBoxes.recordCount];
    copyCut(record->title, sizeof record->title, title);
    copyCut(record->text, sizeof record->text, text);
    record->result = 0;
    record->done = 0;
    // The index before the increment is the entry, 0 to 255, so it fits int16_t.
    return static_cast<int16_t>(shell.messageBoxes.recordCount++);
}

void logMessageBoxResult(int16_t entry, int16_t result) {
    // Drops the -1 of a full log, so callers can pass their entry on unchecked, and also an entry
    // at or past the count after resetMessageBoxes ran while its box was open.
    if (entry < 0 || entry >= shell.messageBoxes.recordCount) {
        return;
    }
    shell.messageBoxes.records[entry].result = result;
    shell.messageBoxes.records[entry].done = 1;
}

uint16_t messageBoxRecordCount() {
    return shell.messageBoxes.recordCount;
}

const MessageBoxRecord* messageBoxRecord(uint16_t index) {
    return index < shell.messageBoxes.recordCount ? &shell.messageBoxes.records[index] : nullptr;
}

void resetMessageBoxes() {
    shell.messageBoxes.recordCount = 0;
    memset(shell.messageBoxes.records, 0, sizeof shell.messageBoxes.records);
}
