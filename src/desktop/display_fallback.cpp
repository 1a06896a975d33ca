/*
 * Before Qt starts, selects the offscreen platform when nothing names a display or a platform. It
 * does this by setting QT_QPA_PLATFORM, which Qt reads when the application object is made.
 */
#include "src/desktop/display_fallback.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tankduel {

void useOffscreenWithoutDisplay(const char* program, int argc, char** argv) {
#ifdef _WIN32
    // Windows always has its desktop.
    (void)program, (void)argc, (void)argv;
#else
    // A "-platform" anywhere after the program name counts, whatever its position among the
    // arguments.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0)
            return;
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        // A variable set to an empty string counts as unset.
        return value && *value;
    };
    if (set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY"))
        return;
    std::fprintf(stderr, "%s: no display found, running on Qt's offscreen platform\n", program);
    std::fflush(stderr);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
#endif
}

} // namespace tankduel
