// The state dump of a run: a JSON record of the screen, the settings, the windows, the
// desktop and the programs run, for tests and tools outside the program.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

constexpr int DUMP_RUNNING = -1; // exitStatus of a dump taken while the shell still runs

// The whole dump; `exitStatus` is the shell's status, or DUMP_RUNNING (written as null).
// In text mode `textScreen` holds the 25 rows as UTF-8 (code page 437 glyphs), trailing
// blanks removed; in graphics modes it is null.
nlohmann::ordered_json dumpState(int exitStatus);
// Writes dumpState to a file; false with a message when it cannot be written.
bool writeDump(const std::string& path, int exitStatus, std::string* error);
