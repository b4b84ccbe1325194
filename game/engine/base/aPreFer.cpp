/*
 * Moves five preference words between memory, a small text file and the subsystems they control.
 * Load reads the words and applies them, while Save applies them and then writes them. Apply is
 * the one place that passes them on, through callbacks shared by all aPreFer objects, so a
 * subsystem has to register its callback before Apply runs to receive a value.
 */
#include "game/engine/base/aPreFer.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include "game/engine/application/aConfig.h"
#include "game/engine/base/aErr.h"
#include "game/engine/base/aFilIO.h"
#include "platform/kernel/file.h"

namespace {

// Root path and file name are joined without a separator, so the root path has to end in one, as
// the fallback does.
std::string PreferencesPath() {
    const aConfig* config = aConfig::Active();
    return std::string(config ? config->rootPath.Text() : ".\\") + aPreFer::kFileName;
}

}  // namespace

aPreFerTargets& aPreFer::Targets() {
    static aPreFerTargets targets;
    return targets;
}

// Maps 0..100 to 60..100 and drops the fraction: 0 gives 60, 37 gives 74 (from 74.8), 100 gives
// 100.
int aPreFer::VolumeFactor(int value) { return int(double(value) * 0.4 + 60.0); }

void aPreFer::Clamp() {
    // Only the two volumes have a range; the other three words keep whatever value they hold.
    for (int i = 0; i < 2; ++i) {
        if (words[i] < 0) words[i] = 0;
        if (words[i] > 100) words[i] = 100;
    }
}

void aPreFer::Apply() {
    Clamp();
    const aPreFerTargets& t = Targets();
    if (t.setOtherKindsVolume) t.setOtherKindsVolume(VolumeFactor(words[0]), kVoiceKind);
    if (t.setKindVolume) t.setKindVolume(VolumeFactor(words[1]), kVoiceKind);
    if (t.setSubtitles) t.setSubtitles(words[2] != 0 ? 1 : 0);
    if (t.setCharacterOptions) t.setCharacterOptions(words[3] != 0 ? 1 : 0);
}

bool aPreFer::Load() {
    const std::string path = PreferencesPath();
    FILE* f = fopen_win(path.c_str(), "rt");
    if (f == nullptr) {
        aErr::Log1(0, "aPreFer::Load -> ", aErr::FileFaultText(path.c_str(), errno));
        return false;
    }
    // Read into a local array first, so a short or malformed file leaves words untouched.
    int w[5];
    const int n = std::fscanf(f, "%d %d %d %d %d", &w[0], &w[1], &w[2], &w[3], &w[4]);
    std::fclose(f);
    if (n != 5) {
        aErr::Log1(0, "aPreFer::Load Error reading file aPre.ini -> ", path.c_str());
        return false;
    }
    for (int i = 0; i < 5; ++i) words[i] = w[i];
    Clamp();
    Apply();
    return true;
}

bool aPreFer::Save() {
    // Clamps the volumes before they are written; the settings stay in effect even if the write
    // fails.
    Apply();
    const std::string path = PreferencesPath();
    const std::string temp = aTempFileBeside(path, "pre");
    FILE* f = temp.empty() ? nullptr : fopen_win(temp.c_str(), "wt");
    if (f == nullptr) {
        aErr::Log1(0, "aPreFer::Save Cannot find file aPre.ini -> ", path.c_str());
        if (!temp.empty()) DeleteFileA(temp.c_str());
        std::fprintf(stderr, "The settings could not be saved to %s.\n", aShownPath(path).c_str());
        return false;
    }
    const bool written = std::fprintf(f, "%d %d %d %d %d", words[0], words[1], words[2], words[3], words[4]) > 0;
    // Buffered text may reach the disk only on closing, so a failed close counts as a failed
    // write.
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed || !MoveFileExA(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        aErr::Log1(0, "aPreFer::Save Error writing file aPre.ini -> ", path.c_str());
        DeleteFileA(temp.c_str());
        std::fprintf(stderr, "The settings could not be saved to %s; the previous file is kept.\n", aShownPath(path).c_str());
        return false;
    }
    return true;
}
