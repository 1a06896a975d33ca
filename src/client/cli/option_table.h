#pragma once
// The command line of tankduel-feed as two tables: the modes (word, FILE
// operand, the paragraph --help gives each) and the options (name, argument,
// help, the modes that take and that need each, how its value is read). The
// usage text (usage.cpp), the parsing and every refusal (parse.cpp) come from
// them: a new option is one row in kOptions, a field in FeedOptions, and its
// words in the paragraph of each mode that takes it.

#include "src/client/cli/feed_options.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>

namespace tankduel::cli {

// A set of modes, one bit each.
using ModeSet = std::uint32_t;

constexpr ModeSet modeSet(std::initializer_list<FeedMode> modes) {
    ModeSet set = 0;
    for (FeedMode mode : modes)
        set |= ModeSet(1) << int(mode);
    return set;
}

constexpr bool contains(ModeSet set, FeedMode mode) {
    return (set & modeSet({mode})) != 0;
}

// The FILE a mode reads.
enum class Operand { None, Optional, Required };

struct ModeRow {
    FeedMode mode;
    std::string_view word;
    Operand file = Operand::None;
    // Its paragraph in --help: lines without their indentation, each ended by
    // an LF but the last.
    std::string_view help = {};
    // Said after the options it needs when one is missing.
    std::string_view needsNote = {};
};

struct OptionRow {
    std::string_view name;          // "--seconds"
    std::string_view argument = {}; // "S"; empty for a flag, which takes no value
    // A common option's lines under "Common options:" (as ModeRow::help); a
    // mode's own option has none: its mode's paragraph tells.
    std::string_view help = {};
    ModeSet takes = 0;    // the modes it applies to
    ModeSet needs = 0;    // the modes that cannot do without it
    ModeSet synopsis = 0; // modes whose line in --help shows this common option all the same
    // Reads the value (empty for a flag) into the options; throws UsageError
    // naming the option.
    void (*read)(std::string_view name, std::string_view value, FeedOptions& options) = nullptr;
    // Once the mode is known, whether or not the option was given.
    void (*check)(const FeedOptions& options) = nullptr;
    // --help and --version: anywhere on the line, the first of them ends the
    // parsing with this mode, mistakes and all.
    std::optional<FeedMode> answer = std::nullopt;
    std::string_view alias = {}; // -h
};

// In the order --help lists them.
std::span<const ModeRow> modeTable();
// In the order --help and the mode lines show them.
std::span<const OptionRow> optionTable();

// "demo, replay, ... or watch": every mode word.
std::string modeWords();

} // namespace tankduel::cli
