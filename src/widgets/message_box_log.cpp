// The record of every message box asked for, kept for the host's dump.
#include <cstring>

#include "widgets/message_box.h"

namespace {
MessageBoxRecord records[MessageBoxRecordMax] = {}; // every box asked for, oldest first
uint16_t recordCount = 0;                           // records in use

// Keeps at most size - 1 characters, so a 64-byte title holds 63; size must be at least 1. A null
// source gives an empty string.
void copyCut(char* to, size_t size, const char* from) {
    if (from == nullptr) {
        to[0] = 0;
        return;
    }
    strncpy(to, from, size - 1);
    to[size - 1] = 0;
}
} // namespace

int16_t logMessageBox(const char* title, const char* text) {
    // A full log gives -1, which logMessageBoxResult ignores, so callers can pass it on unchecked.
    if (recordCount >= MessageBoxRecordMax) {
        return -1;
    }
    MessageBoxRecord* record = &records[recordCount];
    copyCut(record->title, sizeof record->title, title);
    copyCut(record->text, sizeof record->text, text);
    record->result = 0;
    record->done = 0;
    return static_cast<int16_t>(recordCount++);
}

void logMessageBoxResult(int16_t entry, int16_t result) {
    // An entry from before resetMessageBoxes is also dropped, until its slot is in use again.
    if (entry < 0 || entry >= recordCount) {
        return;
    }
    records[entry].result = result;
    records[entry].done = 1;
}

uint16_t messageBoxRecordCount() {
    return recordCount;
}

const MessageBoxRecord* messageBoxRecord(uint16_t index) {
    // The pointer leads into the static array, so resetMessageBoxes blanks a record still held.
    return index < recordCount ? &records[index] : nullptr;
}

void resetMessageBoxes() {
    recordCount = 0;
    memset(records, 0, sizeof records);
}
