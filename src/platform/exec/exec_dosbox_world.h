// What DOSBox gets of the host: its environment and its world.
#pragma once

#include <string>
#include <vector>

#include "exec/exec.h"
#include "exec/exec_sandbox.h"

// Only what DOSBox needs: HOME (its private home), PATH, the language, and the display (DISPLAY
// and a key of its own in the home) and the sound server when it shows a window and plays.
std::vector<std::string> execDosBoxEnvironment(const std::string& home, bool display, bool sound);
// Writes into `file` an untrusted key to the X display: the X server's SECURITY extension then
// keeps its holder to its own windows. False when the display offers none; the user's own key
// is written then, and the shell says once on standard error what DOSBox can reach.
bool execDosBoxDisplayKey(const std::string& file);
// The drives as DOSBox mounts them (the views of the DOS layer, never the drives' own folders)
// and its private home, with the display and the sound server as asked.
SandboxWorld execDosBoxWorld(const std::vector<ExecDrive>& drives, const std::string& home,
                             bool display, bool sound);
