// The texts that tell a client writer why a line closed the connection and
// how a connection ended, one table per text.

#include "src/feed/line_verdict.h"
#include "src/feed/socket_api.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace tankduel {
namespace {

TEST(LineVerdictText, QuotedTextEscapesAndCutsAt32Bytes) {
    // Tab, CR and NUL get short escapes, other control and non-ASCII bytes become two upper-case
    // hex digits, and the quote and backslash are escaped. The cut counts source bytes: 31 fives
    // and two 0xE9 keep 32 bytes, so only the first 0xE9 appears before the dots.
    const std::pair<std::string, std::string> cases[] = {
        {"+1,5", "'+1,5'"},
        {"", "''"},
        {" a b ", "' a b '"},
        {"\t\r", "'\\t\\r'"},
        {std::string("1\0"
                     "2",
                     3),
         "'1\\02'"},
        {"\n\x1F\x7F\x80\xE9\xFF", "'\\x0A\\x1F\\x7F\\x80\\xE9\\xFF'"},
        {"it's \\", "'it\\'s \\\\'"},
        {std::string(32, '5'), "'" + std::string(32, '5') + "'"},
        {std::string(33, '5'), "'" + std::string(32, '5') + "...'"},
        {std::string(31, '5') + "\xE9\xE9", "'" + std::string(31, '5') + "\\xE9...'"},
    };
    // Each case checks the whole quoted output, quotes included.
    for (const auto& [bytes, quoted] : cases)
        EXPECT_EQ(quotedText(bytes), quoted);
}

// The reason for each line whose number text fails, as the server reads it.
TEST(LineVerdictText, ReasonNamesTheTextItsColumnAndWhatWentWrong) {
    struct Case {
        std::string line;
        const char* reason;
        // Most lines are read with the full stop; a case sets ',' only where it wants the full
        // stop refused.
        char16_t separator = u'.';
    };
    // Columns count from 1 within the whole line, and the two bytes before the x text are
    // included. In "10+1,5 2;0" the x text starts at column 3 and the comma is its third byte, so
    // column 5. An empty text is placed where it would start, past any spaces: "11290   ;0" gives
    // column 9. An out-of-range text is placed just past its end: "1e5000" runs from column 3 to
    // 8, so column 9.
    const Case cases[] = {
        {"10+1,5 2;0", "x text '+1,5' at column 5: cannot take ','"},
        {"10+1.5 2;0", "x text '+1.5' at column 5: cannot take '.'", u','},
        {"10", "x text '' at column 3: empty"},
        {"10250;90", "x text '' at column 3: empty"}, // no space: x is empty
        {"10 5;5", "x text '' at column 3: empty"},
        {"11290 ;0", "y text '' at column 7: empty"},
        {"11290   ;0", "y text '  ' at column 9: empty"},
        {"11290 140", "y text '' at column 7: empty"}, // no semicolon: y is empty
        {"20+ 5;5", "x text '+' at column 4: ends early"},
        {"211 -;0", "y text '-' at column 6: ends early"},
        {"108 60;", "angle text '' at column 8: empty"},
        {"108 60;NaN", "angle text 'NaN' at column 8: cannot take 'N'"},
        {"108 60;0x1A", "angle text '0x1A' at column 9: cannot take 'x'"},
        {"108 60;90;5", "angle text '90;5' at column 10: cannot take ';'"},
        {"108 60;\t90", "angle text '\\t90' at column 8: cannot take '\\t'"},
        {"101e5000 1;1", "x text '1e5000' at column 9: out of range"},
        {"108 1e99999;1", "y text '1e99999' at column 12: out of range"},
        {std::string("10\0 1;1", 7), "x text '\\0' at column 3: cannot take '\\0'"},
        {"10\xC3\xA9 1;1", "x text '\\xC3\\xA9' at column 3: cannot take '\\xC3'"},
        {"10" + std::string(40, '1') + "x 1;1",
         "x text '11111111111111111111111111111111...' at column 43: cannot take 'x'"},
        {"10 1;1", "x text '' at column 3: empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string_view failed;
        // The reader hands back the failing text in `failed` and how many numbers it read before
        // it; these together give which of x, y or angle failed.
        const PositionLine read = readPositionLine(c.line, TFormatSettings{c.separator}, &failed);
        // Every case must fail, or there is no reason to describe.
        ASSERT_FALSE(read.complete());
        EXPECT_EQ(reasonText(describeNumberFailure(c.line, read.numbersRead, failed, c.separator)), c.reason);
    }
    // The limit is stated in bytes.
    EXPECT_EQ(overLimitText(), "over 16384 bytes");
}

TEST(LineVerdictText, ConnectionEnds) {
    ConnectionEnd end;
    // The three counts print in order as applied, ignored and hits.
    end.counts = {3, 1, 2};
    const std::pair<EndKind, const char*> plain[] = {
        {EndKind::ClientClosed, "ended: client closed; 3 applied, 1 ignored, 2 hits"},
        {EndKind::ClientReset, "ended: client reset; 3 applied, 1 ignored, 2 hits"},
        {EndKind::ServerClosing, "ended: server closing; 3 applied, 1 ignored, 2 hits"},
        {EndKind::HandlerFailed, "ended: server failure; 3 applied, 1 ignored, 2 hits"},
    };
    for (const auto& [kind, text] : plain) {
        end.kind = kind;
        EXPECT_EQ(endText(end), text);
    }
    end.kind = EndKind::NumberFailed;
    end.line = 5;
    const std::string line = "10+1,5 2;0";
    // substr(2, 4) is the '+1,5' x text, and 0 numbers read names it as x.
    end.reason = describeNumberFailure(line, 0, std::string_view(line).substr(2, 4), u'.');
    EXPECT_EQ(endText(end),
              "closed at line 5: x text '+1,5' at column 5: cannot take ','; 3 applied, 1 ignored, 2 hits");
    end.kind = EndKind::LineTooLong;
    // An over-long line keeps the line number but not the number reason.
    EXPECT_EQ(endText(end), "closed at line 5: over 16384 bytes; 3 applied, 1 ignored, 2 hits");
    end.kind = EndKind::NoThread;
    end.error = EAGAIN;
    // A connection dropped for lack of a thread prints neither counts nor line, only the error: by
    // its errno name when known, as its number otherwise.
    EXPECT_EQ(endText(end), "dropped: no thread (EAGAIN)");
    end.error = 100000; // no such error: its number
    EXPECT_EQ(endText(end), "dropped: no thread (100000)");
}

TEST(LineVerdictText, PeersWithTheirPorts) {
    PeerAddress v4;
    v4.family = AF_INET;
    v4.port = 50123;
    inet_pton(AF_INET, "192.0.2.7", v4.address);
    EXPECT_EQ(peerText(v4), "192.0.2.7:50123");
    PeerAddress v6;
    v6.family = AF_INET6;
    v6.port = 1;
    inet_pton(AF_INET6, "2001:db8::5", v6.address);
    // IPv6 addresses are bracketed so the port after the last colon stays readable.
    EXPECT_EQ(peerText(v6), "[2001:db8::5]:1");
    // A default PeerAddress has no family set, and so prints no address.
    EXPECT_EQ(peerText(PeerAddress{}), "unknown peer");
}

TEST(LineVerdictText, DecimalSymbolAndItsSource) {
    EXPECT_EQ(decimalSymbolText(u',', SeparatorSource::Locale, "de_DE.UTF-8"), "decimal symbol ',' (from de_DE.UTF-8)");
    EXPECT_EQ(decimalSymbolText(u'.', SeparatorSource::Option), "decimal symbol '.' (--decimal)");
    EXPECT_EQ(decimalSymbolText(u'.', SeparatorSource::Fallback), "decimal symbol '.' (fallback)");
    // A quote as the separator is escaped as in quotedText.
    EXPECT_EQ(decimalSymbolText(u'\'', SeparatorSource::Option), "decimal symbol '\\'' (--decimal)");
    // A non-ASCII separator is printed as its UTF-8 bytes, with a note telling writers to send
    // whole numbers.
    EXPECT_EQ(decimalSymbolText(u'\u066B', SeparatorSource::Locale, "ar_EG.UTF-8"),
              "decimal symbol '\xD9\xAB' (from ar_EG.UTF-8); not ASCII: write whole numbers");
    EXPECT_EQ(decimalSymbolText(UserDecimalSeparator{u',', "de_DE.UTF-8", false}),
              "decimal symbol ',' (from de_DE.UTF-8)");
    // The third field marks a fallback, which hides the locale name that was tried.
    EXPECT_EQ(decimalSymbolText(UserDecimalSeparator{u'.', "xx_YY", true}), "decimal symbol '.' (fallback)");
}

TEST(LineVerdictText, ListeningNamesBothPortsOrOnlyIpv4) {
    EXPECT_EQ(listeningText(1234, 1234, "decimal symbol ',' (from de_DE.UTF-8)"),
              "listening on 0.0.0.0:1234, [::]:1234; decimal symbol ',' (from de_DE.UTF-8)");
    // A second port of 0 leaves the IPv6 listener out.
    EXPECT_EQ(listeningText(40000, 0, "decimal symbol '.' (fallback)"),
              "listening on 0.0.0.0:40000; decimal symbol '.' (fallback)");
}

} // namespace
} // namespace tankduel
