// libFuzzer target for DOS path canonicalisation: the input's first byte chooses wildcards and
// the current directory, the rest is a DOS path. A canonical path has clean upper-case parts
// and canonicalises to itself; a host path found for it lies beneath its drive's folder, also
// on a drive that holds a link to a folder outside.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "dos/dos.h"
#include "dos/dos_internal.h"
#include "fuzz_support.h"
#include "pc/machine.h"

namespace fs = std::filesystem;

namespace {

bool beneath(const std::string& path, const std::string& folder) {
    std::error_code ignored;
    const fs::path real = fs::weakly_canonical(path, ignored);
    const fs::path root = fs::weakly_canonical(folder, ignored);
    const std::string text = real.string();
    return text == root.string() || text.rfind(root.string() + "/", 0) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool started = false;
    if (!started) {
        const std::string& drive = fuzzDrive();
        fuzzWriteFile("DIR/FILE.TXT", reinterpret_cast<const uint8_t*>("x"), 1);
        fuzzWriteFile("a long folder name/with a long file.text",
                      reinterpret_cast<const uint8_t*>("y"), 1);
        std::error_code ignored;
        fs::create_directory_symlink("/", drive + "/OUT", ignored);
        fs::create_directory_symlink("DIR", drive + "/IN", ignored);
        started = true;
    }
    if (size == 0) {
        return 0;
    }
    const bool wildcards = (data[0] & 1) != 0;
    machineSetCurrentDirectory((data[0] & 2) != 0 ? "C:\\DIR" : "C:\\");
    const std::string path(reinterpret_cast<const char*>(data + 1), size - 1);
    if (path.find('\0') != std::string::npos) {
        return 0;
    }

    DosPath parsed;
    if (dosParsePath(path.c_str(), &parsed, wildcards) == DOS_OK) {
        fuzzCheck(parsed.drive < 26, "a drive letter");
        for (const std::string& part : parsed.parts) {
            fuzzCheck(!part.empty() && part != "." && part != "..", "no empty, . or .. part");
            fuzzCheck(part.find_first_of("\\/:") == std::string::npos, "no separator in a part");
            for (char c : part) {
                fuzzCheck(c < 'a' || c > 'z', "parts in upper case");
            }
        }
        DosPath again;
        fuzzCheck(dosParsePath(dosPathText(parsed).c_str(), &again, wildcards) == DOS_OK &&
                      again.drive == parsed.drive && again.parts == parsed.parts,
                  "a canonical path canonicalises to itself");
    }
    DosError error = DOS_OK;
    const std::string host = machineHostPath(path, &error);
    if (!host.empty()) {
        fuzzCheck(beneath(host, fuzzDrive()), "a path stays beneath its drive");
    }
    return 0;
}
