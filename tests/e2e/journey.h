// One game played on across tests, as a player goes on another day from where he saved: the test
// that plays a stretch of the story hands its save on, and a test of a stretch that follows starts
// the program in its own fresh copy of the game folder with that save in the first slot and loads
// it through the game menu, by input like the rest. A walk of many spaces is so cut into tests of
// a few minutes, each proving its own stretch, and what one space gives (a key, a knife) is taken
// to the space that needs it the way the player takes it.
//
// CTest runs the stretches in their order: journey.cmake names, for each test that hands a save
// on, the fixture its followers require.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "e2e/player.h"

namespace e2e {

// Where a stretch's save is kept for the tests that go on from it.
fs::path HandedOnSave(const std::string& stretch);
// Keeps the save (a file's whole content) for the stretch's followers: written whole, a temporary
// file and then renamed. Nothing is kept when the save is empty or the test has failed.
void HandOn(const std::string& save, const std::string& stretch);
// The player's heading in the stretch's save (PlayersHeading), a failure recorded when the save
// holds none: the walk that saved left him at a heading that depends on where he stood.
std::optional<double> HandedOnHeading(const std::string& stretch);
// From a new game's first picture, the game menu opened with the right button (the bag is empty
// then), "Load game" and its first slot, which holds the stretch's save: the first picture after
// it that shows what `loaded` asks (the view he saved in), or the last one seen.
Picture LoadTheHandedOnSave(Player& player, const std::string& stretch,
                            const std::function<bool(const Picture&)>& loaded);

// The program started for a test that goes on from the stretch's save (after E2E_GO_ON_FROM), its
// new game's first picture, and LoadTheHandedOnSave: the picture it returns (empty, with a failure
// recorded, when the program did not start or show a picture).
Picture StartAndLoadTheHandedOnSave(Player& player, const std::string& stretch,
                                    const std::function<bool(const Picture&)>& loaded);

}  // namespace e2e

// Opens a test that goes on from the stretch's save: skipped when no save was handed on (the
// stretch before was not played in this build, as a long walk under a sanitizer), else the save
// put into the first slot of the test's folder for LoadTheHandedOnSave.
#define E2E_GO_ON_FROM(stretch, folder)                                                                 \
    do {                                                                                               \
        if (!::e2e::fs::exists(::e2e::HandedOnSave(stretch)))                                         \
            GTEST_SKIP() << "no save of the stretch \"" << (stretch) << "\" was handed on in this run"; \
        ::e2e::fs::create_directories((folder) / "DATA" / "SAVE");                                   \
        ::e2e::fs::copy_file(::e2e::HandedOnSave(stretch), (folder) / "DATA" / "SAVE" / "save1.vsv",  \
                             ::e2e::fs::copy_options::overwrite_existing);                           \
    } while (0)
