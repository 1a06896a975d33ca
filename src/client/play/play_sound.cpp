/*
 * Builds the sound player from embedded WAV resources and plays the window's cues. makePlaySound
 * reads each cue's resource into a bank and hands it to a SoundPlayer, reporting on the error
 * stream when there is no audio. PlaySounds detects firing by comparing each side's shot count
 * with the count from the previous call; a null player makes every cue silent.
 */
#include "src/client/play/play_sound.h"

#include "src/client/play/play_texts.h"

#include <QByteArray>
#include <QFile>

#include <ostream>

// The resources live in a static library; without this call the linker may
// drop them from a program that names none of their symbols.
static void initSounds() {
    // The macro is called outside the namespace because it must expand at global scope.
    Q_INIT_RESOURCE(sounds);
}

namespace tankduel {

const char* soundResource(Cue cue) {
    // Win falls out of the switch, so every path returns.
    switch (cue) {
    case Cue::Shot:
        return ":/sounds/shot.wav";
    case Cue::Hit:
        return ":/sounds/hit.wav";
    case Cue::Win:
        break;
    }
    return ":/sounds/win.wav";
}

std::unique_ptr<SoundPlayer> makePlaySound(SdlSession& session, bool muted, std::ostream& err) {
    initSounds();
    QByteArray files[kCueCount];
    SoundBank bank;
    for (int i = 0; i < kCueCount; ++i) {
        QFile file(QString::fromLatin1(soundResource(Cue(i))));
        // A resource that fails to open leaves an empty array, giving that cue zero bytes.
        if (file.open(QIODevice::ReadOnly))
            files[i] = file.readAll();
        bank.wav[i] = {reinterpret_cast<const std::uint8_t*>(files[i].constData()), std::size_t(files[i].size())};
    }
    auto player = std::make_unique<SoundPlayer>(session, bank);
    player->setMuted(muted);
    // The player is returned even without audio, so its text can say there is none.
    if (!player->available())
        err << "tankduel-feed: no sound: " << player->unavailableReason() << std::endl;
    return player;
}

void PlaySounds::afterTick(const DuelGame& game) {
    for (Side side : {Side::Red, Side::Blue}) {
        const int shots = game.side(side).shots;
        // Any change, not only a rise, sounds once: red going 2 to 4 between calls plays a single
        // shot.
        if (shots != shots_[int(side) - 1] && player_)
            player_->play(Cue::Shot);
        // The count is stored even without a player.
        shots_[int(side) - 1] = shots;
    }
}

void PlaySounds::hit() {
    if (player_)
        player_->play(Cue::Hit);
}

void PlaySounds::win() {
    if (player_)
        player_->play(Cue::Win);
}

void PlaySounds::toggle() {
    if (player_)
        player_->setMuted(!player_->muted());
}

QString PlaySounds::text() const {
    return soundText(player_ && player_->available(), player_ && player_->muted());
}

} // namespace tankduel
