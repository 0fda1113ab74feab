// The DOS environment: the shell's own NAME=VALUE strings, not the host's.
#include <memory>
#include <string>
#include <vector>

#include "dos/dos.h"
#include "dos/dos_internal.h"
#include "pc/machine.h"

namespace {

struct EnvEntry {
    std::string text;  // "NAME=VALUE"
    size_t nameLength; // characters before '='
};

// Entries in the order they were first set; each lives on the heap so that the value's
// address stays put while other variables change.
std::vector<std::unique_ptr<EnvEntry>> environment;

std::string upperName(const std::string& name) {
    std::string result = name;
    for (char& c : result) {
        c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return result;
}

// Index of the variable in `environment`, or -1.
long findEntry(const std::string& name) {
    for (size_t i = 0; i < environment.size(); i++) {
        const EnvEntry& entry = *environment[i];
        if (entry.nameLength == name.size() && entry.text.compare(0, name.size(), name) == 0) {
            return static_cast<long>(i);
        }
    }
    return -1;
}

} // namespace

void dosEnvReset() {
    environment.clear();
}

void machineSetEnv(const std::string& name, const std::string& value) {
    std::string key = upperName(name);
    if (key.empty() || key.find('=') != std::string::npos) {
        return;
    }
    long index = findEntry(key);
    // As SET does: an empty value removes the variable.
    if (value.empty()) {
        if (index >= 0) {
            environment.erase(environment.begin() + index);
        }
        return;
    }
    auto entry = std::make_unique<EnvEntry>(EnvEntry{key + "=" + value, key.size()});
    if (index >= 0) {
        environment[static_cast<size_t>(index)] = std::move(entry);
    } else {
        environment.push_back(std::move(entry));
    }
}

const char* dosGetEnv(const char* name) {
    if (!name) {
        return nullptr;
    }
    long index = findEntry(upperName(name));
    if (index < 0) {
        return nullptr;
    }
    const EnvEntry& entry = *environment[static_cast<size_t>(index)];
    return entry.text.c_str() + entry.nameLength + 1;
}

size_t dosEnvironment(const char** entries, size_t max) {
    for (size_t i = 0; i < environment.size() && i < max; i++) {
        entries[i] = environment[i]->text.c_str();
    }
    return environment.size();
}
