#pragma once
// A program's output split into its lines, for tests that compare them.

#include <sstream>
#include <string>
#include <vector>

namespace tankduel::testing {

inline std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

} // namespace tankduel::testing
