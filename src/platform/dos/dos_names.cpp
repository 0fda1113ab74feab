// The 8.3 view of host names: which names DOS can show as they are, the aliases of the
// others, and DOS wildcard matching in FCB form. Host names are UTF-8; DOS sees them in code
// page 437.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unordered_set>

#include "dos/cp437.h"
#include "dos/dos_internal.h"

namespace {

constexpr size_t WHOLE_STEM = 6; // a stem this short shows whole in front of "~N"

// Characters DOS allows in a file name besides letters and digits. Of the code page's upper
// half only those DOSBox takes in a name a program asks for (\xA0 \xBD \xE5 \xF6 \xFF):
// a name with any other shows under its alias, to the shell and to DOSBox alike.
bool shortNameChar(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u >= 0x80) {
        return u == 0xA0 || u == 0xBD || u == 0xE5 || u == 0xF6 || u == 0xFF;
    }
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
        return true;
    }
    return strchr("!#$%&'()-@^_`{}~", c) != nullptr && c != 0;
}

// The characters of an alias part: upper case, blanks and dots left out, others as '_'.
// *whole becomes false when a character was replaced or the part was cut at `limit`.
std::string aliasPart(const std::string& text, size_t limit, bool* whole) {
    std::string result;
    for (char c : text) {
        if (c == ' ' || c == '.') {
            continue;
        }
        if (result.size() >= limit) {
            *whole = false;
            break;
        }
        if (!shortNameChar(c)) {
            *whole = false;
        }
        result += shortNameChar(c) ? static_cast<char>(cp437Upper(static_cast<uint8_t>(c))) : '_';
    }
    return result;
}

// FNV-1a over the host name's bytes, folded to 16 bits: the same in every process and build.
unsigned nameHash(const std::string& hostName) {
    uint32_t hash = 2166136261u;
    for (unsigned char c : hostName) {
        hash ^= c;
        hash *= 16777619u;
    }
    return (hash >> 16) ^ (hash & 0xFFFF);
}

// What an alias of a host name is made of: the part in front of "~N" and the extension.
struct AliasForm {
    std::string stem;      // "MYFILE", or two characters and four hex digits: "LO3F9A"
    std::string extension; // ".TXT", or empty
};

// `text` is the host name in the code page, `exact` whether it had every character.
AliasForm aliasForm(const std::string& hostName, const std::string& text, bool exact) {
    size_t start = text.find_first_not_of('.');
    std::string stripped = start == std::string::npos ? std::string() : text.substr(start);
    size_t dot = stripped.rfind('.');
    bool whole = exact;
    std::string base = aliasPart(stripped.substr(0, dot), WHOLE_STEM, &whole);
    std::string extension =
        dot == std::string::npos ? std::string() : aliasPart(stripped.substr(dot + 1), 3, &whole);
    if (base.empty()) {
        base = "_";
        whole = false;
    }
    AliasForm form{base, extension.empty() ? std::string() : "." + extension};
    // A name that lost more than blanks, dots and case would share its stem with too many
    // others: its stem carries a hash of the whole name instead.
    if (!whole) {
        char hex[5];
        snprintf(hex, sizeof hex, "%04X", nameHash(hostName));
        form.stem = base.substr(0, 2) + hex;
    }
    return form;
}

// The Nth alias of a form: STEM~N.EXT, the stem cut so that the name keeps 8 characters.
std::string aliasNumber(const AliasForm& form, unsigned number) {
    std::string tail = "~" + std::to_string(number);
    return form.stem.substr(0, 8 - tail.size()) + tail + form.extension;
}

// DOS's upper case of code page 437 text.
std::string dosUpper(const std::string& text) {
    std::string result = text;
    for (char& c : result) {
        c = static_cast<char>(cp437Upper(static_cast<uint8_t>(c)));
    }
    return result;
}

// Whether code page text is a valid 8.3 name.
bool shortText(const std::string& text) {
    size_t dot = text.find('.');
    std::string base = text.substr(0, dot);
    std::string extension = dot == std::string::npos ? std::string() : text.substr(dot + 1);
    if (base.empty() || base.size() > 8 || extension.size() > 3) {
        return false;
    }
    if (dot != std::string::npos && extension.empty()) {
        return false;
    }
    for (char c : base + extension) {
        if (!shortNameChar(c)) {
            return false;
        }
    }
    // A file called like a device could never be opened under its own name.
    return !dosIsDeviceName(dosUpper(text));
}

} // namespace

std::string dosShownName(const std::string& hostName, bool* exact) {
    return dosUpper(cp437FromUtf8Exact(hostName, '_', exact));
}

std::string dosHostNameFor(const std::string& dosName) {
    return cp437ToUtf8(dosName);
}

