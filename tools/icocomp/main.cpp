// icocomp: compiles text art into the shell's icon (40 x 20, 100 bytes) or pointer shape
// (8 x 12, 12 bytes) files, or an icon art into the program's own icon: a PNG for desktops
// and a C++ source holding the same PNG for the window.
//
//   icocomp --icon|--pointer OUTPUT ART.txt
//   icocomp --program-icon OUTPUT.png OUTPUT.cpp ART.txt
#include <png.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "icocomp/art.h"

namespace {

// Reads an art file, packs it with compileArt and writes either the raw bytes or, for the program
// icon, a PNG and a C++ source holding the same bytes. main picks the form by argument count and
// first argument. Each failure goes through fail, which prints the reason and gives the exit
// status 1, so callers return its result directly.
int fail(const std::string& message) {
    std::fprintf(stderr, "icocomp: %s\n", message.c_str());
    return 1;
}

bool readText(const char* path, std::string* text) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream contents;
    contents << in.rdbuf();
    *text = contents.str();
    // False when the file could not be opened. An empty file still counts as read and is refused
    // later by compileArt for having 0 rows.
    return bool(in);
}

// The PNG, and a source defining PROGRAM_ICON_PNG and PROGRAM_ICON_PNG_SIZE with its bytes.
int programIcon(const char* pngPath, const char* sourcePath, const char* artPath) {
    std::string text;
    if (!readText(artPath, &text)) {
        return fail(std::string("cannot open ") + artPath);
    }
    std::vector<uint8_t> icon;
    std::string error;
    if (!compileArt(text, 40, 20, &icon, &error)) {
        return fail(std::string(artPath) + ": " + error);
    }
    std::vector<uint8_t> rgba = programIconPicture(icon);
    // Zeroing the structure matters: libpng's simplified API wants the opaque pointer null and the
    // unused fields clear before the first call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = PROGRAM_ICON_SIZE;
    image.height = PROGRAM_ICON_SIZE;
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With a null buffer libpng only works out how many bytes the PNG needs and stores that in
    // size. The second call takes size as the buffer's capacity. The row stride of 0 means rows
    // follow each other without padding.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr)) {
        return fail(std::string("cannot make the PNG: ") + image.message);
    }
    std::vector<uint8_t> png(size);
    if (!png_image_write_to_memory(&image, png.data(), &size, 0, rgba.data(), 0, nullptr)) {
        return fail(std::string("cannot make the PNG: ") + image.message);
    }
    // The second call sets size to the bytes really written, so the vector is cut to that before
    // it goes to both outputs.
    png.resize(size);
    std::ofstream pngOut(pngPath, std::ios::binary);
    pngOut.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    pngOut.close();
    std::ofstream source(sourcePath);
    source << "// Made by icocomp from " << artPath << ": the program's icon as a PNG.\n"
           << "#include \"host/program_icon.h\"\n\n"
           << "const unsigned char PROGRAM_ICON_PNG[] = {";
    for (size_t i = 0; i < png.size(); ++i) {
        // The cast to int makes the stream print a number; a uint8_t would go out as a character.
        // A new line starts at every 16th byte.
        source << (i % 16 == 0 ? "\n    " : " ") << int(png[i]) << ",";
    }
    source << "\n};\nconst unsigned int PROGRAM_ICON_PNG_SIZE = " << png.size() << ";\n";
    source.close();
    // Both streams are closed before this test, so a failure while flushing the last buffered
    // bytes is seen too.
    if (!pngOut || !source) {
        return fail(std::string("cannot write ") + pngPath + " or " + sourcePath);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // This form is tested first because it takes one argument more than the other two.
    if (argc == 5 && std::string(argv[1]) == "--program-icon") {
        return programIcon(argv[2], argv[3], argv[4]);
    }
    if (argc != 4) {
        return fail("usage: icocomp --icon|--pointer OUTPUT ART.txt\n"
                    "       icocomp --program-icon OUTPUT.png OUTPUT.cpp ART.txt");
    }
    const std::string kind = argv[1];
    int width = 0;
    int height = 0;
    if (kind == "--icon") {
        width = 40;
        height = 20;
    } else if (kind == "--pointer") {
        width = 8;
        height = 12;
    } else {
        return fail("unknown kind " + kind);
    }
    std::ifstream in(argv[3], std::ios::binary);
    if (!in) {
        return fail(std::string("cannot open ") + argv[3]);
    }
    std::stringstream text;
    text << in.rdbuf();
    std::vector<uint8_t> bytes;
    std::string error;
    if (!compileArt(text.str(), width, height, &bytes, &error)) {
        return fail(std::string(argv[3]) + ": " + error);
    }
    // The output is opened only once the art has compiled, so refused art leaves an existing
    // output file as it was.
    std::ofstream out(argv[2], std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        return fail(std::string("cannot write ") + argv[2]);
    }
    return 0;
}
