// The Run program dialog.
#include "apps/run_dialog.h"

Window* showRunDialog(const char* program) {
    (void)program;
    return nullptr;
}

int16_t runDialogHandler(Window* window, int16_t event, MouseState* mouse, int16_t* key) {
    (void)window;
    (void)mouse;
    (void)key;
    return static_cast<int16_t>(event + 100);
}
