// check: what the server would make of the lines of a file or of standard
// input, line by line, without a server; as text, or with --json as one
// JSON object a line.

#include "src/client/modes/modes.h"
#include "src/client/net/feed_connection.h"
#include "src/client/process/input_bytes.h"
#include "src/client/words/translate.h"
#include "src/feed/line_verdict.h"
#include "src/ingest/line_check.h"
#include "src/ingest/verdict_json.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace tankduel {

int runCheck(const FeedOptions& options, std::ostream& out, std::ostream&) {
    const bool standardInput = options.file.empty() || options.file == "-";
    const std::string name = standardInput ? trText("Run", "standard input") : options.file;
    const int fd = standardInput ? STDIN_FILENO : openForReading(options.file);
    if (fd < 0 && errno == EINTR)
        throw Interrupted(); // a FIFO that no writer opened yet
    if (fd < 0)
        throw UsageError(withArgs(trText("Run", "cannot read %1: %2"), {name, std::strerror(errno)}));
    struct Closer {
        int fd;
        ~Closer() {
            if (fd != STDIN_FILENO)
                ::close(fd);
        }
    } closer{fd};
    // A folder opens, but reads fail: refused before the first line is written.
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode))
        throw UsageError(withArgs(trText("Run", "cannot read %1: %2"), {name, std::strerror(EISDIR)}));

    // Each line as soon as it is known: a pipe's lines show while they come.
    const DecimalSymbol symbol = feedDecimalSymbol(options);
    out << (options.json ? startJson(symbol) : decimalSymbolText(symbol)) << std::endl;
    FileBytes source(fd);
    SceneModel scene;
    LineCounts counts;
    const InputEnd end = checkLines(
        source, TFormatSettings{symbol.separator}, scene,
        [&](const LineSeen& seen) {
            if (options.json)
                return void(out << lineJson(seen) << std::endl);
            const LineVerdict verdict = verdictOf(seen);
            out << verdict.number << ": " << verdict.text << std::endl;
        },
        &counts);
    if (options.json && end != InputEnd::ReadFailed)
        out << checkEndJson(end, counts) << std::endl;
    switch (end) {
    case InputEnd::Whole:
        return 0;
    case InputEnd::IncompleteLastLine:
        if (!options.json)
            out << incompleteLineText() << std::endl;
        return 1;
    case InputEnd::Closed:
        return 1;
    case InputEnd::ReadFailed:
        if (source.error() == EINTR)
            throw Interrupted();
        throw UsageError(withArgs(trText("Run", "cannot read %1: %2"), {name, std::strerror(source.error())}));
    }
    return 1;
}

} // namespace tankduel
