/*
 * Holds one row for each mode the feed accepts, in the order --help lists them: its word, whether
 * it reads a FILE operand, its help paragraph and, for watch, a note added when a needed option is
 * missing. modeTable() hands out that array as a span, and the parser looks words up in it.
 * modeWords() joins every word into the list quoted by the parser's refusals. Help and Version
 * have no row, so the words "help" and "version" are refused as unknown modes; they are reached
 * only through the --help and --version options.
 */
#include "src/client/cli/option_table.h"

#include <string>

namespace tankduel::cli {

namespace {

using enum FeedMode;

// Fields left out take ModeRow's defaults: no FILE operand and no needs note. Only replay requires
// a FILE, and only check takes one optionally. Each help string is a literal broken by LF at about
// fifty columns, with no LF at its end, as ModeRow::help asks. Being literals, they are
// NUL-terminated, which matters because usage.cpp passes help.data() and parse.cpp passes
// needsNote.data() to trText as plain C strings. The watch note is appended after "watch needs
// --watch-port P" when that option is missing.
constexpr ModeRow kModes[] = {
    {.mode = Demo,
     .word = "demo",
     .help = "two simulated players on two connections, about\n"
             "60 updates a second each; runs until Ctrl-C\n"
             "without --seconds"},
    {.mode = Replay,
     .word = "replay",
     .file = Operand::Required,
     .help = "sends the lines of FILE in order, R lines a second\n"
             "(default 60; 0: as fast as the server takes them)"},
    {.mode = Bench,
     .word = "bench",
     .help = "K connections each send N copies of TEXT (default\n"
             "a red shell that hits: 11290 140;0), end their\n"
             "stream and wait until the server closes, which it\n"
             "does after handling every line; prints lines,\n"
             "seconds and lines per second (gives up after S\n"
             "seconds, default 120)"},
    {.mode = Idle,
     .word = "idle",
     .help = "holds C connections open for S seconds (or until\n"
             "the server has closed them all), then closes them"},
    {.mode = Play,
     .word = "play",
     .help = "a duel on the keyboard: a window with the field\n"
             "takes the keys and drives the tanks in the\n"
             "server's window. Keys count by their place,\n"
             "whatever the layout: red the keys in the W A S D\n"
             "places (W/S drive, A/D turn) and Space fires;\n"
             "blue the arrow keys, Enter fires; the key in N's\n"
             "place starts a new round (hot seat only). Both\n"
             "on one keyboard, or with --player only red (1) or\n"
             "blue (2), on either set of keys. On this computer\n"
             "(port 1234), with nothing answering there, it\n"
             "starts the tankduel-server beside it for itself\n"
             "(offscreen, its watch stream on 1235, followed),\n"
             "and stops it when it ends (--no-server: never).\n"
             "--first-to N ends a match when a side scores N:\n"
             "a banner names the winner and the keys stop until\n"
             "a new match (default 5 on a server it started,\n"
             "else 0: no end); R starts one by starting that\n"
             "server again. With --watch-port the field\n"
             "shows the whole match from the server's watch\n"
             "stream on port P, and the server's score; with\n"
             "--player too, the other tank comes from the\n"
             "stream, so shells score where they are seen to\n"
             "touch it and the tank stops at the other\n"
             "(without the stream, or while it is\n"
             "away, shells report every 30 pixels and may\n"
             "miss). A shot and a hit sound; the key in M's\n"
             "place, or --mute from the start, turns sound\n"
             "off (no audio output: silent). With --computer\n"
             "red or blue the computer drives that side and\n"
             "you the other, on either set of keys (N does\n"
             "nothing); --level L: easy, normal (the default)\n"
             "or hard; --seed N its generator (default 1: the\n"
             "same keys, the same match). Connects again\n"
             "every second while the server is away, saying\n"
             "why (also on stderr); ends when the window\n"
             "closes"},
    {.mode = Check,
     .word = "check",
     .file = Operand::Optional,
     .help = "reads the lines of FILE (standard input without\n"
             "it, or with -) exactly as the server would, and\n"
             "tells what each does: where a tank or shell goes,\n"
             "a hit, an ignored line, or why a line closes the\n"
             "connection (and reading stops there); no server\n"
             "needed. Exit 1 when a line closes the connection\n"
             "or the input ends inside a line. With --json, one\n"
             "JSON object a line: the values as stored, for\n"
             "scripts"},
    {.mode = Listen,
     .word = "listen",
     .help = "a stand-in server without a window, for writing a\n"
             "client: listens on port P (default 1234; 0: a\n"
             "free one) over IPv4 and IPv6, never sends a byte,\n"
             "and tells each line's verdict as check does, and\n"
             "how each connection ended (--json: one JSON\n"
             "object a line, as check's); Ctrl-C ends it"},
    {.mode = Watch,
     .word = "watch",
     .help = "the match from the watch stream of a server\n"
             "started with TANKDUEL_WATCH_PORT=P: a window\n"
             "with the field and the score, for a second\n"
             "screen (--fullscreen: full screen from the\n"
             "start; F11 toggles it; --first-to N: a banner\n"
             "when a side reaches N); with --print no window,\n"
             "the stream's bytes on standard output as they\n"
             "come (the connection's state on stderr).\n"
             "Connects again every second while the stream\n"
             "is away; Ctrl-C ends it",
     .needsNote = " (the server's TANKDUEL_WATCH_PORT)"},
};

} // namespace

// The span views a static array, so it stays valid for the program's whole run and callers may
// keep the row references they find in it.
std::span<const ModeRow> modeTable() {
    return kModes;
}

// Joins the words in table order with commas, the last with " or ". The eight rows give "demo,
// replay, bench, idle, play, check, listen or watch". One row would give just its word, and none
// an empty string.
std::string modeWords() {
    std::string words;
    const std::span<const ModeRow> modes = modeTable();
    for (std::size_t i = 0; i < modes.size(); ++i) {
        if (i > 0)
            words += i + 1 == modes.size() ? " or " : ", ";
        words += modes[i].word;
    }
    return words;
}

} // namespace tankduel::cli
