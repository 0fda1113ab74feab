// The host file behind a DOS path, for the programs EXEC starts, by the DOS layer's rules.
#include "platform/exec.h"
#include "platform/machine.h"

bool execHostPath(const char* dosPath, std::string* hostPath, uint16_t* error) {
    *hostPath = machineHostPath(dosPath ? dosPath : "", error);
    return !hostPath->empty();
}
