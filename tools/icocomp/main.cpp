// icocomp: compiles text art into the shell's icon (40 x 20, 100 bytes) or pointer shape
// (8 x 12, 12 bytes) files.
//
//   icocomp --icon|--pointer OUTPUT ART.txt
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "icocomp/art.h"

namespace {

int fail(const std::string& message) {
    std::fprintf(stderr, "icocomp: %s\n", message.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        return fail("usage: icocomp --icon|--pointer OUTPUT ART.txt");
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
    std::ofstream out(argv[2], std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        return fail(std::string("cannot write ") + argv[2]);
    }
    return 0;
}
