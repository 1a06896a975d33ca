/*
 * Holds one table of client byte sequences, each paired with the numbered verdict lines, the
 * status and the end-of-connection report expected for them, so the check tests and the listen
 * tests read the same cases and must agree on them. verdictCases builds the table once, as a
 * function-local static, and hands out a reference to it. The helper repeated makes the long
 * filler runs that the line-length cases need. Each entry lists the verdicts in order, says
 * whether a line closed the connection, and gives how the end is reported, which decimal symbol
 * applies and whether the input stops inside a line.
 */
#pragma once
// Bytes a client might send, and what check and listen must say about them:
// one table for both, so that listen gives check's verdicts on the same bytes.

#include <string>
#include <vector>

namespace tankduel::testing {

// The table fills this aggregate by position, so the field order is part of every entry. The last
// two fields have defaults, so most entries stop after end, and only the comma cases and the
// incomplete case spell them out.
struct VerdictCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> verdicts; // "N: VERDICT", in order
    int checkStatus;                   // 0 nothing closes, 1 a line closes or the input ends inside a line
    std::string end;                   // how listen reports the connection's end, without its peer
    // The decimal symbol that numbers are read with. Under u',' the full stop becomes the byte
    // that is refused: in "the comma as the symbol", '+1.5' closes the connection at column 5,
    // which is where '.' stands after the two kind bytes and "+1".
    char16_t separator = u'.';
    // Only the last entry sets this. There checkStatus is 1, yet listen's end is "ended: client
    // closed" and no verdict is listed for the unfinished second line.
    bool incomplete = false; // the input ends inside a line
};

// Builds the runs that reach the length limit. "AB" plus 16382 spaces is 16384 bytes before the LF
// and is still accepted, and so is "AB" plus 16381 spaces plus CR. "AB" plus 16382 spaces plus CR
// is 16385 bytes and is "over 16384 bytes". So the CR counts toward the limit and the LF does not.
inline std::string repeated(char byte, std::size_t count) {
    return std::string(count, byte);
}

