/*
 * Appends a file's bytes unchanged, '\r' included, to the caller's text in chunks.
 */
#include "fontconv/text_file.h"

#include <cstdio>

bool readWholeFile(const std::string& path, std::string* text) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    char chunk[4096];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        text->append(chunk, got);
    }
    // A zero from fread may mean end or error; ask before fclose.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    return !failed;
}