bool dosIsShortName(const std::string& hostName) {
    bool exact = true;
    std::string text = cp437FromUtf8Exact(hostName, '_', &exact);
    return exact && shortText(text);
}

std::vector<DosName> dosNamesOf(std::vector<std::string> hostNames, const DosGivenNames* given) {
    std::sort(hostNames.begin(), hostNames.end());
    std::vector<DosName> names;
    names.reserve(hostNames.size());
    std::unordered_set<std::string> taken;
    std::vector<const std::string*> waiting;

    // 1. Names handed out before keep them: a name never moves to another file while its own
    //    file is there.
    for (const std::string& host : hostNames) {
        auto before = given ? given->find(host) : DosGivenNames::const_iterator{};
        if (given && before != given->end() && taken.insert(before->second).second) {
            names.push_back(DosName{host, before->second});
        } else {
            waiting.push_back(&host);
        }
    }

    // 2. Valid 8.3 names keep their name, in upper case (the first in byte order of names
    //    equal but for case).
    struct Waiting {
        const std::string* host; // the host name
        std::string text;        // in the code page
        bool exact;              // every character in the code page
    };
    std::vector<Waiting> needAlias;
    for (const std::string* host : waiting) {
        bool exact = true;
        std::string text = cp437FromUtf8Exact(*host, '_', &exact);
        if (exact && shortText(text) && taken.insert(dosUpper(text)).second) {
            names.push_back(DosName{*host, dosUpper(text)});
        } else {
            needAlias.push_back(Waiting{host, text, exact});
        }
    }

    // 3. The others get the first free alias of their own form; only a clash moves a name on
    //    to ~2, ~3, ...
    for (const Waiting& entry : needAlias) {
        const std::string* host = entry.host;
        AliasForm form = aliasForm(*host, entry.text, entry.exact);
        for (unsigned number = 1;; number++) {
            std::string alias = aliasNumber(form, number);
            if (taken.insert(alias).second) {
                names.push_back(DosName{*host, alias});
                break;
            }
        }
    }

    std::sort(names.begin(), names.end(),
              [](const DosName& a, const DosName& b) { return a.dosName < b.dosName; });
    return names;
}

std::string dosNameBeside(const std::string& hostName, const std::vector<DosName>& names) {
    // The names are in DOS name order, as dosNamesOf gives them: a search by halves.
    auto taken = [&names](const std::string& dosName) {
        auto at = std::lower_bound(
            names.begin(), names.end(), dosName,
            [](const DosName& name, const std::string& wanted) { return name.dosName < wanted; });
        return at != names.end() && at->dosName == dosName;
    };
    bool exact = true;
    std::string text = cp437FromUtf8Exact(hostName, '_', &exact);
    if (exact && shortText(text) && !taken(dosUpper(text))) {
        return dosUpper(text);
    }
    AliasForm form = aliasForm(hostName, text, exact);
    for (unsigned number = 1;; number++) {
        std::string alias = aliasNumber(form, number);
        if (!taken(alias)) {
            return alias;
        }
    }
}

const DosName* dosFindName(const std::vector<DosName>& names, const std::string& component) {
    for (const DosName& name : names) {
        if (name.dosName == component) {
            return &name;
        }
    }
    return dosFindHostName(names, component);
}

const DosName* dosFindHostName(const std::vector<DosName>& names, const std::string& component) {
    // A host name but for case is a way to type a long name. A valid 8.3 name means the
    // entry showing under it: found as another file's host name, it would name a file other
    // than the one that showed under it.
    if (dosIsShortName(dosHostNameFor(component))) {
        return nullptr;
    }
    for (const DosName& name : names) {
        bool exact = true;
        std::string shown = dosShownName(name.hostName, &exact);
        if (exact && shown == component) {
            return &name;
        }
    }
    return nullptr;
}

void dosFcbName(const std::string& name, char fcb[11]) {
    memset(fcb, ' ', 11);
    if (name == "." || name == "..") {
        memcpy(fcb, name.data(), name.size());
        return;
    }
    size_t dot = name.find('.');
    std::string fields[2] = {name.substr(0, dot),
                             dot == std::string::npos ? std::string() : name.substr(dot + 1)};
    const int widths[2] = {8, 3};
    char* out = fcb;
    for (int field = 0; field < 2; field++) {
        for (int i = 0; i < widths[field] && i < static_cast<int>(fields[field].size()); i++) {
            char c = fields[field][i];
            if (c == '*') {
                memset(out + i, '?', widths[field] - i);
                break;
            }
            out[i] = static_cast<char>(cp437Upper(static_cast<uint8_t>(c)));
        }
        out += widths[field];
    }
}

bool dosFcbMatch(const char pattern[11], const char name[11]) {
    for (int i = 0; i < 11; i++) {
        if (pattern[i] != '?' && pattern[i] != name[i]) {
            return false;
        }
    }
    return true;
}
