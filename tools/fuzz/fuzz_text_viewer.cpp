// libFuzzer target for the text viewer's loader: any bytes as a file opened in the viewer.
// Each line must be a terminated text without its line break, no longer than the viewer keeps,
// and there may be no more lines than the file has line breaks, plus one.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "apps/text_viewer.h"
#include "fuzz_support.h"
#include "widgets/widget.h"
#include "wm/window.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzScreen();
    fuzzWriteFile("VIEW.TXT", data, size);
    Window* window = showTextViewer("VIEW.TXT", "C:\\VIEW.TXT", nullptr);
    if (window == nullptr) {
        return 0;
    }
    size_t breaks = 0;
    for (size_t i = 0; i < size; i++) {
        breaks += data[i] == '\n' ? 1 : 0;
    }
    if (window->widgetCount > 0) {
        const Widget* list = window->widgets[0];
        fuzzCheck(list->count <= breaks + 1, "no more lines than the file has");
        for (uint16_t i = 0; i < list->count; i++) {
            const char* row = listRow(list, i);
            if (row == nullptr) {
                continue;
            }
            const size_t length = std::strlen(row);
            fuzzCheck(length <= TEXT_VIEWER_MAX_LINE, "a line is no longer than kept");
            fuzzCheck(std::memchr(row, '\n', length) == nullptr, "a line has no break");
        }
    }
    destroyWindow(window);
    return 0;
}
