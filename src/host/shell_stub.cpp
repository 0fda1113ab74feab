// Until the shell's entry routine exists, the host links against this one, which ends at once.
#include "host/shell_entry.h"

#if !__has_include("app/shell.h")
__attribute__((weak)) int shellMain() {
    return 0;
}
#endif
