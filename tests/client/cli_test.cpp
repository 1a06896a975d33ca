// The command line: what each mode accepts, and that anything else is
// refused with a message and status 2 before any connection is tried.

#include "src/client/cli/feed_options.h"
#include "src/client/feed_modes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <locale.h>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace tankduel {
namespace {

struct Outcome {
    int status;
    std::string out, err;
};

// Calls runFeed without a play runner, so play takes the path used when no window is present.
Outcome run(std::vector<std::string> args) {
    std::ostringstream out, err;
    int status = runFeed(args, out, err);
    return {status, out.str(), err.str()};
}

struct BadCase {
    std::vector<std::string> args;
    const char* message; // a part of the error line
};

TEST(FeedArguments, BadArgumentsExit2WithAMessageNamingTheProblem) {
    // The table covers a missing or unknown mode, values that fail to parse or fall out of range,
    // options given to a mode that does not take them, and modes missing their required options.
    // Port 0 is refused everywhere except for listen, where the message tells that it means a free
    // port.
    const BadCase cases[] = {
        {{}, "no mode given"},
        {{"attack"}, "unknown mode 'attack'"},
        {{"demo", "--speed", "3"}, "unknown option '--speed'"},
        {{"demo", "--seconds"}, "--seconds needs a value"},
        {{"demo", "--seconds", "soon"}, "--seconds wants a number, not 'soon'"},
        {{"demo", "--seconds", "0"}, "--seconds must lie between"},
        {{"demo", "--seconds", "-1"}, "--seconds must lie between"},
        {{"demo", "--seconds", "inf"}, "--seconds wants a number"},
        {{"demo", "extra"}, "unexpected argument 'extra'"},
        {{"demo", "--lines", "5"}, "--lines does not apply to demo"},
        {{"--port", "0", "demo"}, "--port must lie between 1 and 65535, not 0 (a free port is for listen only)"},
        {{"--port", "-1", "listen"}, "--port must lie between 1 and 65535 (listen: 0 for a free port), not -1"},
        {{"--port", "65536", "demo"}, "--port must lie between 1 and 65535"},
        {{"--port", "12x", "demo"}, "--port wants a whole number, not '12x'"},
        {{"--port=", "demo"}, "--port wants a whole number, not ''"},
        {{"--host", "", "demo"}, "--host needs a name"},
        {{"--decimal", "", "demo"}, "--decimal wants one character"},
        {{"--decimal", ".,", "demo"}, "--decimal wants one character"},
        {{"--decimal", "5", "demo"}, "--decimal wants one character that is not a digit"},
        {{"--decimal", ";", "demo"}, "--decimal wants one character"},
        {{"replay"}, "replay needs a FILE"},
        {{"replay", "a.txt", "b.txt"}, "unexpected argument 'b.txt'"},
        {{"replay", "a.txt", "--rate", "-5"}, "--rate must lie between"},
        {{"replay", "/nonexistent/lines.txt"}, "cannot read /nonexistent/lines.txt"},
        {{"replay", "/"}, "cannot read /: Is a directory"},
        {{"bench", "--lines", "10"}, "bench needs --clients K and --lines N"},
        {{"bench", "--clients", "2"}, "bench needs --clients K and --lines N"},
        {{"bench", "--clients", "0", "--lines", "10"}, "--clients must lie between 1 and 1000, not 0"},
        {{"bench", "--clients", "1", "--lines", "0"}, "--lines must lie between"},
        {{"bench", "--clients", "1", "--lines", "1", "--line", "11290 140;0\n"}, "--line must be one line"},
        {{"bench", "--clients", "1", "--lines", "1", "--seconds", "3"}, "--seconds does not apply to bench"},
        {{"idle", "--connections", "10"}, "idle needs --connections C and --seconds S"},
        {{"idle", "--seconds", "10"}, "idle needs --connections C and --seconds S"},
        {{"idle", "--connections", "-3", "--seconds", "1"}, "--connections must lie between"},
        {{"play", "--player"}, "--player needs a value"},
        {{"play", "--computer", "blue", "--player", "1"}, "--computer and --player do not go together"},
        {{"play", "--player", "2", "--computer=red"}, "--computer and --player do not go together"},
        {{"play", "--computer", "2"}, "--computer wants red or blue, not '2'"},
        {{"play", "--computer", "red", "--level", "expert"}, "--level wants easy, normal or hard, not 'expert'"},
        {{"play", "--level", "hard"}, "--level is for the computer: give --computer red|blue too"},
        {{"play", "--seed", "5"}, "--seed is for the computer"},
        {{"play", "--computer", "red", "--seed", "-1"}, "--seed must lie between 0 and 4294967295"},
        {{"demo", "--computer", "red"}, "--computer does not apply to demo"},
        {{"play", "--player", "3"}, "--player wants 1 (red) or 2 (blue), not '3'"},
        {{"play", "--player", "red"}, "--player wants 1 (red) or 2 (blue), not 'red'"},
        {{"play", "--player=0"}, "--player wants 1 (red) or 2 (blue), not '0'"},
        {{"demo", "--player", "1"}, "--player does not apply to demo"},
        {{"idle", "--connections", "1", "--seconds", "1", "--player", "2"}, "--player does not apply to idle"},
        {{"--decimal", ",", "play"}, "--decimal does not apply to play"},
        {{"play", "--seconds", "5"}, "--seconds does not apply to play"},
        {{"play", "extra"}, "unexpected argument 'extra'"},
        {{"plays"}, "unknown mode 'plays' (want demo, replay, bench, idle, play, check, listen or watch)"},
        {{"check", "a.txt", "b.txt"}, "unexpected argument 'b.txt'"},
        {{"check", "--host", "example.org"}, "--host does not apply to check"},
        {{"check", "--port", "1234"}, "--port does not apply to check"},
        {{"check", "--rate", "5"}, "--rate does not apply to check"},
        {{"listen", "--host", "127.0.0.1"}, "--host does not apply to listen"},
        {{"listen", "extra"}, "unexpected argument 'extra'"},
        {{"listen", "--send-bad"}, "--send-bad does not apply to listen"},
        {{"replay", "a.txt", "--send-bad=yes"}, "--send-bad takes no value"},
        {{"demo", "--send-bad"}, "--send-bad does not apply to demo"},
        {{"watch"}, "watch needs --watch-port P"},
        {{"watch", "--print"}, "watch needs --watch-port P"},
        {{"watch", "--watch-port", "0"}, "--watch-port must lie between 1 and 65535, not 0"},
        {{"watch", "--watch-port", "65536"}, "--watch-port must lie between 1 and 65535"},
        {{"watch", "--watch-port", "x"}, "--watch-port wants a whole number, not 'x'"},
        {{"watch", "--watch-port", "1235", "--port", "1234"}, "--port does not apply to watch"},
        {{"watch", "--watch-port", "1235", "--player", "1"}, "--player does not apply to watch"},
        {{"--decimal", ",", "watch", "--watch-port", "1235"}, "--decimal does not apply to watch"},
        {{"watch", "--watch-port", "1235", "--print=yes"}, "--print takes no value"},
        {{"play", "--print"}, "--print does not apply to play"},
        {{"play", "--fullscreen"}, "--fullscreen does not apply to play"},
        {{"watch", "--watch-port", "1235", "--fullscreen=yes"}, "--fullscreen takes no value"},
        {{"demo", "--watch-port", "1235"}, "--watch-port does not apply to demo"},
        // This build of the tests has no window.
        {{"watch", "--watch-port", "1235"}, "watch needs the window, and this tankduel-feed was built without Qt"},
    };
    for (const BadCase& c : cases) {
        // Each argument is shown in brackets so empty ones stay visible; for example, {"--port=",
        // "demo"} shows "[--port=] [demo] ".
        std::string shown;
        for (const auto& a : c.args)
            shown += "[" + a + "] ";
        Outcome r = run(c.args);
        EXPECT_EQ(r.status, 2) << shown;
        // The table holds only part of each message, so a match anywhere in standard error is
        // enough.
        EXPECT_NE(r.err.find(c.message), std::string::npos) << shown << "gave: " << r.err;
        // Every refusal starts with the program name at position 0.
        EXPECT_EQ(r.err.rfind("tankduel-feed: ", 0), 0u) << shown;
        // Nothing reaches standard output, so a refusal comes before any mode begins.
        EXPECT_TRUE(r.out.empty()) << shown;
    }
}

TEST(FeedArguments, HelpAnywherePrintsUsageAndExits0) {
    // Help wins even after an unknown mode such as "attack", which alone gives status 2.
    for (std::vector<std::string> args : {std::vector<std::string>{"--help"}, {"bench", "-h"}, {"attack", "--help"}}) {
        Outcome r = run(args);
        EXPECT_EQ(r.status, 0);
        EXPECT_NE(r.out.find("Usage: tankduel-feed"), std::string::npos);
        EXPECT_TRUE(r.err.empty());
    }
}

TEST(FeedArguments, VersionAnywherePrintsNameAndVersionAndExits0) {
    const std::string line = "tankduel-feed " + std::string(feedVersion()) + "\n";
    // The version must be three dot-separated whole numbers followed by a newline.
    EXPECT_TRUE(std::regex_match(line, std::regex("tankduel-feed [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << line;
    // --version wins over a missing mode, a port that demo would refuse and an unknown mode, and
    // it never starts play.
    for (std::vector<std::string> args : {std::vector<std::string>{"--version"},
                                          {"play", "--version"},
                                          {"--port", "0", "--version"},
                                          {"attack", "--version"}}) {
        Outcome r = run(args);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, line);
        EXPECT_TRUE(r.err.empty());
    }
    // The first of --help and --version wins.
    EXPECT_EQ(run({"--version", "--help"}).out, line);
    // -h comes first here, so the usage is printed instead of the version line.
    EXPECT_NE(run({"-h", "--version"}).out.find("Usage: tankduel-feed"), std::string::npos);
    EXPECT_NE(std::string(feedUsage()).find("--version"), std::string::npos);
}

TEST(FeedArguments, ModesTakeTheirOptionsInEitherSpellingAndPlace) {
    // Options come before and after the mode, with and without "=", and --decimal follows --line
    // without confusing the line's own digits.
    const std::vector<std::string> bench = {"--host=127.0.0.1", "bench",  "--clients",   "3",         "--port", "4321",
                                            "--lines=250",      "--line", "21+20 140;0", "--decimal", ","};
    FeedOptions b = parseFeedArguments(bench);
    EXPECT_EQ(b.mode, FeedMode::Bench);
    EXPECT_EQ(b.host, "127.0.0.1");
    EXPECT_EQ(b.port, 4321);
    EXPECT_EQ(b.clients, 3);
    EXPECT_EQ(b.lines, 250);
    EXPECT_EQ(b.line, "21+20 140;0");
    EXPECT_EQ(b.decimalSeparator, u',');

    // Without the options, host, port and line take these defaults, and the decimal separator
    // stays unset so the locale decides.
    FeedOptions defaults = parseFeedArguments(std::vector<std::string>{"bench", "--clients", "1", "--lines", "1"});
    EXPECT_EQ(defaults.host, "localhost");
    EXPECT_EQ(defaults.port, 1234);
    EXPECT_EQ(defaults.line, "11290 140;0");
    EXPECT_FALSE(defaults.decimalSeparator.has_value());

    FeedOptions demo = parseFeedArguments(std::vector<std::string>{"demo"});
    EXPECT_EQ(demo.mode, FeedMode::Demo);
    EXPECT_FALSE(demo.seconds.has_value()); // until interrupted

    FeedOptions replay = parseFeedArguments(std::vector<std::string>{"replay", "--rate", "0", "lines.txt"});
    EXPECT_EQ(replay.file, "lines.txt");
    // Rate 0 passes, while a negative rate is refused in the table above.
    EXPECT_EQ(replay.rate, 0);
    EXPECT_FALSE(replay.sendBad);
    EXPECT_TRUE(parseFeedArguments(std::vector<std::string>{"--send-bad", "replay", "lines.txt"}).sendBad);

    FeedOptions check = parseFeedArguments(std::vector<std::string>{"check", "--decimal", ",", "lines.txt"});
    EXPECT_EQ(check.mode, FeedMode::Check);
    EXPECT_EQ(check.file, "lines.txt");
    EXPECT_EQ(check.decimalSeparator, u',');
    // With no file, the name stays empty, meaning standard input; "-" is kept as given, and check
    // reads both the same way.
    EXPECT_EQ(parseFeedArguments(std::vector<std::string>{"check"}).file, ""); // standard input
    EXPECT_EQ(parseFeedArguments(std::vector<std::string>{"check", "-"}).file, "-");

    FeedOptions listen = parseFeedArguments(std::vector<std::string>{"listen"});
    EXPECT_EQ(listen.mode, FeedMode::Listen);
    EXPECT_EQ(listen.port, 1234);
    // Only listen accepts port 0.
    EXPECT_EQ(parseFeedArguments(std::vector<std::string>{"listen", "--port", "0"}).port, 0); // a free port

    FeedOptions idle = parseFeedArguments(std::vector<std::string>{"idle", "--seconds", "1.5", "--connections", "7"});
    EXPECT_EQ(idle.connections, 7);
    EXPECT_EQ(idle.seconds, 1.5);

    // Two UTF-8 bytes give one UTF-16 unit.
    FeedOptions euro = parseFeedArguments(std::vector<std::string>{"--decimal", "\xD9\xAB", "demo"}); // U+066B
    EXPECT_EQ(euro.decimalSeparator, u'\u066B');

    FeedOptions hotSeat = parseFeedArguments(std::vector<std::string>{"play", "--host", "duel.example", "--port=4321"});
    EXPECT_EQ(hotSeat.mode, FeedMode::Play);
    EXPECT_EQ(hotSeat.host, "duel.example");
    EXPECT_EQ(hotSeat.port, 4321);
    EXPECT_FALSE(hotSeat.player.has_value()); // both sides on one keyboard
    // --player may also stand before the mode.
    EXPECT_EQ(parseFeedArguments(std::vector<std::string>{"--player", "1", "play"}).player, Side::Red);
    EXPECT_EQ(parseFeedArguments(std::vector<std::string>{"play", "--player=2"}).player, Side::Blue);
    EXPECT_FALSE(hotSeat.computer.has_value());
    const FeedOptions alone =
        parseFeedArguments(std::vector<std::string>{"play", "--computer", "blue", "--level=hard", "--seed", "42"});
    EXPECT_EQ(alone.computer, Side::Blue);
    EXPECT_EQ(alone.level, Level::Hard);
    EXPECT_EQ(alone.seed, 42u);
    const FeedOptions byDefault = parseFeedArguments(std::vector<std::string>{"play", "--computer", "red"});
    EXPECT_FALSE(byDefault.level.has_value()); // normal
    EXPECT_FALSE(byDefault.seed.has_value());  // FeedOptions::kDefaultSeed
    EXPECT_EQ(hotSeat.watchPort, 0);           // no stream
    EXPECT_EQ(parseFeedArguments(std::vector<std::string>{"play", "--watch-port", "1235"}).watchPort, 1235);

    FeedOptions watch = parseFeedArguments(std::vector<std::string>{"--host", "server", "watch", "--watch-port=1235"});
    EXPECT_EQ(watch.mode, FeedMode::Watch);
    EXPECT_EQ(watch.host, "server");
    EXPECT_EQ(watch.watchPort, 1235);
    EXPECT_FALSE(watch.print);
    EXPECT_TRUE(parseFeedArguments(std::vector<std::string>{"watch", "--print", "--watch-port", "9"}).print);
    EXPECT_FALSE(watch.fullscreen);
    EXPECT_TRUE(parseFeedArguments(std::vector<std::string>{"watch", "--fullscreen", "--watch-port", "9"}).fullscreen);

    // First to N, for play and watch; absent, the mode decides (5 for a
    // play window that started its own server, else no end).
    EXPECT_FALSE(hotSeat.firstTo.has_value());
    EXPECT_FALSE(hotSeat.noServer);
    EXPECT_EQ(parseFeedArguments(std::vector<std::string>{"play", "--first-to", "3"}).firstTo, 3);
    EXPECT_EQ(parseFeedArguments(std::vector<std::string>{"play", "--first-to=0"}).firstTo, 0);
    EXPECT_EQ(parseFeedArguments(std::vector<std::string>{"watch", "--watch-port=9", "--first-to", "7"}).firstTo, 7);
    EXPECT_TRUE(parseFeedArguments(std::vector<std::string>{"play", "--no-server"}).noServer);
}

// parseFeedArguments throws UsageError whose what() is the exact message, without the program-name
// prefix that runFeed's standard error starts with.
TEST(FeedArguments, FirstToAndNoServerGoWithTheirModesOnly) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"play", "--first-to", "-1"}, "--first-to must lie between 0 and 1000000, not -1"},
        {{"play", "--first-to", "five"}, "--first-to wants a whole number, not 'five'"},
        {{"demo", "--first-to", "5"}, "--first-to does not apply to demo"},
        {{"watch", "--watch-port", "9", "--no-server"}, "--no-server does not apply to watch"},
        {{"play", "--no-server=1"}, "--no-server takes no value"},
    };
    for (const Case& c : cases) {
        try {
            parseFeedArguments(c.args);
            // This runs only when parsing accepted arguments it should have refused.
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const UsageError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

// Accepted: one character from valid UTF-8 that fits one UTF-16 unit and is not a digit, sign,
// space or "e". Refused: empty or longer text, overlong or surrogate encodings, cut-short bytes
// and code points beyond one unit.
TEST(FeedArguments, DecimalTakesOneCharacterTheLineGrammarLeavesFree) {
    struct Case {
        const char* text;
        std::optional<char16_t> separator; // nothing: refused
    };
    const Case cases[] = {
        {",", u','},
        {".", u'.'},
        {"\xD9\xAB", u'\u066B'},     // Arabic decimal separator, two bytes
        {"\xE2\x8E\x96", u'\u2396'}, // three bytes
        {"", std::nullopt},
        {",,", std::nullopt},
        {"7", std::nullopt},
        {"-", std::nullopt},
        {" ", std::nullopt},
        {"e", std::nullopt},
        {"\xC0\xAE", std::nullopt},         // overlong full stop
        {"\xED\xA0\x80", std::nullopt},     // a surrogate
        {"\xF0\x9F\x98\x80", std::nullopt}, // beyond one UTF-16 unit
        {"\xD9", std::nullopt},             // cut short
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << '"' << c.text << '"');
        const std::vector<std::string> args = {"--decimal", c.text, "demo"};
        // A refused case has no separator, so the test expects UsageError; otherwise the parsed
        // value must equal the expected one.
        if (c.separator) {
            EXPECT_EQ(parseFeedArguments(args).decimalSeparator, c.separator);
        } else {
            EXPECT_THROW(parseFeedArguments(args), UsageError);
        }
    }
}

TEST(FeedArguments, DecimalSeparatorFollowsTheLocaleUnlessGiven) {
    FeedOptions given;
    given.decimalSeparator = u'\'';
    EXPECT_EQ(feedDecimalSeparator(given), u'\''); // given wins
    // LC_ALL is saved and restored at the end, because each case overrides the locale through it.
    const char* saved = std::getenv("LC_ALL");
    const std::string keep = saved ? saved : "";
    struct Case {
        const char* locale;
        char16_t separator;
    };
    for (Case c : {Case{"C", u'.'}, Case{"de_DE.UTF-8", u','}}) {
        // A locale that is not installed is skipped, since setting it would test nothing.
        locale_t probe = newlocale(LC_NUMERIC_MASK, c.locale, static_cast<locale_t>(0));
        if (probe == static_cast<locale_t>(0))
            continue; // not installed here
        freelocale(probe);
        setenv("LC_ALL", c.locale, 1);
        // The result follows LC_ALL set just before the call, so the locale is read at each call
        // rather than once.
        EXPECT_EQ(feedDecimalSeparator(FeedOptions{}), c.separator) << c.locale;
    }
    if (saved)
        setenv("LC_ALL", keep.c_str(), 1);
    else
        unsetenv("LC_ALL");
}

// What runFeed gave the play runner, and what the runner answered.
FeedOptions playGot;
// Counts the calls to fakePlay across the whole test, including the calls that must never happen.
int playRuns = 0;
// Stands in for the window runner: it keeps the options it received, writes one line and reports
// success.
int fakePlay(const FeedOptions& options, std::ostream& out, std::ostream&) {
    playGot = options;
    ++playRuns;
    out << "played\n";
    return 0;
}

TEST(FeedArguments, PlayRunsThroughTheWindowRunnerOrExits2WithoutOne) {
    // Without the window (a build without Qt), play is refused before anything starts.
    Outcome without = run({"play", "--player", "2"});
    EXPECT_EQ(without.status, 2);
    EXPECT_NE(without.err.find("play needs the window"), std::string::npos) << without.err;
    EXPECT_EQ(without.err.rfind("tankduel-feed: ", 0), 0u);
    EXPECT_TRUE(without.out.empty());

    std::ostringstream out, err;
    const std::vector<std::string> args = {"--port", "4321", "play", "--player", "2"};
    // With a runner, runFeed hands it the parsed options, including --port given before the mode,
    // and returns the runner's status.
    EXPECT_EQ(runFeed(args, out, err, fakePlay), 0);
    EXPECT_EQ(playRuns, 1);
    EXPECT_EQ(playGot.port, 4321);
    EXPECT_EQ(playGot.player, Side::Blue);
    EXPECT_EQ(out.str(), "played\n");
    EXPECT_TRUE(err.str().empty());

    // Bad arguments never reach the runner; --help never starts a window.
    EXPECT_EQ(runFeed(std::vector<std::string>{"play", "--player", "9"}, out, err, fakePlay), 2);
    EXPECT_EQ(runFeed(std::vector<std::string>{"play", "--help"}, out, err, fakePlay), 0);
    // The count is still 1: neither the bad --player value nor --help reached the runner.
    EXPECT_EQ(playRuns, 1);
}

TEST(FeedArguments, UsageNamesPlayAndItsKeys) {
    // The usage must list play with its --player choice and the keys it names.
    const std::string usage(feedUsage());
    for (const char* part : {"play [--player 1|2]", "W/S drive", "A/D turn", "Space fires", "Enter fires"})
        EXPECT_NE(usage.find(part), std::string::npos) << part;
}

} // namespace
} // namespace tankduel
