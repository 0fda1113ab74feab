// PSF1 reading through zlib.
#include "fontconv/psf.h"

#include <zlib.h>

// Every check comes before the first write to *font, so a failed parse leaves it as it was.
bool parsePsf1(const std::vector<uint8_t>& bytes, PsfFont* font, std::string* error) {
    if (bytes.size() < 4 || bytes[0] != 0x36 || bytes[1] != 0x04) {
        *error = "not a PSF1 font (magic 36 04 missing)";
        return false;
    }
    const int mode = bytes[2];
    const int height = bytes[3];
    const int count = (mode & 0x01) ? 512 : 256;
    if (height == 0) {
        *error = "PSF1 font with glyph height 0";
        return false;
    }
    // Four header bytes and one byte per glyph row: 256 glyphs of height 16 need 4 + 4096 = 4100
    // bytes. Longer input is accepted.
    const size_t need = 4 + static_cast<size_t>(count) * height;
    if (bytes.size() < need) {
        *error = "PSF1 font cut short: " + std::to_string(bytes.size()) + " bytes, glyphs need " +
                 std::to_string(need);
        return false;
    }
    font->height = height;
    font->glyphCount = count;
    font->rows.assign(bytes.begin() + 4, bytes.begin() + static_cast<std::ptrdiff_t>(need));
    return true;
}

bool readPsf1File(const std::string& path, PsfFont* font, std::string* error) {
    gzFile file = gzopen(path.c_str(), "rb");
    if (file == nullptr) {
        *error = "cannot open " + path;
        return false;
    }
    std::vector<uint8_t> bytes;
    uint8_t chunk[4096];
    int got = 0;
    // gzread gives 0 at the end of the data and a negative value on an error, so the loop ends for
    // both and got tells them apart. Bytes gathered before an error are not parsed.
    while ((got = gzread(file, chunk, sizeof chunk)) > 0) {
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    const bool failed = got < 0;
    gzclose(file);
    if (failed) {
        *error = "cannot decompress " + path;
        return false;
    }
    if (!parsePsf1(bytes, font, error)) {
        *error = path + ": " + *error;
        return false;
    }
    return true;
}
