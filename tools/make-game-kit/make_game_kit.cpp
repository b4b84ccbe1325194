// make-game-kit: writes a complete game folder, or the manifest it is built from.
//   make-game-kit <folder> [<manifest>]   the folder (from the manifest, else from the game's
//                                         own spaces); files already there are kept
//   make-game-kit --manifest <file>       the manifest of the game's spaces
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "kit.h"

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--manifest") == 0) {
        const std::string text = kit::Write(kit::Generate(kit::AllSpaces()));
        std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
        out << text;
        out.close();
        if (!out) {
            std::fprintf(stderr, "make-game-kit: cannot write %s\n", argv[2]);
            return 1;
        }
        return 0;
    }
    if (argc < 2 || argc > 3 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: make-game-kit <folder> [<manifest>] | make-game-kit --manifest <file>\n");
        return 2;
    }
    kit::Manifest manifest;
    if (argc == 3) {
        std::ifstream in(argv[2], std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "make-game-kit: cannot read the manifest %s\n", argv[2]);
            return 1;
        }
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string error;
        if (!kit::Read(text.data(), text.size(), manifest, &error)) {
            std::fprintf(stderr, "make-game-kit: %s: %s\n", argv[2], error.c_str());
            return 1;
        }
    } else {
        manifest = kit::Generate(kit::AllSpaces());
    }
    std::string error;
    if (!kit::WriteFolder(argv[1], manifest, true, &error)) {
        std::fprintf(stderr, "make-game-kit: %s\n", error.c_str());
        return 1;
    }
    std::printf("game folder written: %s (%zu names)\n", argv[1], manifest.entries.size());
    return 0;
}
