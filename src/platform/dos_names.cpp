// The 8.3 view of host names: which names DOS can show as they are, the aliases of the
// others, and DOS wildcard matching in FCB form.
#include <algorithm>
#include <cstring>
#include <map>
#include <set>

#include "platform/dos_internal.h"

namespace {

char upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Characters DOS allows in a file name besides letters and digits.
bool shortNameChar(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u >= 0x80)
        return true;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
        return true;
    return strchr("!#$%&'()-@^_`{}~", c) != nullptr && c != 0;
}

std::string upperText(const std::string& text) {
    std::string result = text;
    for (char& c : result)
        c = upper(c);
    return result;
}

// The characters of an alias part: upper case, blanks and dots left out, others as '_'.
std::string aliasPart(const std::string& text, size_t limit) {
    std::string result;
    for (char c : text) {
        if (result.size() >= limit)
            break;
        if (c == ' ' || c == '.')
            continue;
        result += shortNameChar(c) ? upper(c) : '_';
    }
    return result;
}

} // namespace

bool dosIsShortName(const std::string& hostName) {
    size_t dot = hostName.find('.');
    std::string base = hostName.substr(0, dot);
    std::string extension = dot == std::string::npos ? std::string() : hostName.substr(dot + 1);
    if (base.empty() || base.size() > 8 || extension.size() > 3)
        return false;
    if (dot != std::string::npos && extension.empty())
        return false;
    for (char c : base + extension) {
        if (!shortNameChar(c))
            return false;
    }
    // A file called like a device could never be opened under its own name.
    return !dosIsDeviceName(upperText(hostName));
}

std::vector<DosName> dosNamesOf(std::vector<std::string> hostNames) {
    std::sort(hostNames.begin(), hostNames.end());
    std::vector<DosName> names;
    names.reserve(hostNames.size());
    std::set<std::string> taken;
    std::vector<const std::string*> needAlias;
    std::map<std::string, unsigned> lastNumber; // per stem and extension: the last N given

    // 1. Valid 8.3 names keep their name, in upper case.
    for (const std::string& host : hostNames) {
        std::string shown = upperText(host);
        if (dosIsShortName(host) && taken.insert(shown).second)
            names.push_back(DosName{host, shown});
        else
            needAlias.push_back(&host);
    }

    // 2. The others get BASENA~N.EXT, N counting up among names of the same stem.
    for (const std::string* host : needAlias) {
        size_t start = host->find_first_not_of('.');
        std::string stripped = start == std::string::npos ? std::string() : host->substr(start);
        size_t dot = stripped.rfind('.');
        std::string base = aliasPart(stripped.substr(0, dot), 8);
        std::string extension =
            dot == std::string::npos ? std::string() : aliasPart(stripped.substr(dot + 1), 3);
        if (base.empty())
            base = "_";
        if (!extension.empty())
            extension = "." + extension;
        unsigned& number = lastNumber[base + extension];
        for (;;) {
            std::string tail = "~" + std::to_string(++number);
            std::string alias = base.substr(0, 8 - tail.size()) + tail + extension;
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

const DosName* dosFindName(const std::vector<DosName>& names, const std::string& component) {
    for (const DosName& name : names) {
        if (name.dosName == component)
            return &name;
    }
    for (const DosName& name : names) {
        if (upperText(name.hostName) == component)
            return &name;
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
            out[i] = upper(c);
        }
        out += widths[field];
    }
}

bool dosFcbMatch(const char pattern[11], const char name[11]) {
    for (int i = 0; i < 11; i++) {
        if (pattern[i] != '?' && pattern[i] != name[i])
            return false;
    }
    return true;
}
