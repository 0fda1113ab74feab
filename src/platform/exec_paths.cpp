// The DOS name of a file, for DOSBox.
#include "platform/dos_internal.h"
#include "platform/exec.h"
#include "platform/machine.h"

// Resolves a DOS path and rebuilds its text from the result; on any failure it returns false and
// leaves *dosName untouched.
bool execDosName(const char* dosPath, std::string* dosName) {
    DosPath path;
    DosResolved resolved;
    if (dosParsePath(dosPath ? dosPath : "", &path, false) != DOS_OK || path.device ||
        !dosDriveHasMedium(path.drive) || dosResolve(path, &resolved) != DOS_OK ||
        resolved.hostName.empty()) {
        return false;
    }
    // Only the parts are replaced; the drive stays as parsed.
    path.parts = resolved.dosParts;
    *dosName = dosPathText(path);
    return true;
}
