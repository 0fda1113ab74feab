// From a canonical DOS path to host names: each component is looked up among the DOS names
// of its folder (8.3 names, aliases, or the host name itself but for case).
#include "platform/dos_internal.h"

uint16_t dosResolve(const DosPath& path, DosResolved* result) {
    *result = DosResolved{};
    if (path.parts.empty()) {
        result->root = true;
        return DOS_OK;
    }
    std::vector<std::string> hostNames;
    for (size_t i = 0; i < path.parts.size(); i++) {
        bool last = i + 1 == path.parts.size();
        if (!hostFolderNames(path.drive, result->folder, &hostNames))
            return DOS_PATH_NOT_FOUND;
        std::vector<DosName> names = dosNamesOf(hostNames);
        const DosName* found = dosFindName(names, path.parts[i]);
        if (!found) {
            if (last)
                return DOS_OK;
            return DOS_PATH_NOT_FOUND;
        }
        result->dosParts.push_back(found->dosName);
        if (last) {
            result->hostName = found->hostName;
            result->dosName = found->dosName;
        } else {
            result->folder = hostJoin(result->folder, found->hostName);
        }
    }
    return DOS_OK;
}

std::string dosResolvedHost(const DosResolved& resolved) {
    return hostJoin(resolved.folder, resolved.hostName);
}
