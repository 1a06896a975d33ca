/*
 * Turns received position lines into scene changes in two steps: readPositionLine cuts a line,
 * finds its digit pair in kCases and reads up to three numbers, all before any lock is taken;
 * applyReadLines then applies a batch of such lines under one SceneModel::Edit. Each line's
 * numbers move its element, and a shell line with all three numbers is made visible and tested
 * against the opposing tank, a hit raising that side's counter and label. applyArrivedLines
 * gathers the batch from a LineReader, and a failed number is thrown only after the edit has been
 * stored.
 */
#include "window/model/position_update.h"

#include "feed/errors.h"
#include "feed/position_message.h"

#include <cstdint>
#include <string>

namespace tankduel {

namespace {

// A digit pair and the element it moves; for a shell, `target` is the tank its hit test uses.
struct Case {
    char n, gun;
    ElementId moved;
    bool shell;
    ElementId target; // the opposing tank, for shells
};

// In the order they are tested.
constexpr Case kCases[] = {
    {'1', '0', ElementId::Image1, false, ElementId::Image1},
    {'1', '1', ElementId::Ellipse1, true, ElementId::Image2},
    {'2', '0', ElementId::Image2, false, ElementId::Image2},
    {'2', '1', ElementId::Ellipse2, true, ElementId::Image1},
};

// Both texts must be exactly one character; for example "2" and "1" give index 3, Ellipse2 tested
// against Image1, and any other pair gives -1.
int findCase(std::string_view n, std::string_view gun) {
    if (n.size() != 1 || gun.size() != 1)
        return -1;
    for (int i = 0; i < 4; ++i)
        if (n[0] == kCases[i].n && gun[0] == kCases[i].gun)
            return i;
    return -1;
}

// Adds in unsigned so the largest value wraps without signed overflow: 2147483647 becomes
// -2147483648.
std::int32_t raised(std::int32_t counter) {
    // Wraps from the largest value to the smallest.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(counter) + 1u);
}

// The numbers are stored in read order, so a line that read only x changes only x.
void apply(SceneModel::Edit& edit, const ReadLine& read) {
    if (read.side < 0)
        return;
    const Case& c = kCases[read.side];
    if (read.numbersRead > 0)
        edit.setX(c.moved, read.values[0]);
    if (read.numbersRead > 1)
        edit.setY(c.moved, read.values[1]);
    if (read.numbersRead > 2)
        edit.setAngle(c.moved, read.values[2]);
    // Tank lines, and shell lines missing a number, stop here, so such a marker is neither shown
    // nor tested.
    if (read.numbersRead < 3 || !c.shell)
        return;
    edit.makeVisible(c.moved);
    if (!shellHitsTank(edit.element(c.moved), edit.element(c.target)))
        return;
    // Ellipse1 is the red shell, so its hit raises the red counter and Label1.
    if (c.moved == ElementId::Ellipse1)
        edit.setLabel1(edit.red() = raised(edit.red()));
    else
        edit.setLabel2(edit.blue() = raised(edit.blue()));
}

// Called only for an incomplete line, so numbersRead is below 3 and picks the text that failed.
[[noreturn]] void throwFailure(const ReadLine& read, const TFormatSettings& settings) {
    const PositionMessage message = CutPositionMessage(read.line);
    const std::string_view texts[3] = {message.x, message.y, message.u};
    const std::string_view failed = texts[read.numbersRead];
    StrToSingle(failed, settings); // throws EConvertError with its message
    std::string text = "'";
    text.append(failed).append("' is not a valid floating point value");
    throw EConvertError(text);
}

} // namespace

bool shellHitsTank(const ElementState& shell, const ElementState& tank) {
    const double mx = shell.x, my = shell.y;
    const double tx = tank.x, ty = tank.y;
    return tx < mx && mx < tx + double(tank.width) && ty < my && my < ty + double(tank.height);
}

ReadLine readPositionLine(std::string_view line, const TFormatSettings& settings) {
    ReadLine read;
    read.line = line;
    const PositionMessage message = CutPositionMessage(line);
    read.side = static_cast<signed char>(findCase(message.n, message.gun));
    if (read.side < 0)
        return read;
    // Only the texts read successfully, in order, are stored later, which is
    // what storing each right after reading it would leave.
    const std::string_view texts[3] = {message.x, message.y, message.u};
    // Stops at the first text that does not read, leaving numbersRead as the count read before it.
    while (read.numbersRead < 3 && tryStrToSingle(texts[read.numbersRead], settings, read.values[read.numbersRead]))
        ++read.numbersRead;
    return read;
}

void applyReadLines(SceneModel& scene, std::span<const ReadLine> lines, const TFormatSettings& settings) {
    if (lines.empty())
        return;
    {
        SceneModel::Edit edit = scene.edit();
        // Inside one hold of the lock only the last line can ever be seen
        // in the message field; the others still count as written.
        edit.setEdit1Text(lines.back().line);
        // The earlier lines are only noted for the differed flag, never stored as text.
        for (const ReadLine& read : lines.first(lines.size() - 1))
            edit.noteOverwrittenEdit1Text(read.line);
        for (const ReadLine& read : lines)
            apply(edit, read);
    }
    // Thrown after the edit's block has closed, so the lock is released and the change notified
    // first.
    if (!lines.back().complete())
        throwFailure(lines.back(), settings);
}

void applyPositionLine(SceneModel& scene, std::string_view line, const TFormatSettings& settings) {
    const ReadLine read = readPositionLine(line, settings);
    applyReadLines(scene, {&read, 1}, settings);
}

void applyArrivedLines(SceneModel& scene, LineReader& socket, const TFormatSettings& settings) {
    ReadLine batch[kLinesPerChange];
    int count = 0;
    batch[count++] = readPositionLine(socket.readLn(), settings);
    // Another line is taken only while the previous one is complete, so only the last can be
    // incomplete, as applyReadLines requires.
    while (count < kLinesPerChange && batch[count - 1].complete()) {
        auto next = socket.readBufferedLn();
        if (!next)
            break;
        batch[count++] = readPositionLine(*next, settings);
    }
    applyReadLines(scene, {batch, static_cast<std::size_t>(count)}, settings);
}

} // namespace tankduel
