// COMMAND.COM's DIR with the switches DOS users know (/W /B /P /S /L, /A attributes, /O
// order), before them those of the DIRCMD variable.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "command.h"
#include "dos/dos.h"
#include "dosprog.h"
#include "text/text_helpers.h"

namespace {

// Turns switch words into one set of options, searches a folder, and prints the matching entries
// as full lines, wide rows or bare names. commandDir parses the words and works out a full
// starting path before listFolder runs, which filters with shown, sorts with before and calls
// itself for the folders below. One Listing is passed through that recursion, so totals, the row
// count for pauses and the stop flag carry across folders. Rows must be written through line,
// because it does the counting that /P depends on.
struct DirOptions {
    bool wide = false;         // /W: five names a row
    bool bare = false;         // /B: names alone (with /S, whole paths)
    bool pause = false;        // /P: a key after each screen
    bool subfolders = false;   // /S: the folders below too
    bool lower = false;        // /L: names in lower case
    uint8_t attributesOn = 0;  // /A: entries must have these
    uint8_t attributesOff = 0; // and not these
    bool allAttributes = false;
    std::string order; // /O: letters N E S D G, each maybe after "-"
    std::string pattern;
};

constexpr int TEXT_ROWS_SHOWN = 23; // rows of a screen /P shows before it waits

// Zero doubles as "no such letter", which takeSwitch relies on to reject a bad /A value.
uint8_t attributeBit(char letter) {
    switch (letter) {
    case 'R':
        return ATTR_READ_ONLY;
    case 'H':
        return ATTR_HIDDEN;
    case 'S':
        return ATTR_SYSTEM;
    case 'A':
        return ATTR_ARCHIVE;
    case 'D':
        return ATTR_DIRECTORY;
    default:
        return 0;
    }
}

// One switch (upper case) into *options; false for one DIR does not know.
bool takeSwitch(const std::string& option, DirOptions* options) {
    // "/-W" gives off with the name "W", so a typed switch can cancel one set in DIRCMD. Only the
    // five plain flags accept this form; the test after them refuses a "-" before A or O.
    bool off = option.size() > 1 && option[1] == '-';
    std::string name = option.substr(off ? 2 : 1);
    if (name == "W" || name == "B" || name == "P" || name == "S" || name == "L") {
        bool* flag = name == "W"   ? &options->wide
                     : name == "B" ? &options->bare
                     : name == "P" ? &options->pause
                     : name == "S" ? &options->subfolders
                                   : &options->lower;
        *flag = !off;
        return true;
    }
    if (off || name.empty() || (name[0] != 'A' && name[0] != 'O')) {
        return false;
    }
    // The colon is optional: "/A:H" and "/AH" both leave "H".
    std::string value = name.substr(name.size() > 1 && name[1] == ':' ? 2 : 1);
    if (name[0] == 'O') {
        if (value.find_first_not_of("NESDG-") != std::string::npos) {
            return false;
        }
        // A bare /O means folders first, then names.
        options->order = value.empty() ? "GN" : value;
        return true;
    }
    // Each /A starts afresh, so a later one replaces an earlier one instead of adding to it. With
    // no letters it sets allAttributes, which lets hidden and system entries through as well.
    options->attributesOn = 0;
    options->attributesOff = 0;
    options->allAttributes = value.empty();
    for (size_t i = 0; i < value.size(); ++i) {
        // A "-" applies to the one letter after it: "-HS" excludes hidden entries and requires
        // system ones. A "-" at the very end has no letter to modify, reaches attributeBit itself
        // and makes the switch invalid.
        bool without = value[i] == '-' && i + 1 < value.size();
        char letter = without ? value[++i] : value[i];
        uint8_t bit = attributeBit(letter);
        if (!bit) {
            return false;
        }
        (without ? options->attributesOff : options->attributesOn) |= bit;
    }
    return true;
}

// Without any /A letters, hidden and system entries are left out. With letters, an entry needs
// every bit in attributesOn and none in attributesOff, so "/A:D-H" keeps folders that are not
// hidden.
bool shown(const FoundEntry& entry, const DirOptions& options) {
    if (options.allAttributes) {
        return true;
    }
    if (!options.attributesOn && !options.attributesOff) {
        return !(entry.attribute & (ATTR_HIDDEN | ATTR_SYSTEM));
    }
    return (entry.attribute & options.attributesOn) == options.attributesOn &&
           !(entry.attribute & options.attributesOff);
}

// The extension runs from the first dot. A name beginning with a dot has none, which covers "."
// and "..".
std::string extensionOf(const std::string& name) {
    size_t dot = name.find('.');
    return dot == std::string::npos || name[0] == '.' ? "" : name.substr(dot + 1);
}

// Whether a comes before b in the order the letters give.
bool before(const FoundEntry& a, const FoundEntry& b, const std::string& order) {
    // Keys are tried from left to right, and a later one counts only when the earlier ones tie.
    // Equal entries must give false both ways round, since std::stable_sort needs a strict
    // ordering.
    for (size_t i = 0; i < order.size(); ++i) {
        bool reverse = order[i] == '-' && i + 1 < order.size();
        char key = reverse ? order[++i] : order[i];
        // Reversing swaps the operands, not the result, so ties stay ties. For "-S" with a of 500
        // bytes and b of 200, the difference is 200 - 500 = -300 and a comes first.
        const FoundEntry& x = reverse ? b : a;
        const FoundEntry& y = reverse ? a : b;
        long difference = 0;
        switch (key) {
        case 'N':
            difference = x.name.compare(y.name);
            break;
        case 'E':
            difference = extensionOf(x.name).compare(extensionOf(y.name));
            break;
        case 'S':
            difference = static_cast<long>(x.size) - static_cast<long>(y.size);
            break;
        case 'D':
            // The date sits above the 16 bits of the time, so the time decides only between equal
            // dates; older entries come first.
            difference = (((long)x.date << 16) | x.time) - (((long)y.date << 16) | y.time);
            break;
        case 'G':
            // The operands are the other way round from the keys above, so a folder against a file
            // gives a negative difference and comes first.
            difference = (long)(y.attribute & ATTR_DIRECTORY) - (x.attribute & ATTR_DIRECTORY);
            break;
        default:
            break;
        }
        if (difference != 0) {
            return difference < 0;
        }
    }
    return false;
}

std::string twoDigits(unsigned value) {
    char text[8];
    snprintf(text, sizeof text, "%02u", value % 100);
    return text;
}

// A DOS date packs the day in the low 5 bits, the month in the next 4 and the years since 1980
// above them. 7790 is 15, 3 and 14, shown as "03-14-95"; a year field of 20 wraps to "00".
std::string dateText(uint16_t date) {
    return twoDigits((date >> 5) & 15) + "-" + twoDigits(date & 31) + "-" +
           twoDigits(((date >> 9) + 80) % 100);
}

// The hour is in the top 5 bits and the minute in the 6 below; the seconds are not shown. 26784 is
// hour 13, minute 5, giving " 1:05p", while hour 0 shows as 12 with "a".
std::string timeText(uint16_t time) {
    unsigned hour = time >> 11;
    unsigned minute = (time >> 5) & 63;
    char text[16];
    snprintf(text, sizeof text, "%2u:%02u%c", hour % 12 == 0 ? 12 : hour % 12, minute,
             hour < 12 ? 'a' : 'p');
    return text;
}

// The options are held by reference, so they must outlive the listing.
struct Listing {
    const DirOptions& options;
    unsigned files = 0;      // in all the folders listed
    unsigned long bytes = 0; // their sizes
    unsigned entries = 0;    // entries shown, folders too
    int rows = 0;            // rows shown since the last pause
    bool stopped = false;    // the input ended at a pause
};

void line(Listing* listing, const std::string& text) {
    // The check comes before writing, so the prompt appears only when a 24th row is due; a listing
    // of exactly 23 rows ends without one. After a stop this row is still written, and callers
    // must look at stopped themselves.
    if (listing->options.pause && listing->rows == TEXT_ROWS_SHOWN) {
        out("Press any key to continue . . .");
        listing->stopped = readKey() < 0;
        outLine("");
        listing->rows = 0;
    }
    outLine(text);
    ++listing->rows;
}

void summary(Listing* listing, unsigned files, unsigned long bytes) {
    char text[96];
    snprintf(text, sizeof text, "%9u file(s) %14lu bytes", files, bytes);
    line(listing, text);
}

// One folder's entries matching `name`, as the switches show them; then the folders below.
void listFolder(Listing* listing, const std::string& folder, const std::string& name) {
    const DirOptions& options = listing->options;
    std::vector<FoundEntry> entries;
    DosFindData found{};
    std::string pattern = joinPath(folder, name);
    // Hidden, system and folder entries are all asked for here, so that shown alone decides what
    // is left out.
    for (uint16_t status =
             dosFindFirst(pattern.c_str(), ATTR_DIRECTORY | ATTR_HIDDEN | ATTR_SYSTEM, &found);
         status == DOS_OK; status = dosFindNext(&found)) {
        FoundEntry entry{found.name, found.attribute, found.size, found.time, found.date};
        bool dots = entry.name == "." || entry.name == "..";
        if (shown(entry, options) && !(dots && options.bare)) {
            entries.push_back(entry);
        }
    }
    if (!options.order.empty()) {
        // A stable sort leaves entries that tie on every key in the order the search found them.
        std::stable_sort(
            entries.begin(), entries.end(),
            [&](const FoundEntry& a, const FoundEntry& b) { return before(a, b, options.order); });
    }
    std::string shownFolder = upper(folder);
    listing->entries += static_cast<unsigned>(entries.size());
    // With /S, a folder without matches gets no heading. Without /S the heading appears even for
    // an empty result, and commandDir then prints "File not found" below it.
    if (!entries.empty() || !options.subfolders) {
        if (!options.bare) {
            line(listing, "");
            line(listing, " Directory of " + shownFolder);
            line(listing, "");
        }
    }
    // These count this folder only, for its own summary; they are added to the listing's totals
    // further down.
    unsigned files = 0;
    unsigned long bytes = 0;
    std::string row;
    int column = 0;
    for (const FoundEntry& entry : entries) {
        if (listing->stopped) {
            return;
        }
        bool isFolder = (entry.attribute & ATTR_DIRECTORY) != 0;
        std::string entryName = options.lower ? lowered(entry.name) : entry.name;
        if (!isFolder) {
            ++files;
            bytes += entry.size;
        }
        if (options.bare) {
            line(listing, options.subfolders ? joinPath(shownFolder, entryName) : entryName);
        } else if (options.wide) {
            std::string cell = isFolder ? "[" + entryName + "]" : entryName;
            // Five cells of 16 fill 80 columns. An 8.3 folder name in brackets takes at most 14,
            // so a gap remains between names.
            cell.resize(16, ' ');
            row += cell;
            if (++column == 5) {
                line(listing, row);
                row.clear();
                column = 0;
            }
        } else {
            // Cutting "." or ".." at the first dot would leave an empty name, so both are printed
            // whole.
            bool dots = entry.name == "." || entry.name == "..";
            std::string base = dots ? entryName : entryName.substr(0, entryName.find('.'));
            std::string extension = dots ? "" : extensionOf(entryName);
            char text[96];
            snprintf(text, sizeof text, "%-8s %-3s %14s %s %s", base.c_str(), extension.c_str(),
                     isFolder ? "<DIR>" : std::to_string(entry.size).c_str(),
                     dateText(entry.date).c_str(), timeText(entry.time).c_str());
            line(listing, text);
        }
    }
    // Writes the last, partly filled /W row: seven entries give one full row and two names left
    // here.
    if (!row.empty()) {
        line(listing, row);
    }
    if (!options.bare && !entries.empty()) {
        summary(listing, files, bytes);
    }
    listing->files += files;
    listing->bytes += bytes;
    if (!options.subfolders) {
        return;
    }
    // Subfolders need a search of their own with "*.*", because a pattern such as "*.TXT" would
    // miss folders whose names do not match it. The original pattern is then passed down
    // unchanged.
    for (const FoundEntry& entry :
         findEntries(joinPath(folder, "*.*"), ATTR_DIRECTORY | ATTR_HIDDEN | ATTR_SYSTEM)) {
        if ((entry.attribute & ATTR_DIRECTORY) && !listing->stopped) {
            listFolder(listing, joinPath(folder, entry.name), name);
        }
    }
}

} // namespace

