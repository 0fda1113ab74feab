// Finding a program: the current directory, then each PATH entry; without an extension
// ".COM", ".EXE", then ".BAT", each on the whole path before the next is tried.
#include <cstdio>
#include <cstring>

#include "dos/dos.h"
#include "launcher/launcher.h"
#include "pc/heap.h"
#include "widgets/message_box.h"

namespace {

constexpr size_t ENTRY_SIZE = 67;     // a PATH entry: 66 characters and a terminator
constexpr size_t FOUND_SIZE = 81;     // a found path: 80 characters and a terminator
constexpr size_t CANDIDATE_SIZE = 14; // a name with its extension: 13 and a terminator

enum class EntryResult { FOUND, TOO_LONG, NONE };

// The n-th entry of list into result (ENTRY_SIZE bytes).
EntryResult copyEntry(const char* list, uint16_t n, char* result) {
    if (!list || n == 0) {
        return EntryResult::NONE;
    }
    const char* entry = list;
    if (*entry == ';') {
        ++entry;
    }
    for (uint16_t i = 1; i < n; ++i) {
        const char* separator = strchr(entry, ';');
        if (!separator) {
            return EntryResult::NONE;
        }
        entry = separator + 1;
    }
    if (*entry == 0) {
        return EntryResult::NONE;
    }
    const char* end = strchr(entry, ';');
    size_t length = end ? size_t(end - entry) : strlen(entry);
    if (length >= ENTRY_SIZE) {
        return EntryResult::TOO_LONG;
    }
    memcpy(result, entry, length);
    result[length] = 0;
    return EntryResult::FOUND;
}

// Whether the directory search finds an ordinary file under this name.
bool fileExists(const char* name) {
    DosFindData found{};
    return dosFindFirst(name, 0, &found) == DOS_OK;
}

} // namespace

char* pathEntry(const char* list, uint16_t n) {
    char* result = static_cast<char*>(farAlloc(ENTRY_SIZE));
    if (!result) {
        showOutOfMemory(nullptr);
        return nullptr;
    }
    if (copyEntry(list, n, result) != EntryResult::FOUND) {
        farFree(result);
        return nullptr;
    }
    return result;
}

char* findOnPath(const char* name) {
    char* result = static_cast<char*>(farAlloc(FOUND_SIZE));
    if (!result) {
        return nullptr;
    }
    size_t nameLength = strlen(name);
    if (nameLength < FOUND_SIZE && fileExists(name)) {
        memcpy(result, name, nameLength + 1);
        return result;
    }
    // Each entry in a block of its own, as pathEntry gives it; an entry too long for that
    // block, or a path too long for the result, is passed over.
    for (uint16_t n = 1;; ++n) {
        char* entry = static_cast<char*>(farAlloc(ENTRY_SIZE));
        if (!entry) {
            showOutOfMemory(nullptr);
            break;
        }
        EntryResult found = copyEntry(shell.launcher.pathVariable, n, entry);
        bool fits = found == EntryResult::FOUND && strlen(entry) + 1 + nameLength < FOUND_SIZE;
        if (fits) {
            snprintf(result, FOUND_SIZE, "%s\\%s", entry, name);
        }
        farFree(entry);
        if (found == EntryResult::NONE) {
            break;
        }
        if (fits && fileExists(result)) {
            return result;
        }
    }
    farFree(result);
    return nullptr;
}

char* findProgram(const char* name) {
    if (strchr(name, '.')) {
        return findOnPath(name);
    }
    // A name that does not fit the candidate with its extension is not found.
    if (strlen(name) + 4 >= CANDIDATE_SIZE) {
        return nullptr;
    }
    char candidate[CANDIDATE_SIZE];
    static const char* const extensions[] = {".COM", ".EXE", ".BAT"};
    for (const char* extension : extensions) {
        snprintf(candidate, sizeof candidate, "%s%s", name, extension);
        if (char* found = findOnPath(candidate)) {
            return found;
        }
    }
    return nullptr;
}
