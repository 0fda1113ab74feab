// What the libFuzzer targets share: one temporary C: drive for the whole run, a file written
// there from the input, and a check that stops the run with a message when an invariant breaks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The host folder of C:, made and mapped (current directory C:\) on the first call. The
// emulated PC is reset once then, and standard output goes to /dev/null; later calls give the
// same folder.
const std::string& fuzzDrive();
// fuzzDrive, and the 640 x 480 16-colour screen set on the first call, for targets that draw.
void fuzzScreen();
// Writes the bytes as the file `relative` beneath the drive (folders made as needed).
void fuzzWriteFile(const std::string& relative, const uint8_t* data, size_t size);
std::string fuzzReadFile(const std::string& relative); // empty when missing
void fuzzRemoveFile(const std::string& relative);

// Ends the run as a crash, which libFuzzer reports with the input, when `holds` is false.
void fuzzCheck(bool holds, const char* what);
