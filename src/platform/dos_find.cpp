// Find first / find next. The matches of a search are gathered at find first and kept in a
// small ring of searches; the transfer area's reserved bytes name the search.
#include <cstring>

#include "platform/dos_internal.h"

namespace {

constexpr int SEARCH_SLOTS = 16;      // searches alive at once; the oldest gives way
constexpr uint8_t SEARCH_MARK = 0xD5; // reserved[0] of a transfer area filled here

struct DosSearch {
    uint32_t generation = 0;       // stamp in the transfer area; 0 = slot unused
    std::vector<DosEntry> matches; // entries found at find first
    size_t next = 0;               // index of the entry find next returns
};

DosSearch searches[SEARCH_SLOTS]; // the ring of searches
int nextSlot = 0;                 // slot the next find first takes
uint32_t lastGeneration = 0;      // stamps handed out so far

// The search attribute admits hidden, system and directory entries only when it names them.
bool admitted(uint8_t entryAttribute, uint8_t searchAttribute) {
    uint8_t special = entryAttribute & (ATTR_HIDDEN | ATTR_SYSTEM | ATTR_DIRECTORY);
    return (special & ~searchAttribute) == 0;
}

void fill(DosFindData* dta, const DosEntry& entry) {
    dta->attribute = entry.attribute;
    dta->time = entry.time;
    dta->date = entry.date;
    dta->size = entry.size;
    memset(dta->name, 0, sizeof dta->name);
    strncpy(dta->name, entry.dosName.c_str(), sizeof dta->name - 1);
}

uint16_t deliver(DosFindData* dta, int slot) {
    DosSearch& search = searches[slot];
    if (search.next >= search.matches.size())
        return DOS_NO_MORE_FILES;
    fill(dta, search.matches[search.next++]);
    return DOS_OK;
}

} // namespace

void dosFindReset() {
    for (DosSearch& search : searches)
        search = DosSearch{};
    nextSlot = 0;
    lastGeneration = 0;
}

uint16_t dosFindFirst(const char* pattern, uint8_t attributes, DosFindData* dta) {
    memset(dta->reserved, 0, sizeof dta->reserved);
    DosPath path;
    uint16_t error = dosParsePath(pattern, &path, true);
    if (error != DOS_OK)
        return error == DOS_FILE_NOT_FOUND ? uint16_t{DOS_NO_MORE_FILES} : error;
    if (path.parts.empty())
        return DOS_PATH_NOT_FOUND;
    if (path.device)
        return DOS_NO_MORE_FILES;
    error = dosCheckDrive(path.drive, false, AREA_DIRECTORY);
    if (error != DOS_OK)
        return error;

    // 1. The folder: every component but the last.
    std::string last = path.parts.back();
    path.parts.pop_back();
    DosResolved folder;
    error = dosResolve(path, &folder);
    if (error != DOS_OK)
        return error;
    if (!folder.root && folder.hostName.empty())
        return DOS_PATH_NOT_FOUND;
    std::string relative = folder.root ? std::string() : dosResolvedHost(folder);
    std::vector<DosEntry> entries;
    if (dosListFolder(path.drive, relative, folder.root, &entries) != DOS_OK)
        return DOS_PATH_NOT_FOUND;

    // 2. The entries matching the pattern (a plain name also finds a long host name) and the
    // search attribute. Volume labels are never listed: the drives have none.
    char fcbPattern[11];
    dosFcbName(last, fcbPattern);
    bool plain = last.find_first_of("*?") == std::string::npos;
    DosSearch search;
    if (attributes != ATTR_VOLUME) {
        for (const DosEntry& entry : entries) {
            char fcb[11];
            dosFcbName(entry.dosName, fcb);
            bool named = dosFcbMatch(fcbPattern, fcb);
            if (!named && plain) {
                bool exact = true;
                named = dosShownName(entry.hostName, &exact) == last && exact;
            }
            if (named && admitted(entry.attribute, attributes))
                search.matches.push_back(entry);
        }
    }
    if (search.matches.empty())
        return DOS_NO_MORE_FILES;

    // 3. Keep the search and hand out its first entry.
    int slot = nextSlot;
    nextSlot = (nextSlot + 1) % SEARCH_SLOTS;
    search.generation = ++lastGeneration;
    searches[slot] = search;
    dta->reserved[0] = SEARCH_MARK;
    dta->reserved[1] = static_cast<uint8_t>(slot);
    memcpy(dta->reserved + 2, &search.generation, sizeof search.generation);
    return deliver(dta, slot);
}

uint16_t dosFindNext(DosFindData* dta) {
    if (dta->reserved[0] != SEARCH_MARK || dta->reserved[1] >= SEARCH_SLOTS)
        return DOS_NO_MORE_FILES;
    int slot = dta->reserved[1];
    uint32_t generation = 0;
    memcpy(&generation, dta->reserved + 2, sizeof generation);
    if (generation == 0 || searches[slot].generation != generation)
        return DOS_NO_MORE_FILES;
    return deliver(dta, slot);
}
