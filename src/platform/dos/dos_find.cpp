// Find first / find next. A search holds the folder's listing as it was at find first and
// walks it entry by entry; the transfer area's reserved bytes name the search in a small ring.
#include <algorithm>
#include <cstring>

#include "dos/dos_internal.h"

namespace {

constexpr int SEARCH_SLOTS = 16;      // searches alive at once; the oldest gives way
constexpr uint8_t SEARCH_MARK = 0xD5; // reserved[0] of a transfer area filled here

struct DosSearch {
    uint32_t generation = 0;                   // stamp in the transfer area; 0 = slot unused
    std::shared_ptr<const DosListing> listing; // the folder's entries at find first
    size_t next = 0;                           // index of the entry to look at next
    char pattern[11] = {};                     // the name searched for, as an FCB
    bool anyName = false;                      // the pattern matches every name ("*.*")
    bool plain = false;                        // no wildcards: a long host name also matches
    std::string last;                          // the plain name searched for
    uint8_t attributes = 0;                    // the search attribute
};

DosSearch searches[SEARCH_SLOTS]; // the ring of searches
int nextSlot = 0;                 // slot the next find first takes
uint32_t lastGeneration = 0;      // stamps handed out so far

// The search attribute admits hidden, system and directory entries only when it names them.
bool admitted(uint8_t entryAttribute, uint8_t searchAttribute) {
    uint8_t special = entryAttribute & (ATTR_HIDDEN | ATTR_SYSTEM | ATTR_DIRECTORY);
    return (special & ~searchAttribute) == 0;
}

// Whether entry `index` answers the search: its name matches the pattern (a plain name also
// finds a long host name), and the attribute admits it.
bool found(const DosSearch& search, size_t index) {
    const DosEntry& entry = search.listing->entries[index];
    if (!admitted(entry.attribute, search.attributes)) {
        return false;
    }
    if (search.anyName || dosFcbMatch(search.pattern, search.listing->fcbs[index].text)) {
        return true;
    }
    if (!search.plain) {
        return false;
    }
    bool exact = true;
    return dosShownName(entry.hostName, &exact) == search.last && exact;
}

// Moves the search to its next match; false when there is none.
bool advance(DosSearch& search) {
    const size_t count = search.listing->entries.size();
    while (search.next < count && !found(search, search.next)) {
        search.next++;
    }
    return search.next < count;
}

void fill(DosFindData* dta, const DosEntry& entry) {
    dta->attribute = entry.attribute;
    dta->time = entry.time;
    dta->date = entry.date;
    dta->size = entry.size;
    memset(dta->name, 0, sizeof dta->name);
    memcpy(dta->name, entry.dosName.data(), std::min(entry.dosName.size(), sizeof dta->name - 1));
}

DosError deliver(DosFindData* dta, int slot) {
    DosSearch& search = searches[slot];
    if (!advance(search)) {
        return DOS_NO_MORE_FILES;
    }
    fill(dta, search.listing->entries[search.next++]);
    return DOS_OK;
}

} // namespace

void dosFindReset() {
    for (DosSearch& search : searches) {
        search = DosSearch{};
    }
    nextSlot = 0;
    lastGeneration = 0;
}

namespace {

// The search of find first, made and kept, its first match found; DOS_OK with its slot.
DosError startSearch(const char* pattern, uint8_t attributes, DosFindData* dta, int* slotFound) {
    memset(dta->reserved, 0, sizeof dta->reserved);
    DosPath path;
    DosError error = dosParsePath(pattern, &path, true);
    if (error != DOS_OK) {
        return error == DOS_FILE_NOT_FOUND ? DOS_NO_MORE_FILES : error;
    }
    if (path.parts.empty()) {
        return DOS_PATH_NOT_FOUND;
    }
    if (path.device) {
        return DOS_NO_MORE_FILES;
    }
    error = dosCheckDrive(path.drive, false, AREA_DIRECTORY);
    if (error != DOS_OK) {
        return error;
    }

    // 1. The folder: every component but the last.
    std::string last = path.parts.back();
    path.parts.pop_back();
    DosResolved folder;
    error = dosResolve(path, &folder);
    if (error != DOS_OK) {
        return error;
    }
    if (!folder.root && folder.hostName.empty()) {
        return DOS_PATH_NOT_FOUND;
    }
    std::string relative = folder.root ? std::string() : dosResolvedHost(folder);
    auto listing = dosFolderListing(path.drive, relative, folder.root);
    if (!listing) {
        return DOS_PATH_NOT_FOUND;
    }

    // 2. The search: the pattern and the attribute. Volume labels are never listed: the
    // drives have none.
    if (attributes == ATTR_VOLUME) {
        return DOS_NO_MORE_FILES;
    }
    DosSearch search;
    search.listing = listing;
    dosFcbName(last, search.pattern);
    search.anyName = true;
    for (char c : search.pattern) {
        search.anyName = search.anyName && c == '?';
    }
    search.plain = last.find_first_of("*?") == std::string::npos;
    search.last = last;
    search.attributes = attributes;
    if (!advance(search)) {
        return DOS_NO_MORE_FILES;
    }

    // 3. Keep the search.
    int slot = nextSlot;
    nextSlot = (nextSlot + 1) % SEARCH_SLOTS;
    search.generation = ++lastGeneration;
    searches[slot] = std::move(search);
    dta->reserved[0] = SEARCH_MARK;
    dta->reserved[1] = static_cast<uint8_t>(slot);
    memcpy(dta->reserved + 2, &searches[slot].generation, sizeof searches[slot].generation);
    *slotFound = slot;
    return DOS_OK;
}

// The indexes of the entries the search matches, from its first match on: found once for
// the listing, for this search, and kept with it.
const std::vector<uint32_t>& matchesOf(DosSearch& search) {
    const DosListing& listing = *search.listing;
    std::string key(search.pattern, sizeof search.pattern);
    key += char(search.attributes);
    key += search.last;
    if (listing.matchedKey != key) {
        listing.matched.clear();
        for (; advance(search); search.next++) {
            listing.matched.push_back(static_cast<uint32_t>(search.next));
        }
        listing.matchedKey = key;
    }
    return listing.matched;
}

} // namespace

DosError dosFindFirst(const char* pattern, uint8_t attributes, DosFindData* dta) {
    int slot = 0;
    const DosError error = startSearch(pattern, attributes, dta, &slot);
    return error == DOS_OK ? deliver(dta, slot) : error;
}

DosError dosFindFrom(const char* pattern, uint8_t attributes, uint32_t skip, DosFindData* dta,
                     uint32_t* matches) {
    *matches = 0;
    int slot = 0;
    const DosError error = startSearch(pattern, attributes, dta, &slot);
    if (error != DOS_OK) {
        return error;
    }
    DosSearch& search = searches[slot];
    const std::vector<uint32_t>& matched = matchesOf(search);
    *matches = static_cast<uint32_t>(matched.size());
    if (skip >= matched.size()) {
        search.next = search.listing->entries.size();
        return DOS_NO_MORE_FILES;
    }
    search.next = matched[skip];
    return deliver(dta, slot);
}

DosError dosFindNext(DosFindData* dta) {
    if (dta->reserved[0] != SEARCH_MARK || dta->reserved[1] >= SEARCH_SLOTS) {
        return DOS_NO_MORE_FILES;
    }
    int slot = dta->reserved[1];
    uint32_t generation = 0;
    memcpy(&generation, dta->reserved + 2, sizeof generation);
    if (generation == 0 || searches[slot].generation != generation) {
        return DOS_NO_MORE_FILES;
    }
    return deliver(dta, slot);
}
