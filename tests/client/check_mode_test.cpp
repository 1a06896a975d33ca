// tankduel-feed check: each line's verdict as the server would read it, on
// files and on standard input, and how it names its decimal symbol.

#include "src/client/feed_modes.h"
#include "tests/support/text_lines.h"
#include "tests/support/verdict_cases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <locale.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace tankduel {
namespace {

using testing::linesOf;

// The process id keeps scratch files apart when several test processes share one temporary
// directory; `name` tells files within one run apart.
std::string scratchFile(const std::string& name) {
    return ::testing::TempDir() + std::to_string(::getpid()) + "_" + name;
}

struct CheckRun {
    int status;
    std::vector<std::string> out;
    std::string err;
};

// runFeed is called in process with string streams, so standard output comes back split into lines
// and standard error comes back whole.
CheckRun check(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int status = runFeed(args, out, err);
    return {status, linesOf(out.str()), err.str()};
}

// Runs check on the bytes as a file.
CheckRun checkBytes(const std::string& bytes, std::vector<std::string> args = {}) {
    const std::string path = scratchFile("check_lines.txt");
    // The file is written in binary so the test bytes, including a missing final newline, reach
    // check unchanged; the temporary stream flushes and closes at the end of the statement.
    std::ofstream(path, std::ios::binary) << bytes;
    // The mode and the path go first, so options passed by the caller follow them, as in "check
    // PATH --decimal X".
    args.insert(args.begin(), {"check", path});
    CheckRun run = check(args);
    std::remove(path.c_str());
    return run;
}

// Encodes one UTF-16 unit as UTF-8, covering units below 0x800: one byte below 0x80, else two. For
// example, U+066B gives 0xC0|0x19 = 0xD9 and then 0x80|0x2B = 0xAB.
std::string utf8(char16_t c) {
    std::string out;
    if (c < 0x80)
        return std::string(1, char(c));
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
    return out;
}

TEST(CheckMode, TellsWhatEachLineDoesAndStopsWhereTheConnectionWouldClose) {
    for (const testing::VerdictCase& c : testing::verdictCases()) {
        SCOPED_TRACE(c.name);
        // Each case's own separator is passed with --decimal, so the first output line names it as
        // coming from the option and the locale plays no part.
        const CheckRun run = checkBytes(c.bytes, {"--decimal", utf8(c.separator)});
        std::vector<std::string> expected = {"decimal symbol '" + utf8(c.separator) + "' (--decimal)"};
        expected.insert(expected.end(), c.verdicts.begin(), c.verdicts.end());
        // A case whose bytes end without a newline gets one closing line after its verdicts.
        if (c.incomplete)
            expected.push_back("end: incomplete last line, never applied");
        EXPECT_EQ(run.out, expected);
        EXPECT_EQ(run.status, c.checkStatus);
        EXPECT_EQ(run.err, "");
    }
}

// The kind of a text verdict: "N: red tank ...", "N: ignored: ...", "N: closes ...".
std::string kindOfText(const std::string& verdict) {
    // The text after the line number. For example, "2: closes the connection: ..." becomes "closes
    // the connection: ...", whose kind is "closes".
    const std::string text = verdict.substr(verdict.find(": ") + 2);
    if (text.starts_with("ignored"))
        return "ignored";
    return text.starts_with("closes") ? "closes" : "applied";
}

TEST(CheckMode, JsonTellsTheSameLinesOneObjectEach) {
    for (const testing::VerdictCase& c : testing::verdictCases()) {
        SCOPED_TRACE(c.name);
        const CheckRun run = checkBytes(c.bytes, {"--json", "--decimal", utf8(c.separator)});
        EXPECT_EQ(run.status, c.checkStatus);
        EXPECT_EQ(run.err, "");
        // One start object, one object per verdict and one end object. An incomplete last line
        // adds no object here; it shows only as a field of the end object.
        ASSERT_EQ(run.out.size(), c.verdicts.size() + 2);
        std::vector<nlohmann::json> objects;
        for (const std::string& line : run.out)
            objects.push_back(nlohmann::json::parse(line));
        EXPECT_EQ(objects.front(), nlohmann::json::parse(R"({"kind":"start","decimal_symbol":")" + utf8(c.separator) +
                                                         R"(","from":"--decimal"})"));
        for (std::size_t i = 0; i < c.verdicts.size(); ++i) {
            // JSON line numbers start at 1, matching the objects after the start object at index
            // 0.
            EXPECT_EQ(objects[i + 1]["line"], i + 1);
            EXPECT_EQ(objects[i + 1]["kind"], kindOfText(c.verdicts[i])) << c.verdicts[i];
        }
        const nlohmann::json& end = objects.back();
        EXPECT_EQ(end["kind"], "end");
        // The end reads "closed" only when a complete line closed the connection (status 1); in
        // every other case the input simply ran out.
        EXPECT_EQ(end["how"], c.checkStatus == 1 && !c.incomplete ? "closed" : "input ended");
        EXPECT_EQ(end["incomplete_last_line"], c.incomplete);
    }
}

