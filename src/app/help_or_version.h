#pragma once
// `tankduel-server --help` and `--version`: answered before anything else
// starts (no application object, window, display or socket), so a packager's
// or a user's look at the program never starts a server. Only the first
// argument counts; any other argument is ignored, as the server always has.

#include <iosfwd>
#include <optional>

namespace tankduel {

// With --help or --version first, writes the usage text or
// "tankduel-server VERSION" to `out` and gives the exit status: 0, or 1 with
// a line on `err` when `out` cannot be written. Otherwise nothing.
std::optional<int> answerHelpOrVersion(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

} // namespace tankduel
