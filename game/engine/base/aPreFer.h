// The player's preferences: five settings changed in the option menus, kept in the one-line
// text file "aPre.ini" in the root path (five decimal integers separated by blanks).
#pragma once

#include <cstdint>

// Where the preferences take effect. Each is set by the subsystem that owns it (story
// interface, dialogue handler, character visual); an unset one is skipped.
struct aPreFerTargets {
    // Volume factor of every sound of a kind other than `kind`, and of the sounds of `kind`.
    void (*setOtherKindsVolume)(int factor, int kind) = nullptr;
    void (*setKindVolume)(int factor, int kind) = nullptr;
    // The dialogue handler's subtitle switch (only when the dialogue handler exists).
    void (*setSubtitles)(int on) = nullptr;
    // Both option words of object 5001's 3D character visual (only when it exists).
    void (*setCharacterOptions)(int on) = nullptr;
};

class aPreFer {
public:
    static constexpr const char* kFileName = "aPre.ini";
    static constexpr int kVoiceKind = 5;

    aPreFer() = default;

    // Reads the file from the root path of the active configuration and applies the words.
    // False (words unchanged, nothing applied) when the file is missing or holds fewer than
    // five numbers. Volumes are clamped to 0..100.
    bool Load();
    // Applies the words, then writes the file through a temporary file and a rename, so that a
    // failed write never loses the previous file.
    bool Save();
    void Apply();

    // The volume factor a menu value gives: the integer part of value x 0.4 + 60.
    static int VolumeFactor(int value);
    static aPreFerTargets& Targets();

    int words[5] = {0, 0, 0, 0, 0};  // 0 volume, 1 voice volume, 2 subtitles, 3 option, 4 kept

private:
    void Clamp();
};
