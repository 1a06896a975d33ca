// Reads the command line by the tables of option_table.h.

#include "src/client/cli/option_table.h"
#include "src/client/words/translate.h"

#include <algorithm>
#include <string>
#include <vector>

namespace tankduel {

namespace {

using namespace cli;

// A local copy of option_table.cpp's helper; the messages thrown from this file go through trText
// for translation.
[[noreturn]] void fail(const std::string& message) {
    throw UsageError(message);
}

// --help or --version, whichever comes first, wins over everything else on
// the line, mistakes included.
std::optional<FeedMode> answerOf(std::span<const std::string> args) {
    // The whole line is scanned before anything else is read, so "bogus --version" prints the
    // version instead of refusing "bogus". The outer loop runs over the arguments, so the earliest
    // one wins: "--version --help" yields Version. "--help=x" matches nothing here and is later
    // refused as an unknown option.
    for (std::string_view arg : args)
        for (const OptionRow& row : optionTable())
            if (row.answer && (arg == row.name || (!row.alias.empty() && arg == row.alias)))
                return row.answer;
    return std::nullopt;
}

const ModeRow& modeNamed(std::string_view word) {
    for (const ModeRow& mode : modeTable())
        if (mode.word == word)
            return mode;
    fail(withArgs(trText("CommandLine", "unknown mode '%1' (want %2)"), {word, modeWords()}));
}

// An option that takes a value or is a flag; --help and --version are not
// options here.
const OptionRow* optionNamed(std::string_view name) {
    // Rows without a read function (--help and --version) are skipped, so a form answerOf did not
    // catch, such as "--help=x", is unknown here.
    for (const OptionRow& row : optionTable())
        if (row.read && row.name == name)
            return &row;
    return nullptr;
}

// Collects the line before any mode-dependent check. It holds the options as read, the mode named
// by the first bare word, the later bare words as operands, and each option row met, in order.
struct Reading {
    FeedOptions options;
    const ModeRow* mode = nullptr;
    std::vector<std::string_view> operands;
    std::vector<const OptionRow*> given; // in order, repeats too
};

// The option at args[i], as --name value or --name=value; i moves on past
// its value.
void readOption(std::span<const std::string> args, std::size_t& i, Reading& reading) {
    const std::string_view arg = args[i];
    std::string_view name = arg, value;
    bool inlineValue = false;
    // The split is at the first '=', so "--line=a=b" gives the TEXT "a=b". A value given after a
    // space is taken as it stands, even when it starts with '-'.
    if (const auto equals = arg.find('='); equals != std::string_view::npos) {
        name = arg.substr(0, equals);
        value = arg.substr(equals + 1);
        inlineValue = true;
    }
    const OptionRow* row = optionNamed(name);
    if (!row)
        fail(withArgs(trText("CommandLine", "unknown option '%1'"), {name}));
    if (row->argument.empty()) {
        if (inlineValue)
            fail(withArgs(trText("CommandLine", "%1 takes no value"), {name}));
    } else if (!inlineValue) {
        // A value-taking option as the last argument has nothing left to read.
        if (i + 1 >= args.size())
            fail(withArgs(trText("CommandLine", "%1 needs a value"), {name}));
        value = args[++i];
    }
    // Values are read before the mode is known, so a malformed value is refused even for an option
    // the mode would later refuse. A repeated option overwrites its field and is recorded twice.
    row->read(row->name, value, reading.options);
    reading.given.push_back(row);
}

void takeFile(Reading& reading) {
    const ModeRow& mode = *reading.mode;
    if (mode.file == Operand::None)
        return;
    if (reading.operands.empty()) {
        if (mode.file == Operand::Required)
            fail(withArgs(trText("CommandLine", "%1 needs a FILE"), {mode.word}));
        return;
    }
    // The first bare word after the mode is the FILE; any further one stays in operands for
    // checkForMode to refuse.
    reading.options.file = std::string(reading.operands.front());
    reading.operands.erase(reading.operands.begin());
}

// "bench needs --clients K and --lines N" when either is missing.
void checkNeeds(const Reading& reading) {
    const ModeRow& mode = *reading.mode;
    std::vector<const OptionRow*> needed;
    bool missing = false;
    for (const OptionRow& row : optionTable()) {
        if (!contains(row.needs, mode.mode))
            continue;
        needed.push_back(&row);
        // Rows are compared by address, which works because both sides point into the same static
        // table.
        missing |= std::find(reading.given.begin(), reading.given.end(), &row) == reading.given.end();
    }
    if (!missing)
        return;
    std::string options;
    for (std::size_t i = 0; i < needed.size(); ++i) {
        // For bench, the needed rows are --clients and --lines, which gives "bench needs --clients
        // K and --lines N". Three rows would read "A, B and C".
        const std::string option = std::string(needed[i]->name) + ' ' + std::string(needed[i]->argument);
        options = i == 0                  ? option
                  : i + 1 < needed.size() ? options + ", " + option
                                          : withArgs(trText("CommandLine", "%1 and %2"), {options, option});
    }
    const std::string note = mode.needsNote.empty() ? std::string() : trText("CommandLine", mode.needsNote.data());
    fail(withArgs(trText("CommandLine", "%1 needs %2"), {mode.word, options}) + note);
}

// What can be told only once the whole line is read and the mode known.
void checkForMode(Reading& reading) {
    if (!reading.mode)
        fail(withArgs(trText("CommandLine", "no mode given (want %1)"), {modeWords()}));
    FeedOptions& options = reading.options;
    options.mode = reading.mode->mode;
    // Options were accepted for any mode while reading; here each given option must list the mode
    // in its takes set, so "check --host x" is refused.
    for (const OptionRow* row : reading.given)
        if (!contains(row->takes, options.mode))
            fail(withArgs(trText("CommandLine", "%1 does not apply to %2"), {row->name, reading.mode->word}));
    // Every row's check runs even for options not given; checkPort, for example, sees the default
    // port.
    for (const OptionRow& row : optionTable())
        if (row.check)
            row.check(options);
    // The order sets which mistake is reported first: a missing FILE, then missing needed options,
    // then a stray operand.
    takeFile(reading);
    checkNeeds(reading);
    if (!reading.operands.empty())
        fail(withArgs(trText("CommandLine", "unexpected argument '%1'"), {reading.operands.front()}));
}

} // namespace

FeedOptions parseFeedArguments(std::span<const std::string> args) {
    Reading reading;
    // On --help or --version, every other field keeps its default and nothing else on the line is
    // looked at.
    if (const std::optional<FeedMode> answer = answerOf(args)) {
        reading.options.mode = *answer;
        return reading.options;
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // A lone "-" is a bare word, such as check's standard input. Options may come before or
        // after the mode word, since the first bare word anywhere becomes the mode.
        if (arg.starts_with("-") && arg != "-")
            readOption(args, i, reading);
        else if (!reading.mode)
            reading.mode = &modeNamed(arg);
        else
            reading.operands.push_back(arg);
    }
    checkForMode(reading);
    return reading.options;
}

} // namespace tankduel
