// Screenshots compared with the reference pictures in tests/ref_imgs.
#include <cstdlib>
#include <filesystem>

#include "host/screenshot.h"
#include "support/velmora_test.h"

namespace fs = std::filesystem;

::testing::AssertionResult matchesReference(const std::string& png, const std::string& name) {
    std::string reference = std::string(VELMORA_SOURCE_DIR) + "/tests/ref_imgs/" + name + ".png";
    std::vector<uint8_t> got, want;
    int gotWidth = 0, gotHeight = 0, wantWidth = 0, wantHeight = 0;
    std::string error;
    // The new screenshot is decoded before anything else, so an unreadable one fails here and can
    // never replace a reference below.
    if (!readPng(png, &got, &gotWidth, &gotHeight, &error))
        return ::testing::AssertionFailure() << error;

    const char* update = std::getenv("VELMORA_UPDATE_REFS");
    // Only the exact value "1" switches to updating; the picture is then copied over the reference
    // and counts as a success without any comparison.
    if (update && std::string(update) == "1") {
        std::error_code failed;
        fs::create_directories(fs::path(reference).parent_path(), failed);
        // This call sets the error code anew, so a folder that could not be created shows up as a
        // failed copy.
        fs::copy_file(png, reference, fs::copy_options::overwrite_existing, failed);
        if (failed)
            return ::testing::AssertionFailure() << "cannot update " << reference;
        return ::testing::AssertionSuccess() << "updated " << reference;
    }

    std::string errFile = (fs::path(png).parent_path() / (name + "_err.png")).string();
    // Keeps the differing picture as name_err.png beside the screenshot and returns the start of
    // the message; each caller appends its own reason.
    auto mismatch = [&]() {
        fs::copy_file(png, errFile, fs::copy_options::overwrite_existing);
        return ::testing::AssertionFailure()
               << "screenshot differs from " << reference << "; got " << errFile
               << " (VELMORA_UPDATE_REFS=1 rebuilds the references): ";
    };
    if (!readPng(reference, &want, &wantWidth, &wantHeight, &error))
        return mismatch() << "no reference: " << error;
    // The loop below indexes both buffers by the size of the first, so the sizes have to agree
    // before it runs.
    if (gotWidth != wantWidth || gotHeight != wantHeight)
        return mismatch() << "size " << gotWidth << "x" << gotHeight << ", want " << wantWidth
                          << "x" << wantHeight;
    size_t differing = 0, first = 0;
    // Each pixel takes four bytes, of which the fourth, alpha, is not compared.
    for (size_t i = 0; i < got.size(); i += 4)
        if (got[i] != want[i] || got[i + 1] != want[i + 1] || got[i + 2] != want[i + 2]) {
            // Stores a pixel number, not a byte offset: in a picture 640 wide, 1290 is reported as
            // (10, 2).
            if (differing++ == 0)
                first = i / 4;
        }
    if (differing > 0)
        return mismatch() << differing << " pixels differ, the first at ("
                          << first % static_cast<size_t>(gotWidth) << ", "
                          << first / static_cast<size_t>(gotWidth) << ")";
    return ::testing::AssertionSuccess();
}
