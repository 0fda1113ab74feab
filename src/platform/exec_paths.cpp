// The host file behind a DOS path, for the programs EXEC starts, by the DOS layer's rules; and
// the DOS name of that file, for DOSBox.
#include "platform/dos_internal.h"
#include "platform/exec.h"
#include "platform/machine.h"

bool execHostPath(const char* dosPath, std::string* hostPath, uint16_t* error) {
    *hostPath = machineHostPath(dosPath ? dosPath : "", error);
    return !hostPath->empty();
}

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
