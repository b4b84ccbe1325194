// Writes a small sample game folder in which the game starts: the installation file, video
// settings for windowed play, the player's preferences and the data folders of the spaces.
// Existing files are replaced; nothing else in the folder is touched.
//   make-sample-game <folder>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Windows text files: CR LF line ends.
bool WriteText(const fs::path& file, const char* const* lines, size_t count) {
    // Binary mode matters on Windows: a text stream would expand the LF of each CR LF again and
    // leave CR CR LF. Truncation drops the tail of a longer old file.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    // The last line gets its line end too, so the single string of kDisc becomes three bytes: 1,
    // CR, LF.
    for (size_t i = 0; i < count; ++i) out << lines[i] << "\r\n";
    // Closing first flushes the buffer, so the one test below covers a failed open, a failed write
    // and a failed flush.
    out.close();
    if (!out) {
        std::fprintf(stderr, "make-sample-game: cannot write %s\n", file.string().c_str());
        return false;
    }
    return true;
}

// Takes the line count from the array's type, so a table can gain or lose lines with no count to
// update. Passing N selects the three-argument overload above.
template <size_t N>
bool WriteText(const fs::path& file, const char* const (&lines)[N]) {
    return WriteText(file, lines, N);
}

const char* const kInstallation[] = {
    "20",
    "CDPATH: CDROM",
    "LANGUAGE: ENG",
    "CHECKCD: 0",
    "LOADFROM_COLLISION: HD",
    "SOUNDCHUNCK_BGRMUS: 65536",
    "LOADFROM_BGRMUS: HD",
    "SOUNDCHUNCK_AMBMUS: 65536",
    "LOADFROM_AMBMUS: HD",
    "SOUNDCHUNCK_AMBEFE: 32768",
    "LOADFROM_AMBEFE: HD",
    "SOUNDCHUNCK_EFE: 32768",
    "LOADFROM_EFE: HD",
    "SOUNDCHUNCK_DIA: 32768",
    "LOADFROM_DIA: HD",
    "ART_BAG: 0",
    "ART_CURSOR: 0",
    "ART_SY: 0",
    "ART_GL: 0",
    "CHECKLOADSAVE: 0",
    "TEXTURECOM: 0",
};

const char* const kVideo[] = {
    "[Settings]",
    "WINDOW MODE=1",
    "VIDEO BITS=32",
    "VIDEO SHADOWS=SHADOWS",
    "VIDEO PARTICLES=HIGH",
    "TEXTURE QUALITY=HIGH",
    "CHARACTER QUALITY=HIGH",
    "CROWD QUALITY=HIGH",
    "BACKGROUND=SYSTEM",
    "BACKBUFFERS=DOUBLE",
    "EFFECTS ILUMINATION=1",
    "EFFECTS SKY=1",
    "EFFECTS WATER=1",
    "EFFECTS REFLECTION=1",
};

// One line holding five values; it stays an array so that the template can deduce its length, here
// 1.
const char* const kPreferences[] = {"100 100 1 0 0"};
const char* const kDisc[] = {"1"};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-sample-game <folder>\n");
        return 2;
    }
    const fs::path root = argv[1];
    std::error_code ec;
    // Missing parents are made as well, root included, and folders that already exist are no
    // error.
    fs::create_directories(root / "DATA" / "SAVE", ec);
    const char* const spaces[] = {"GL", "SY", "01", "02", "03", "04", "05", "06",
                                  "07", "08", "09", "10", "11"};
    for (const char* space : spaces) {
        // Four folders in each of 13 spaces, 52 in all.
        for (const char* sub : {"IMAGE", "SOUND", "THREED", "DIA"})
            fs::create_directories(root / "DATA" / space / sub, ec);
    }
    if (ec) {
        std::fprintf(stderr, "make-sample-game: cannot make the folders in %s: %s\n",
                     root.string().c_str(), ec.message().c_str());
        return 1;
    }
    // Comes after the folders because an ofstream creates no directories. The chain stops at the
    // first failure, leaving files already written in place; WriteText has then printed the
    // message.
    const bool ok = WriteText(root / "fl.ini", kInstallation) &&
                    WriteText(root / "video.cfg", kVideo) &&
                    WriteText(root / "aPre.ini", kPreferences) &&
                    WriteText(root / "DATA" / "cd.ini", kDisc);
    if (!ok) return 1;
    std::printf("sample game folder written: %s\n", root.string().c_str());
    return 0;
}
