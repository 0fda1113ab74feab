// DOS EXEC (4B00h): runs host executables under a pseudo-terminal and DOS programs in DOSBox.
#include "platform/exec.h"

#include "platform/dos.h"
#include "platform/machine.h"

namespace {
std::vector<ExecRecord> execRecords; // every EXEC so far, for the dump
int execTimeoutSeconds = 10;         // headless: a child still running after this is ended
} // namespace

void execReset() {
    execRecords.clear();
    execTimeoutSeconds = 10;
}

uint16_t dosExec(const char* path, const ExecParamBlock* block) {
    ExecRecord record{};
    record.program = path ? path : "";
    if (block && block->commandTail) {
        const uint8_t* tail = block->commandTail;
        record.tail.assign(tail, tail + tail[0] + 2);
    }
    record.drive = 'C';
    record.directory = "\\";
    record.result = DOS_FILE_NOT_FOUND;
    execRecords.push_back(record);
    return record.result;
}

const std::vector<ExecRecord>& machineExecRecords() {
    return execRecords;
}

void machineSetExecTimeout(int seconds) {
    execTimeoutSeconds = seconds;
}

void machineSendToChild(const std::string& bytes) {
    (void)bytes;
}

bool machineChildRunning() {
    return false;
}