TEST(CheckMode, ReadsStandardInputWithoutAFileOrWithADash) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{"check"}, {"check", "-"}}) {
        const std::string path = scratchFile("check_stdin.txt");
        std::ofstream(path, std::ios::binary) << "11290 140;0\n10 \n";
        // Standard input is saved and later restored with dup2, so later tests read the real
        // input. Meanwhile the scratch file sits on descriptor 0, so runFeed reads it as standard
        // input in both spellings.
        const int saved = ::dup(STDIN_FILENO);
        const int file = ::open(path.c_str(), O_RDONLY);
        ASSERT_GE(file, 0);
        ::dup2(file, STDIN_FILENO);
        ::close(file);
        const CheckRun run = check({args.begin(), args.end()});
        ::dup2(saved, STDIN_FILENO);
        ::close(saved);
        std::remove(path.c_str());
        ASSERT_EQ(run.out.size(), 3u) << run.err;
        // out[0] is the decimal symbol line, so the verdicts start at index 1.
        EXPECT_EQ(run.out[1], "1: red shell to (290, 140), angle 0: hit, red 1");
        EXPECT_EQ(run.out[2], "2: closes the connection: x text '' at column 3: empty");
        // A line that closes the connection gives check status 1.
        EXPECT_EQ(run.status, 1);
    }
}

TEST(CheckMode, AnUnreadableFileIsOneLineOnStandardErrorAndStatus2) {
    // "/" exists but is a directory, so it fails at read time rather than at lookup; both paths
    // must fail alike.
    for (const char* path : {"/nonexistent/lines.txt", "/"}) {
        const CheckRun run = check({"check", path});
        EXPECT_EQ(run.status, 2) << path;
        EXPECT_TRUE(run.out.empty()) << path;
        // rfind from position 0 tests that the message begins with the program name, the words
        // "cannot read" and the path.
        EXPECT_EQ(run.err.rfind(std::string("tankduel-feed: cannot read ") + path + ": ", 0), 0u) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
}

TEST(CheckMode, NamesTheDecimalSymbolAndWhereItCameFrom) {
    // Each case sets LC_ALL, LC_NUMERIC and LANG in that order, where an empty string unsets the
    // variable, and gives the expected first output line.
    struct Case {
        const char* lcAll;
        const char* lcNumeric;
        const char* lang;
        const char* first; // nullptr: the locale is not installed here
    };
    const auto installed = [](const char* name) {
        // Probing with newlocale tells whether a locale is installed without changing the process
        // locale; a successful probe is freed again.
        locale_t probe = newlocale(LC_NUMERIC_MASK, name, static_cast<locale_t>(0));
        if (probe != static_cast<locale_t>(0))
            freelocale(probe);
        return probe != static_cast<locale_t>(0);
    };
    const Case cases[] = {
        {"", "", "", "decimal symbol '.' (from C)"},
        {"C", "", "de_DE.UTF-8", "decimal symbol '.' (from C)"},
        {"", "de_DE.UTF-8", "C", "decimal symbol ',' (from de_DE.UTF-8)"},
        {"", "", "de_DE.UTF-8", "decimal symbol ',' (from de_DE.UTF-8)"},
        {"xx_NOWHERE.UTF-8", "", "", "decimal symbol '.' (fallback)"},
    };
    const char* names[] = {"LC_ALL", "LC_NUMERIC", "LANG"};
    std::string saved[3];
    bool had[3];
    // The three variables are saved here and restored after the cases, so no other test sees the
    // values set below.
    for (int i = 0; i < 3; ++i) {
        const char* value = std::getenv(names[i]);
        had[i] = value != nullptr;
        saved[i] = had[i] ? value : "";
    }
    for (const Case& c : cases) {
        const char* values[] = {c.lcAll, c.lcNumeric, c.lang};
        bool usable = true;
        for (int i = 0; i < 3; ++i) {
            if (*values[i] == '\0')
                ::unsetenv(names[i]);
            else
                ::setenv(names[i], values[i], 1);
            // Only the de_ locales are probed. C always exists, and the made-up name must stay
            // unresolvable to reach the fallback.
            usable &= std::string(values[i]).starts_with("de_") ? installed(values[i]) : true;
        }
        if (!usable)
            continue; // de_DE.UTF-8 is not installed here
        const CheckRun run = checkBytes("108 60;90\n");
        ASSERT_FALSE(run.out.empty());
        EXPECT_EQ(run.out[0], c.first);
    }
    for (int i = 0; i < 3; ++i) {
        if (had[i])
            ::setenv(names[i], saved[i].c_str(), 1);
        else
            ::unsetenv(names[i]);
    }
    // A symbol beyond ASCII can never match a received byte.
    const CheckRun arabic = checkBytes("1015 2;0\n", {"--decimal", "\xD9\xAB"});
    ASSERT_EQ(arabic.out.size(), 2u);
    EXPECT_EQ(arabic.out[0], "decimal symbol '\xD9\xAB' (--decimal); not ASCII: write whole numbers");
    EXPECT_EQ(arabic.out[1], "1: red tank to (15, 2), angle 0");
}

TEST(CheckMode, OneSceneFromLineToLine) {
    // The blue tank moves, and the red shell then hits it where it went.
    const CheckRun run = checkBytes("2050 50;0\n1160 60;0\n11290 140;0\n1160 60;0\n", {"--decimal", "."});
    // The third line moves the shell away without a hit; the fourth hits the moved tank again and
    // red's count goes to 2.
    EXPECT_EQ(run.out, (std::vector<std::string>{"decimal symbol '.' (--decimal)", "1: blue tank to (50, 50), angle 0",
                                                 "2: red shell to (60, 60), angle 0: hit, red 1",
                                                 "3: red shell to (290, 140), angle 0",
                                                 "4: red shell to (60, 60), angle 0: hit, red 2"}));
}

} // namespace
} // namespace tankduel