int commandDir(const std::string& arguments) {
    DirOptions options;
    const char* preset = dosGetEnv("DIRCMD");
    std::vector<std::string> given = words(preset ? preset : "");
    std::vector<std::string> typed = words(arguments);
    // The typed words go after the preset ones, and later words win, both for switches and for the
    // pattern.
    given.insert(given.end(), typed.begin(), typed.end());
    for (const std::string& word : given) {
        std::string option = upper(word);
        if (option[0] != '/') {
            options.pattern = word;
        } else if (!takeSwitch(option, &options)) {
            outLine("Invalid switch - " + word);
            return 1;
        }
    }
    std::string pattern = options.pattern.empty() ? "*.*" : options.pattern;
    if (pattern.back() == '\\' || pattern.back() == ':') {
        // A path ending in a backslash or colon gets the wildcard directly: "C:" becomes "C:*.*",
        // which keeps its meaning of the current folder on that drive.
        pattern += "*.*";
    } else if (pattern.find_first_of("*?") == std::string::npos && isDirectory(pattern)) {
        pattern = joinPath(pattern, "*.*");
    }
    // The folder as DOS shows it: whole, from the drive on.
    std::string folder = folderOf(pattern);
    std::string name = pattern.substr(folder.size());
    // A separator left at the front must go, because listFolder joins this name to each folder it
    // visits.
    if (!name.empty() && name[0] == '\\') {
        name = name.substr(1);
    }
    std::string whole = currentDirectory();
    if (folder.size() >= 2 && folder[1] == ':') {
        // A drive alone stands for its current directory, which DOS returns without the drive or
        // leading backslash; "GAMES" on C: becomes "C:\GAMES".
        if (folder.size() == 2) {
            char directory[64] = {};
            // A drive that is not there has no directory: the listing starts at its root.
            (void)dosGetCurrentDirectory(static_cast<uint8_t>(upper(folder)[0] - 'A' + 1),
                                         directory);
            whole = folder + "\\" + directory;
        } else {
            whole = folder;
        }
    } else if (!folder.empty() && folder[0] == '\\') {
        // A path from the root lacks only its drive: with "C:\DOS" current, "\GAMES" becomes
        // "C:\GAMES".
        whole = whole.substr(0, 2) + folder;
    } else if (!folder.empty()) {
        whole = joinPath(whole, folder);
    }
    // Stopping at three characters keeps the backslash of a root such as "C:\".
    while (whole.size() > 3 && whole.back() == '\\') {
        whole.pop_back();
    }
    Listing listing{options};
    listFolder(&listing, whole, name);
    // Nothing shown in any folder counts as failure and returns 1, but a listing stopped at a
    // pause does not.
    if (listing.entries == 0 && !listing.stopped) {
        line(&listing, options.bare || !options.subfolders ? "File not found" : "");
        if (options.subfolders && !options.bare) {
            line(&listing, "File not found");
        }
        return 1;
    }
    if (listing.stopped || options.bare) {
        return 0;
    }
    if (options.subfolders) {
        line(&listing, "");
        line(&listing, "     Total files listed:");
        summary(&listing, listing.files, listing.bytes);
    }
    DiskFree space{};
    // DOS numbers drives from 1 for A, so "C:\GAMES" gives 3. If the query fails, the free space
    // line is left out and the result is still 0.
    uint8_t drive = static_cast<uint8_t>(upper(whole.substr(0, 1))[0] - 'A' + 1);
    if (dosDiskFree(drive, &space) == DOS_OK) {
        // Widening the first factor makes the whole product unsigned long: 50000 clusters of 64
        // sectors of 512 bytes give 1638400000.
        unsigned long freeBytes =
            (unsigned long)space.availableClusters * space.sectorsPerCluster * space.bytesPerSector;
        char text[96];
        snprintf(text, sizeof text, "%24lu bytes free", freeBytes);
        line(&listing, text);
    }
    return 0;
}
