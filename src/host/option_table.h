// The host program's options as one table: the parser walks it, and --help and the manual
// page's OPTIONS section are printed from it, so an option is written down once.
#pragma once

#include <cstdint>
#include <span>
#include <string>

struct Options;

// What follows an option's name.
enum class OptionValue : uint8_t {
    NONE,     // a flag: "--name=..." is refused
    REQUIRED, // the next argument, or the text after '='
    IGNORED,  // a flag that lets "--name=..." pass, the text unread (--help)
};

// The command line read so far, as an option's taker sees it.
struct OptionParse {
    Options* options = nullptr;   // what the options set
    bool headlessGiven = false;   // --headless: decided on once every option is read
    std::string* error = nullptr; // a taker's own whole message (--dosbox-conf's reader)
};

// Takes an option's value (empty for a flag) into the parse. False with `*why`, shown as
// "bad value for --name: 'value' (why)", or with the whole message in parse->error and `*why`
// left null.
using OptionTaker = bool (*)(const std::string& value, OptionParse* parse, const char** why);

struct OptionRecord {
    const char* name;      // "--drive"
    const char* alias;     // another spelling ("-h"), or null
    OptionValue value;     // whether a value follows
    const char* valueName; // the value as --help shows it ("X=DIR[:ro]"), or null for a flag
    const char* usage;     // the rest of its --help line
    OptionTaker take;      // what it sets
    const char* manual;    // its paragraph in the manual page, roff lines each ending in '\n'
};

// Every option, in the order --help and the manual list them.
std::span<const OptionRecord> optionTable();
