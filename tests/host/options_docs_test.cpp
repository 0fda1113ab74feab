// Every option --help lists is described in the manual page (as the build fills it) and in the
// README.
#include <gtest/gtest.h>
#include <regex>
#include <set>

#include "host/options.h"
#include "support/velmora_test.h"

namespace {

TEST(OptionsDocs, EveryOptionIsInTheManualPageAndTheReadme) {
    const std::string usage = optionsUsage();
    const std::string manual = readFile(VELMORA_BUILD_DIR "/docs/velmora.1");
    const std::string readme = readFile(VELMORA_SOURCE_DIR "/README.md");
    ASSERT_FALSE(manual.empty());
    std::set<std::string> options;
    const std::regex option("--[a-z][a-z-]*");
    for (std::sregex_iterator it(usage.begin(), usage.end(), option), end; it != end; ++it)
        options.insert(it->str());
    EXPECT_GE(options.size(), 17u) << usage;
    for (const std::string& name : options) {
        const std::string inManual = std::regex_replace(name, std::regex("-"), "\\-");
        EXPECT_NE(manual.find(inManual), std::string::npos) << name << " is not in velmora.1";
        EXPECT_NE(readme.find("`" + name), std::string::npos) << name << " is not in the README";
    }
}

} // namespace
