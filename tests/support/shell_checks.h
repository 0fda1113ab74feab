// What must hold after any run of the whole shell, however it was driven or starved: checks
// shared by the allocation-failure sweep and the random-input soak.
#pragma once

#include <map>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

// The windows of a dump agree with each other: windowOrder is a permutation of the window
// indexes, the active window is -1 or one that is not minimised, and every window that is not
// minimised has its title bar on the screen (while the shell still runs).
::testing::AssertionResult windowsConsistent(const nlohmann::json& dump);

// A sanitizer's report (AddressSanitizer, LeakSanitizer, UndefinedBehaviorSanitizer) in a
// run's output.
bool hasSanitizerReport(const std::string& output);

// Every regular file beneath `folder` with its bytes, by path relative to it.
using FileSnapshot = std::map<std::string, std::string>;
FileSnapshot snapshotFiles(const std::string& folder);

// Each file of `after` is as it was `before` or as a complete run left it (`whole`), or is a
// new file holding a whole copy of one of those, and every
// file that was there before and that the complete run kept is still there: what a run
// stopped by a failure may leave.
::testing::AssertionResult filesUnchangedOrWhole(const FileSnapshot& before,
                                                 const FileSnapshot& whole,
                                                 const FileSnapshot& after);
