#include "tools/sound_synth.h"

#include <algorithm>
#include <cstdint>

namespace tankduel::synth {

namespace {

constexpr int kRate = 44100;

// A triangle wave from a phase in turns: -1 to 1.
double triangle(double phase) {
    const double t = phase - double(std::int64_t(phase));
    return t < 0.5 ? 4 * t - 1 : 3 - 4 * t;
}

// A fixed sequence of noise in -1 to 1 (a 32-bit xorshift).
class Noise {
public:
    double next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return double(state_) / 2147483648.0 - 1;
    }

private:
    std::uint32_t state_ = 0x2545F491u;
};

void put16(std::vector<std::uint8_t>& out, unsigned v) {
    out.push_back(std::uint8_t(v & 0xFF));
    out.push_back(std::uint8_t((v >> 8) & 0xFF));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

void putTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i)
        out.push_back(std::uint8_t(tag[i]));
}

// The samples (-1 to 1) as a PCM WAV file.
std::vector<std::uint8_t> wav(const std::vector<double>& samples) {
    const std::uint32_t data = std::uint32_t(samples.size() * 2);
    std::vector<std::uint8_t> out;
    putTag(out, "RIFF");
    put32(out, 36 + data);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, kRate);
    put32(out, kRate * 2);
    put16(out, 2);
    put16(out, 16);
    putTag(out, "data");
    put32(out, data);
    for (double s : samples) {
        const double clipped = std::clamp(s, -1.0, 1.0) * 32767;
        put16(out, unsigned(std::uint16_t(std::int16_t(clipped < 0 ? clipped - 0.5 : clipped + 0.5))));
    }
    return out;
}

int samplesIn(int ms) {
    return kRate * ms / 1000;
}

// Fades in over the first two milliseconds and out over the last five, so no
// sound starts or ends with a click.
std::vector<double> faded(std::vector<double> samples) {
    const int n = int(samples.size()), in = samplesIn(2), out = samplesIn(5);
    for (int i = 0; i < n; ++i) {
        double edge = 1;
        if (i < in)
            edge = double(i) / in;
        if (n - i < out)
            edge = std::min(edge, double(n - i) / out);
        samples[std::size_t(i)] *= edge;
    }
    return samples;
}

// A falling whistle over a crack of noise, both dying fast.
std::vector<double> shot() {
    std::vector<double> samples(std::size_t(samplesIn(180)));
    const int crackLength = samplesIn(25);
    Noise noise;
    double phase = 0, decay = 1;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        phase += (1400 - 1100 * double(i) / samplesIn(180)) / kRate;
        decay *= 0.99985;
        const double crack = int(i) < crackLength ? noise.next() * (1 - double(i) / crackLength) : 0;
        samples[i] = 0.45 * triangle(phase) * decay + 0.35 * crack;
    }
    return faded(samples);
}

// A low thump that drops in pitch, and a long rumble of smoothed noise.
std::vector<double> hit() {
    std::vector<double> samples(std::size_t(samplesIn(450)));
    Noise noise;
    double phase = 0, thump = 1, rumble = 1, low = 0;
    for (double& sample : samples) {
        phase += (45 + 110 * thump) / kRate;
        thump *= 0.99988;
        rumble *= 0.99993;
        low += 0.08 * (noise.next() - low);
        sample = 0.55 * triangle(phase) * thump + 0.9 * low * rumble;
    }
    return faded(samples);
}

// Four rising notes, each fading a little, the last held longest: C5, E5,
// G5, C6.
std::vector<double> win() {
    constexpr double kNotes[] = {523.25, 659.25, 783.99, 1046.5};
    const int noteLength = samplesIn(130);
    std::vector<double> samples(std::size_t(samplesIn(1100)));
    double phase = 0, level = 1;
    for (int i = 0; i < int(samples.size()); ++i) {
        const int note = std::min(i / noteLength, 3);
        if (i == note * noteLength)
            level = 1;
        phase += kNotes[note] / kRate;
        level *= note < 3 ? 0.99992 : 0.99997;
        samples[std::size_t(i)] = 0.4 * triangle(phase) * level;
    }
    return faded(samples);
}

} // namespace

std::vector<std::uint8_t> shotWav() {
    return wav(shot());
}

std::vector<std::uint8_t> hitWav() {
    return wav(hit());
}

std::vector<std::uint8_t> winWav() {
    return wav(win());
}

} // namespace tankduel::synth
