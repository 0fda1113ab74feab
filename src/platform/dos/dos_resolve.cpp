// From a canonical DOS path to host names: each component is looked up among the DOS names
// of its folder (8.3 names, aliases, or the host name itself but for case).
#include <sys/stat.h>

#include "dos/dos_internal.h"
#include "pc/machine.h"

// Walks the path one component at a time, each host name found extending the folder in which the
// next is looked up. A last component that is not found still gives DOS_OK, with `folder` set and
// `hostName` empty, so a caller can tell a new name from an existing one; a missing folder on the
// way, or a failed lookup, is DOS_PATH_NOT_FOUND. machineHostPath builds on this, turns the empty
// name into an error and puts the drive's host folder in front.
DosError dosResolve(const DosPath& path, DosResolved* result) {
    *result = DosResolved{};
    if (path.parts.empty()) {
        result->root = true;
        return DOS_OK;
    }
    for (size_t i = 0; i < path.parts.size(); i++) {
        bool last = i + 1 == path.parts.size();
        DosName name;
        const int known = dosFolderLookup(path.drive, result->folder, path.parts[i], &name);
        if (known < 0) {
            return DOS_PATH_NOT_FOUND;
        }
        const DosName* found = known > 0 ? &name : nullptr;
        if (!found) {
            if (last) {
                return DOS_OK;
            }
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

// The steps run only while `*error` is still DOS_OK, so the first failure is the one reported,
// together with an empty string.
std::string machineHostPath(const std::string& dosPath, DosError* error) {
    DosPath path;
    DosResolved resolved;
    *error = dosParsePath(dosPath.c_str(), &path, false);
    if (*error == DOS_OK && (path.device || !dosDriveHasMedium(path.drive))) {
        *error = path.device ? DOS_ACCESS_DENIED : DOS_PATH_NOT_FOUND;
    }
    if (*error == DOS_OK) {
        *error = dosResolve(path, &resolved);
    }
    if (*error == DOS_OK && !resolved.root && resolved.hostName.empty()) {
        *error = DOS_FILE_NOT_FOUND;
    }
    struct stat status {};
    std::string relative = resolved.root ? std::string() : dosResolvedHost(resolved);
    if (*error == DOS_OK && !hostStatBeneath(path.drive, relative, &status)) {
        *error = DOS_ACCESS_DENIED;
    }
    if (*error != DOS_OK) {
        return std::string();
    }
    const std::string& root = dosDrives[path.drive].hostFolder;
    if (relative.empty()) {
        return root;
    }
    // A host folder "/" gives "/GAME" for "GAME", and "/c" gives "/c/GAME".
    return root + (root.back() == '/' ? "" : "/") + relative;
}
