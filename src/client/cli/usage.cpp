// The text --help prints, made from the tables: a line per mode with the
// options it takes, then the common options.

#include "src/client/cli/option_table.h"
#include "src/client/words/translate.h"

#include <string>

namespace tankduel {

namespace {

using namespace cli;

constexpr const char* kSummary =
    TANKDUEL_TR_NOOP("Usage", "Speaks the tankduel line protocol to a running server (default localhost:1234).\n");

constexpr const char* kClosing =
    TANKDUEL_TR_NOOP("Usage",
                     "replay and bench first check their lines as check does: replay refuses a file\n"
                     "with a line that would close the connection (--send-bad sends it all the same,\n"
                     "then exits 1), bench refuses a --line that would close it or be ignored.\n"
                     "\n"
                     "Exit status: 0 done (play: its window closed; watch: its window closed or\n"
                     "Ctrl-C), 1 connection or server failure, or a line that closes the\n"
                     "connection, 2 bad arguments.\n");

// Where the texts beside the modes and beside the common options start.
constexpr std::size_t kModeTextColumn = 30;
constexpr std::size_t kOptionTextColumn = 16;

// "  HEAD" and the text's lines from the column on, the first beside the
// head where it leaves two spaces, else under it.
void addEntry(std::string& usage, std::string_view head, std::string_view text, std::size_t column) {
    std::string line = "  " + std::string(head);
    if (line.size() + 2 <= column) {
        line.resize(column, ' ');
    } else {
        usage += line + '\n';
        line.assign(column, ' ');
    }
    for (;;) {
        const std::size_t end = text.find('\n');
        usage += line + std::string(text.substr(0, end)) + '\n';
        if (end == std::string_view::npos)
            return;
        text.remove_prefix(end + 1);
        line.assign(column, ' ');
    }
}

std::string optionText(const OptionRow& row) {
    return row.argument.empty() ? std::string(row.name) : std::string(row.name) + ' ' + std::string(row.argument);
}

bool isCommon(const OptionRow& row) {
    return !row.help.empty();
}

// "bench --clients K --lines N [--line TEXT] [--timeout S]": the options it
// needs bare, the others in brackets.
std::string modeLine(const ModeRow& mode) {
    std::string line(mode.word);
    if (mode.file == Operand::Required)
        line += " FILE";
    else if (mode.file == Operand::Optional)
        line += " [FILE]";
    for (const OptionRow& row : optionTable()) {
        const bool own = !isCommon(row) && contains(row.takes, mode.mode);
        if (!own && !contains(row.synopsis, mode.mode))
            continue;
        line += contains(row.needs, mode.mode) ? ' ' + optionText(row) : " [" + optionText(row) + ']';
    }
    return line;
}

std::string makeUsage() {
    std::string usage = trText("Usage", "Usage:") + " tankduel-feed";
    for (const OptionRow& row : optionTable())
        if (isCommon(row) && !row.argument.empty())
            usage += " [" + optionText(row) + ']';
    usage += trText("Usage", " MODE [options]") + '\n';
    usage += trText("Usage", kSummary);
    usage += '\n' + trText("Usage", "Modes:") + '\n';
    for (const ModeRow& mode : modeTable())
        addEntry(usage, modeLine(mode), trText("Usage", mode.help.data()), kModeTextColumn);
    usage += '\n' + trText("Usage", "Common options:") + '\n';
    for (const OptionRow& row : optionTable())
        if (isCommon(row))
            addEntry(usage, optionText(row), trText("Usage", row.help.data()), kOptionTextColumn);
    usage += '\n';
    usage += trText("Usage", kClosing);
    return usage;
}

} // namespace

std::string feedUsage() {
    return makeUsage();
}

} // namespace tankduel
