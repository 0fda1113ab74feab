// Placeholder bodies so the platform links while the DOS layer is written.
#include <cstdarg>

#include "platform/dos.h"
#include "platform/file.h"
#include "platform/machine.h"

// Answers each call with a fixed result and keeps no state: setters drop their arguments, and
// queries report a machine without files, waiting keys, environment or interrupt handlers. Nothing
// is remembered, so calls may come in any order and a value that was set is not seen by a later
// get. The drive number counts from A as 0, so 2 is C:, in step with machineCurrentDirectory.
uint8_t dosGetDrive() {
    return 2;
}
void dosSetDrive(uint8_t) {}
// The empty text stands for the root: dosExec puts a backslash in front of it and records "\" as
// the directory.
uint16_t dosGetCurrentDirectory(uint8_t, char* buffer64) {
    buffer64[0] = 0;
    return DOS_OK;
}
uint16_t dosChangeDirectory(const char*) {
    return DOS_PATH_NOT_FOUND;
}
uint16_t dosMakeDirectory(const char*) {
    return DOS_ACCESS_DENIED;
}
uint16_t dosRemoveDirectory(const char*) {
    return DOS_ACCESS_DENIED;
}
uint16_t dosDeleteFile(const char*) {
    return DOS_FILE_NOT_FOUND;
}
uint16_t dosRename(const char*, const char*) {
    return DOS_FILE_NOT_FOUND;
}
// The attribute byte is left as it was. dosTemporaryName takes the failure for a free name, so its
// first try, ending in VM000000.$$$, is accepted.
uint16_t dosGetAttributes(const char*, uint8_t*) {
    return DOS_FILE_NOT_FOUND;
}
uint16_t dosDiskFree(uint8_t, DiskFree*) {
    return DOS_INVALID_DRIVE;
}
uint16_t dosFindFirst(const char*, uint8_t, DosFindData*) {
    return DOS_NO_MORE_FILES;
}
uint16_t dosFindNext(DosFindData*) {
    return DOS_NO_MORE_FILES;
}
bool dosSameFile(const char*, const char*) {
    return false;
}
void dosGetTime(DosTime* time) {
    *time = DosTime{12, 0, 0, 0};
}
// 1 January 2000 was a Saturday, which is day 6 when Sunday is 0.
void dosGetDate(DosDate* date) {
    *date = DosDate{2000, 1, 1, 6};
}
bool dosKeyWaiting() {
    return false;
}
uint8_t dosReadKey() {
    return 0;
}
bool dosPushKey(uint8_t) {
    return false;
}
void dosWriteChar(char) {}
void dosWriteString(const char*) {}
const char* dosGetEnv(const char*) {
    return nullptr;
}
// With a count of 0, execEnvironment reads none of its entries and adds TERM=xterm itself.
size_t dosEnvironment(const char**, size_t) {
    return 0;
}
InterruptVector dosGetVector(uint8_t) {
    return nullptr;
}
void dosSetVector(uint8_t, InterruptVector) {}
InterruptVector dosDefaultVector(uint8_t) {
    return nullptr;
}
uint16_t dosGetPsp() {
    return 0x0800;
}

File* fileOpen(const char*, const char*) {
    return nullptr;
}
uint16_t fileLastError() {
    return DOS_FILE_NOT_FOUND;
}
int fileClose(File*) {
    return 0;
}
size_t fileRead(void*, size_t, size_t, File*) {
    return 0;
}
size_t fileWrite(const void*, size_t, size_t, File*) {
    return 0;
}
int fileGetc(File*) {
    return FILE_EOF;
}
int filePutc(int, File*) {
    return FILE_EOF;
}
char* fileGets(char*, int, File*) {
    return nullptr;
}
int filePuts(const char*, File*) {
    return FILE_EOF;
}
int filePrintf(File*, const char*, ...) {
    return -1;
}
long fileTell(File*) {
    return -1;
}
int fileSeek(File*, long, int) {
    return -1;
}
// True from the start, so a loop that tests for the end before it reads stops at once.
bool fileAtEnd(File*) {
    return true;
}
bool fileError(File*) {
    return false;
}
int fileFlush(File*) {
    return 0;
}

void machineReset() {}
bool machineMapDrive(char, const std::string&, bool) {
    return false;
}
bool machineSetFloppy(char, const std::string&) {
    return false;
}
bool machineSetCurrentDirectory(const std::string&) {
    return false;
}
std::string machineCurrentDirectory() {
    return "C:\\";
}
// From an empty map execParseDriveMap makes an empty list of drives.
std::string machineDriveMap() {
    return "";
}
std::string machineHostFolder(char) {
    return "";
}
void machineSetEnv(const std::string&, const std::string&) {}
bool machineSetFixedClock(const std::string&) {
    return false;
}
bool machineClockFixed() {
    return false;
}
void machineAdvanceClock(uint64_t) {}
void machineKeyPress(uint8_t) {}
void machineExtendedKeyPress(uint8_t) {}
void machineBreak() {}
bool machineKeyQueueEmpty() {
    return true;
}
uint32_t machineKeyReads() {
    return 0;
}
