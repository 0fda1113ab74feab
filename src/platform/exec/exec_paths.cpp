// The DOS name of a file, for DOSBox, and host programs found on the host's PATH.
#include <cstdlib>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "dos/dos_internal.h"
#include "exec/exec.h"
#include "pc/machine.h"

// Resolves the path on its drive and writes its DOS text; on false, for a device, a drive without
// medium or a path with no host name, *dosName is left untouched.
bool execDosName(const char* dosPath, std::string* dosName) {
    DosPath path;
    DosResolved resolved;
    if (dosParsePath(dosPath ? dosPath : "", &path, false) != DOS_OK || path.device ||
        !dosDriveHasMedium(path.drive) || dosResolve(path, &resolved) != DOS_OK ||
        resolved.hostName.empty()) {
        return false;
    }
    path.parts = resolved.dosParts;
    *dosName = dosPathText(path);
    return true;
}

std::string execFindOnPath(const std::string& name) {
    const char* path = getenv("PATH");
    std::string list = path ? path : "";
    size_t at = 0;
    // At `<=` a trailing colon still yields its empty last folder: "/bin:" ends with at = 5 =
    // size, searched as ".". An unset PATH likewise searches only ".".
    while (at <= list.size()) {
        size_t end = list.find(':', at);
        if (end == std::string::npos) {
            end = list.size();
        }
        std::string folder = list.substr(at, end - at);
        std::string candidate = (folder.empty() ? "." : folder) + "/" + name;
        struct stat info {};
        // A directory can pass X_OK too, hence the regular file test.
        if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        at = end + 1;
    }
    return "";
}
