// The films the rules play: a second of placeholder frames, each with the film's name and its
// number drawn in, with silence on the sound channel the game plays.
#include <string>

#include "game/engine/compression/aVexoraWriter.h"
#include "kit.h"

namespace kit {

std::vector<unsigned char> Film(const std::string& name) {
    std::vector<std::vector<uint32_t>> pictures;
    for (int f = 1; f <= kFilmFrames; ++f) pictures.push_back(Pixels(kFilmWidth, kFilmHeight, name + " " + std::to_string(f)));
    return vexorawriter::Film(kFilmWidth, kFilmHeight, pictures, kFilmRate, kFilmSoundRate);
}

}  // namespace kit
