/*
 * Turns a PadReader's events into holds in HeldKeys, with one holder per pad and control, so a
 * pad's holds never mix with the keys' or another pad's. During poll() the reader calls plugged,
 * pulled and changed; each of these ends in apply(), which compares what the pad wants now with
 * what applied_ records as held and holds or lets go the difference. The seats decide which side
 * each pad drives; a pad without a side holds nothing.
 */
#include "src/client/play/pad_input.h"

#include <QStringList>

namespace tankduel {

namespace {

constexpr Control kControls[] = {Control::Forward, Control::Back, Control::TurnLeft, Control::TurnRight, Control::Fire};

// The id is widened before adding one, so even INT32_MAX cannot overflow. For example, pad 3 with
// Fire gives {4, int(Control::Fire)}.
Holder padHolder(std::int32_t id, Control control) {
    return {std::int64_t(id) + 1, int(control)};
}

QString padLine(const SeatedPad& pad) {
    const QString name = QString::fromStdString(pad.name);
    if (!pad.side)
        return QStringLiteral("Pad %1: spare, two pads drive already").arg(name);
    return QStringLiteral("Pad %1: drives %2").arg(name, *pad.side == Side::Red ? "red" : "blue");
}

} // namespace

PadInput::PadInput(PadReader& reader, HeldKeys& keys, Seat seat, std::function<bool()> active,
                   std::function<void()> newRound)
    : reader_(reader), keys_(keys), seats_(seat), active_(std::move(active)), newRound_(std::move(newRound)) {}

bool PadInput::poll() {
    listChanged_ = false;
    reader_.poll(*this);
    // Also what the focus lost or come back since the last poll changed.
    for (auto& [id, pad] : pads_) {
        pad.stick = stickControls(pad.state);
        apply(id);
    }
    return listChanged_;
}

void PadInput::plugged(std::int32_t id, const std::string& name) {
    seats_.add(id, name);
    // A pad plugged again under the same id starts from an empty state.
    pads_[id] = {};
    listChanged_ = true;
}

void PadInput::pulled(std::int32_t id) {
    // The pad's holds are let go while its record still exists, before its seat is removed.
    letGoOf(id);
    pads_.erase(id);
    // Removing a seated pad may give its side to a spare one. That pad is applied at once, so it
    // drives without waiting for its next event.
    if (const std::optional<std::int32_t> spare = seats_.remove(id))
        apply(*spare);
    listChanged_ = true;
}

void PadInput::changed(std::int32_t id, const PadState& state) {
    PadState& now = pads_[id].state;
    // Only the press edge counts, so holding Start over several events starts one round.
    const bool startPressed = state.start && !now.start;
    now = state;
    apply(id);
    if (startPressed && active_())
        newRound_();
}

void PadInput::letGoOf(std::int32_t id) {
    const auto at = applied_.find(id);
    if (at == applied_.end())
        return;
    for (Control control : kControls)
        if (at->second.held & bit(control))
            keys_.letGo(padHolder(id, control));
    applied_.erase(at);
}

void PadInput::apply(std::int32_t id) {
    const std::optional<Side> side = seats_.sideOf(id);
    const Pad& pad = pads_[id];
    // With the window inactive or no side, nothing is wanted, so everything held is let go below.
    const ControlSet wanted = side && active_() ? (pad.stick | buttonControls(pad.state)) : 0;
    auto at = applied_.find(id);
    // Holds that keys_ dropped on its own, such as releaseAll, are cleared from the record, so
    // they are held again when still wanted.
    if (at != applied_.end())
        for (Control control : kControls)
            if (!keys_.holds(padHolder(id, control)))
                at->second.held &= ControlSet(~bit(control)); // let go by the window
    // A pad moved to the other side, or left without one, lets go of everything held for the old
    // side before holding anything for the new one.
    if (at != applied_.end() && (!side || at->second.side != *side)) {
        letGoOf(id);
        at = applied_.end();
    }
    // Nothing held and nothing wanted: no record is made.
    if (wanted == 0 && at == applied_.end())
        return;
    // Here wanted is not 0, which needs a side, so *side holds one.
    if (at == applied_.end())
        at = applied_.emplace(id, Applied{*side, 0}).first;
    for (Control control : kControls) {
        const bool want = wanted & bit(control), held = at->second.held & bit(control);
        if (want && !held)
            keys_.hold(padHolder(id, control), {*side, control});
        else if (held && !want)
            keys_.letGo(padHolder(id, control));
    }
    at->second.held = wanted;
}

QString PadInput::text() const {
    QStringList lines;
    // Only one of the two headings shows, and the seats' lines follow in their order.
    if (!reader_.available())
        lines << QStringLiteral("Pads: none, no game controller support here (%1)")
                     .arg(QString::fromStdString(reader_.unavailableReason()));
    else if (seats_.pads().empty())
        lines << QStringLiteral("Pads: none seen; plug one in to play with it");
    for (const SeatedPad& pad : seats_.pads())
        lines << padLine(pad);
    lines << QStringLiteral(
        "Pad controls: left stick or d-pad drive and turn, A (cross) or the right trigger fires, Start: a new round");
    return lines.join(QLatin1Char('\n'));
}

} // namespace tankduel
