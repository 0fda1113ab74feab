// libFuzzer target for the 8.3 names of a folder: the input, cut at NUL and '/', as host names.
// Every host name gets one DOS name, 8.3 in upper case, none twice, found again by its name.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "dos/dos_internal.h"
#include "fuzz_support.h"

// Collects the distinct names in the input, has dosNamesOf map them in one call, then checks each
// result by itself and against those before it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::set<std::string> unique;
    std::string name;
    // Runs one step past the data so that a last name with no separator after it is stored too;
    // testing i == size first keeps data[size] from being read.
    for (size_t i = 0; i <= size; i++) {
        if (i == size || data[i] == 0 || data[i] == '/') {
            if (!name.empty() && name != "." && name != "..") {
                // The set drops repeats, which the check for repeated host names below relies on.
                unique.insert(name);
            }
            name.clear();
        } else {
            name += char(data[i]);
        }
    }
    const std::vector<std::string> hostNames(unique.begin(), unique.end());
    const std::vector<DosName> names = dosNamesOf(hostNames);
    fuzzCheck(names.size() == hostNames.size(), "one DOS name for each host name");
    std::set<std::string> shown;
    std::set<std::string> hosts;
    for (const DosName& entry : names) {
        const std::string& dos = entry.dosName;
        const size_t dot = dos.find('.');
        // For "AB.TXT" the dot is at 2, so base is 2 and the extension 6 - 2 - 1 = 3.
        const size_t base = dot == std::string::npos ? dos.size() : dot;
        fuzzCheck(base >= 1 && base <= 8 && (dot == std::string::npos || dos.size() - dot - 1 <= 3),
                  "an 8.3 name");
        // Unsigned, so that bytes from 0x80 up pass the c > 0x20 test instead of counting as
        // negative.
        for (unsigned char c : dos) {
            fuzzCheck((c < 'a' || c > 'z') && c > 0x20 && c != '/' && c != '\\',
                      "upper case, no space, control character or separator");
        }
        fuzzCheck(shown.insert(dos).second, "no DOS name twice");
        fuzzCheck(hosts.insert(entry.hostName).second, "no host name twice");
        const DosName* found = dosFindName(names, dos);
        fuzzCheck(found != nullptr && found->hostName == entry.hostName,
                  "a DOS name finds its own host name");
    }
    return 0;
}
