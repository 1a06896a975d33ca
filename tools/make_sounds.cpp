// Writes the client's sounds (sound_synth.h) into a folder:
//   make_sounds DIR      (assets/sounds)

#include "tools/sound_synth.h"

#include <fstream>
#include <iostream>
#include <string>

// Needs one argument, the folder, and returns 2 otherwise; each sound's bytes are built by its
// make function and written to the folder under its file name.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_sounds DIR\n";
        return 2;
    }
    for (const tankduel::synth::Sound& sound : tankduel::synth::kSounds) {
        const std::string path = std::string(argv[1]) + "/" + std::string(sound.file);
        const std::vector<std::uint8_t> bytes = sound.make();
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        // A failed open or write leaves the stream failed, so flush catches both; it returns 1 at
        // the first such file, keeping the earlier files.
        if (!out.flush()) {
            std::cerr << "make_sounds: cannot write " << path << '\n';
            return 1;
        }
        std::cout << path << ": " << bytes.size() << " bytes\n";
    }
    return 0;
}
