// Temporary drives and files for whole-program tests.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/velmora_test.h"

namespace fs = std::filesystem;

namespace {

// Copies what the sample drive has of an asset; a missing one is left out quietly, so that
// tests run before the drive is complete.
void copyAsset(const std::string& name, const std::string& driveC) {
    fs::path from = fs::path(VELMORA_BUILD_DIR) / "drive_c" / name;
    std::error_code ignored;
    // The recursive option serves the asset folders and does no harm for a single file such as
    // NORMAL.CUR.
    if (fs::exists(from, ignored))
        fs::copy(from, fs::path(driveC) / name, fs::copy_options::recursive, ignored);
}

} // namespace

TempDrive::TempDrive(unsigned assets) {
    char pattern[] = "/tmp/velmora-test-XXXXXX";
    // mkdtemp writes the final name over the X's, so pattern is a writable array. On failure
    // folder stays empty, which tells the destructor there is nothing to remove.
    if (!mkdtemp(pattern)) {
        ADD_FAILURE() << "cannot make a temporary folder";
        return;
    }
    folder = pattern;
    driveC = folder + "/drive_c";
    fs::create_directory(driveC);
    // Each asset is one bit: ASSETS_FONTS | ASSETS_CURSOR is 5 and leaves the icons out.
    if (assets & ASSETS_FONTS)
        copyAsset("FONTS", driveC);
    if (assets & ASSETS_ICONS)
        copyAsset("ICONS", driveC);
    if (assets & ASSETS_CURSOR)
        copyAsset("NORMAL.CUR", driveC);
}

TempDrive::~TempDrive() {
    if (folder.empty())
        return;
    const char* keep = std::getenv("VELMORA_KEEP_TEMP");
    // The failure state is that of the running test, so the drive has to be destroyed before the
    // test ends.
    if (::testing::Test::HasFailure() || (keep && std::string(keep) == "1")) {
        std::printf("test files kept in %s\n", folder.c_str());
        return;
    }
    // Deleting an entry needs write access to the folder holding it. Links are skipped because
    // changing permissions follows them, which would alter a folder outside this one.
    std::error_code ignored;
    // Make read-only folders a test made writable again so they can go.
    for (auto it = fs::recursive_directory_iterator(folder, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored))
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(folder, ignored);
}

std::string TempDrive::path(const std::string& name) const {
    return folder + "/" + name;
}
std::string TempDrive::onC(const std::string& name) const {
    return driveC + "/" + name;
}

void writeFile(const std::string& path, const std::string& contents) {
    std::error_code ignored;
    // An error here needs no report of its own: the open below then fails, and the stream stays
    // failed up to the check.
    fs::create_directories(fs::path(path).parent_path(), ignored);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << contents;
    if (!out)
        ADD_FAILURE() << "cannot write " << path;
}

// A missing file and an empty one both give an empty string; fileExists tells them apart.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool fileExists(const std::string& path) {
    std::error_code ignored;
    return fs::exists(path, ignored);
}

nlohmann::json readJson(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return nullptr;
    // With exceptions off, malformed text parses to a discarded value. It is turned into null,
    // which windowsConsistent reports as "no dump".
    nlohmann::json value = nlohmann::json::parse(in, nullptr, false);
    return value.is_discarded() ? nlohmann::json(nullptr) : value;
}