inline const std::vector<VerdictCase>& verdictCases() {
    // Columns in the verdicts are 1-based and start with the two kind bytes, so x always begins at
    // column 3. A refused byte is reported where it stands, as with 'N' at column 11 in "21290
    // 140;NaN". A text that fails as a whole is reported one past its end, as with '1e5000' at
    // column 11. Texts longer than 32 bytes are cut and followed by "...".
    static const std::vector<VerdictCase> cases = {
        {"applied, ignored and hits",
         "10108 60;90\n11290 140;0\n11290 140;0\n21120 70;0\nAB\n\n301 1;1\n",
         {"1: red tank to (108, 60), angle 90", "2: red shell to (290, 140), angle 0: hit, red 1",
          "3: red shell to (290, 140), angle 0: hit, red 2", "4: blue shell to (120, 70), angle 0: hit, blue 1",
          "5: ignored: starts 'AB', not 10, 11, 20 or 21", "6: ignored: empty line",
          "7: ignored: starts '30', not 10, 11, 20 or 21"},
         0,
         "ended: client closed; 4 applied, 3 ignored, 3 hits"},
        {"stored values",
         "10+250  140 ; 90 \n20309.99999999 -0;1e20\n201e45 1e-50;-370\n",
         {"1: red tank to (250, 140), angle 90", "2: blue tank to (310, -0), angle 1e+20",
          "3: blue tank to (inf, 0), angle -370"},
         0,
         "ended: client closed; 3 applied, 0 ignored, 0 hits"},
        {"an angle within 0.0001 of the held one is kept",
         "108 128;90\n108 128;90.00009\n108 128;90.0001\n108 128;90.00011\n",
         {"1: red tank to (8, 128), angle 90", "2: red tank to (8, 128), angle 90 (kept: 90.00009 is within 0.0001)",
          "3: red tank to (8, 128), angle 90 (kept: 90.0001 is within 0.0001)",
          "4: red tank to (8, 128), angle 90.00011"},
         0,
         "ended: client closed; 4 applied, 0 ignored, 0 hits"},
        {"the 0.0001 boundary, and the sign of a kept zero",
         "108 128;0.0001\n108 128;0.000100000005\n108 128;-0\n108 128;0\n",
         {"1: red tank to (8, 128), angle 0 (kept: 1e-04 is within 0.0001)",
          "2: red tank to (8, 128), angle 0.000100000005", "3: red tank to (8, 128), angle -0",
          "4: red tank to (8, 128), angle -0 (kept: 0 is within 0.0001)"},
         0,
         "ended: client closed; 4 applied, 0 ignored, 0 hits"},
        {"subnormals, and values beyond either end of 32 bits",
         "20-0 128;0\n111e-45 140;0\n111e-5000 140;0\n10-1e4000 -1e-46;1e-45\n",
         {"1: blue tank to (-0, 128), angle 0", "2: red shell to (1e-45, 140), angle 0: hit, red 1",
          "3: red shell to (0, 140), angle 0", "4: red tank to (-inf, -0), angle 0 (kept: 1e-45 is within 0.0001)"},
         0,
         "ended: client closed; 4 applied, 0 ignored, 1 hits"},
        {"tank x + 30 is not rounded to 32 bits",
         "2033554436 128;0\n1133554464 140;0\n1133554468 140;0\n",
         {"1: blue tank to (33554436, 128), angle 0", "2: red shell to (33554464, 140), angle 0: hit, red 1",
          "3: red shell to (33554468, 140), angle 0"},
         0,
         "ended: client closed; 3 applied, 0 ignored, 1 hits"},
        {"a fraction as an exponent reads under a comma too",
         "10125e-1 -25E-2;1e1\n",
         {"1: red tank to (12.5, -0.25), angle 10"},
         0,
         "ended: client closed; 1 applied, 0 ignored, 0 hits",
         u','},
        {"a line without a space: x is empty",
         "20500\n",
         {"1: closes the connection: x text '' at column 3: empty"},
         1,
         "closed at line 1: x text '' at column 3: empty; 0 applied, 0 ignored, 0 hits"},
        {"CR LF, and a CR that stays",
         "11290 140;0\r\n11290 140;0\r\r\n",
         {"1: red shell to (290, 140), angle 0: hit, red 1",
          "2: closes the connection: angle text '0\\r' at column 12: cannot take '\\r'"},
         1,
         "closed at line 2: angle text '0\\r' at column 12: cannot take '\\r'; 1 applied, 0 ignored, 1 hits"},
        {"comma where the full stop is the symbol, and reading stops there",
         "10+1,5 2;0\n11290 140;0\n",
         {"1: closes the connection: x text '+1,5' at column 5: cannot take ','"},
         1,
         "closed at line 1: x text '+1,5' at column 5: cannot take ','; 0 applied, 0 ignored, 0 hits"},
        {"the comma as the symbol",
         "10+1,5 2;0\n10+1.5 2;0\n",
         {"1: red tank to (1.5, 2), angle 0", "2: closes the connection: x text '+1.5' at column 5: cannot take '.'"},
         1,
         "closed at line 2: x text '+1.5' at column 5: cannot take '.'; 1 applied, 0 ignored, 0 hits",
         u','},
        {"y without a semicolon",
         "\n10+250 140\n",
         {"1: ignored: empty line", "2: closes the connection: y text '' at column 8: empty"},
         1,
         "closed at line 2: y text '' at column 8: empty; 0 applied, 1 ignored, 0 hits"},
        {"the angle as a word",
         "21290 140;NaN\n",
         {"1: closes the connection: angle text 'NaN' at column 11: cannot take 'N'"},
         1,
         "closed at line 1: angle text 'NaN' at column 11: cannot take 'N'; 0 applied, 0 ignored, 0 hits"},
        {"a lone sign",
         "20- 5;5\n",
         {"1: closes the connection: x text '-' at column 4: ends early"},
         1,
         "closed at line 1: x text '-' at column 4: ends early; 0 applied, 0 ignored, 0 hits"},
        {"beyond the extended range",
         "108 1e5000;0\n",
         {"1: closes the connection: y text '1e5000' at column 11: out of range"},
         1,
         "closed at line 1: y text '1e5000' at column 11: out of range; 0 applied, 0 ignored, 0 hits"},
        {"a tab, a NUL, a byte from 0x80",
         std::string("AB\t\n10\0 1;1\n", 12),
         {"1: ignored: starts 'AB', not 10, 11, 20 or 21",
          "2: closes the connection: x text '\\0' at column 3: cannot take '\\0'"},
         1,
         "closed at line 2: x text '\\0' at column 3: cannot take '\\0'; 0 applied, 1 ignored, 0 hits"},
        {"bytes from 0x80",
         "\xC3\xA9\n10\xE9 1;1\n",
         {"1: ignored: starts '\\xC3\\xA9', not 10, 11, 20 or 21",
          "2: closes the connection: x text '\\xE9' at column 3: cannot take '\\xE9'"},
         1,
         "closed at line 2: x text '\\xE9' at column 3: cannot take '\\xE9'; 0 applied, 1 ignored, 0 hits"},
        {"a long text, cut at 32 bytes",
         "10" + repeated('1', 40) + "' 1;1\n",
         {"1: closes the connection: x text '11111111111111111111111111111111...' at column 43: cannot take '\\''"},
         1,
         "closed at line 1: x text '11111111111111111111111111111111...' at column 43: cannot take '\\''; 0 "
         "applied, 0 ignored, 0 hits"},
        {"exactly the limit",
         "AB" + repeated(' ', 16382) + "\n" + "AB" + repeated(' ', 16381) + "\r\n",
         {"1: ignored: starts 'AB', not 10, 11, 20 or 21", "2: ignored: starts 'AB', not 10, 11, 20 or 21"},
         0,
         "ended: client closed; 0 applied, 2 ignored, 0 hits"},
        {"one byte over the limit",
         "108 60;90\n" + std::string("AB") + repeated(' ', 16382) + "\r\n108 60;90\n",
         {"1: red tank to (8, 60), angle 90", "2: closes the connection: over 16384 bytes"},
         1,
         "closed at line 2: over 16384 bytes; 1 applied, 0 ignored, 0 hits"},
        {"over the limit without an LF",
         "108 60;90\n" + repeated('1', 20000),
         {"1: red tank to (8, 60), angle 90", "2: closes the connection: over 16384 bytes"},
         1,
         "closed at line 2: over 16384 bytes; 1 applied, 0 ignored, 0 hits"},
        {"an incomplete last line",
         "108 60;90\n11290 140;0",
         {"1: red tank to (8, 60), angle 90"},
         1,
         "ended: client closed; 1 applied, 0 ignored, 0 hits",
         u'.',
         true},
        {"nothing at all", "", {}, 0, "ended: client closed; 0 applied, 0 ignored, 0 hits"},
    };
    // The same static vector is returned on every call, so both test files iterate the identical
    // entries in the identical order.
    return cases;
}

} // namespace tankduel::testing
