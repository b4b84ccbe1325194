// A small running game for the saved-game target and its seeds: the application over a
// temporary game folder with the zones and chapters of the save tests, chapter 3 active.
#pragma once

#include <cstdint>
#include <vector>

#include "game/engine/3d/W3d.h"
#include "game/engine/application/aSaveGame.h"
#include "game/engine/application/framework_fixture.h"
#include "platform/kernel/time.h"
#include "platform/testing.h"

namespace fuzz {

class SaveWorld : public FrameworkTest {
 public:
  void Start() {
    platform::testing::UseManualClock(true, 5000);
    SetUp();
    SaveTestWorld();
    // The object handler saves the bag's object, which every game has.
    if (!app->GetObjectHandler()->GetObjectPtr(kBagObject)) app->GetObjectHandler()->AddObject(kBagObject, 0, "bag", "", 0);
  }
  void Finish() {
    TearDown();
    platform::testing::UseManualClock(false);
  }
  // Loads the bytes as the saved game of a slot.
  bool Load(const uint8_t* data, size_t size) {
    WriteBytes("DATA/SAVE/fuzz.vsv", std::vector<uint8_t>(data, data + size));
    return app->LoadSave("fuzz", 1);
  }
  // The saved game of the world as it stands.
  std::vector<uint8_t> Save() {
    app->LoadSave("seed", 2);
    return ReadBytes("DATA/SAVE/seed.vsv");
  }

 private:
  void TestBody() override {}
};

}  // namespace fuzz
