// The saved records of the visual objects, one of every kind a saved game holds, for the
// visual-record fuzz target and its seeds. Each visual is made as a space makes it, inside the
// small running game of the saved-game target, and reads or writes its record through a file
// of that game's folder as a load or a save does.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/save_world.h"
#include "game/engine/base/aFilIO.h"
#include "game/engine/visualObject/aSeductionData.h"
#include "game/engine/visualObject/aVisualObject3DModel.h"
#include "game/engine/visualObject/aVisualObjectAni.h"
#include "game/engine/visualObject/aVisualObjectBag.h"
#include "game/engine/visualObject/aVisualObjectBejba.h"
#include "game/engine/visualObject/aVisualObjectFX.h"
#include "game/engine/visualObject/aVisualObjectImage.h"
#include "game/engine/visualObject/aVisualObjectSeduction.h"
#include "game/engine/visualObject/aVisualObjectTextImage.h"
#include "game/engine/visualObject/aVisualObjectWidget.h"
#include "platform/kernel/path.h"

namespace fuzz {

// The kinds, in the order of an input's first byte (modulo their count).
inline constexpr const char* kVisualRecordKinds[] = {
    "image", "animation", "text-image", "effect", "magic-effect", "particle-effect",
    "widget", "bag", "choice-sequence", "model", "character"};
inline constexpr int kVisualRecordKindCount = int(sizeof kVisualRecordKinds / sizeof kVisualRecordKinds[0]);

class VisualRecordWorld : public SaveWorld {
 public:
  // A new visual of the kind, set up as the game's presentations set one up.
  static std::unique_ptr<aVisualObject> Make(int kind) {
    switch (kind % kVisualRecordKindCount) {
      case 0: {
        auto v = std::make_unique<aVisualObjectImage>();
        v->Init(7, "door", 21, 2, 101, 1, 40);
        return v;
      }
      case 1: {
        auto v = std::make_unique<aVisualObjectAni>();
        v->Init(5, "fire", 21, 2, 101, 40);
        v->InitFrames(7, 8, 2, 4, 4, 10.0f, 4, 1);
        return v;
      }
      case 2: {
        auto v = std::make_unique<aVisualObjectTextImage>();
        v->Init(21, 2, 101, 10);
        v->SetText("Saved text");
        return v;
      }
      case 3:
      case 4:
      case 5: {
        auto v = std::make_unique<aVisualObjectFX>();
        v->Init(0, 2, 101, 10);
        if (kind % kVisualRecordKindCount != 3)
          v->SetParams(std::make_unique<aVisObjFXParams>(kind % kVisualRecordKindCount == 4 ? kFxMagic : kFxParticles));
        return v;
      }
      case 6: {
        auto v = std::make_unique<aVisualObjectWidget>();
        v->Init(21, 2, 101, 10);
        return v;
      }
      case 7: {
        auto v = std::make_unique<aVisualObjectBag>();
        v->Init(21, 2, 101, 10);
        return v;
      }
      case 8: {
        static const char kDisplay[] =
            "I 20 7 10 0 20 5\nHC 20 0 0 200 18\nHU 20 250 0 20 20\nHD 20 250 100 20 20\n"
            "T 20 255 255 255 -1 -1 -1 x\nOT 20 10 0\nI 30 3 0 0 0\nAO 100 50\n";
        static const char kSequences[] =
            "OB 7000\nstart 0 1 0\nt 20 1 0\ncm 1 2 0 Go_on\ncm 1 40 5 User\nt 20 2 0\ncm 1 1 0 Back\n"
            "t 20 40 0\ncm 1 1 0 From40\nOB 7100\nstart 0 1 0\nt 20 1 0\ncm 1 10 2 A\ncm 1 11 2 B\n";
        aSeductionDisplay display;
        aSeductionFiles::ReadDisplay(kDisplay, std::strlen(kDisplay), display);
        std::vector<aSeductionObject> sequences;
        aSeductionReadState state;
        aSeductionFiles::ReadSequences(kSequences, std::strlen(kSequences), sequences, state,
                                       [](std::string_view s) { return int(s.size()) * 10; });
        auto v = std::make_unique<aVisualObjectSeduction>();
        v->InitFrom(display, sequences, 21, 2, 101, 65555);
        return v;
      }
      case 9: {
        auto v = std::make_unique<aVisualObject3D>();
        v->Init(kW3dInstanceBase + 1, 21, 2, 101, 16, 10000);
        return v;
      }
      default: {
        auto v = std::make_unique<aVisualObjectBejba>();
        v->Init(kW3dInstanceBase + 2, 21, 2, 101, 16, 10000);
        return v;
      }
    }
  }

  // The record the visual writes.
  std::vector<uint8_t> Record(aVisualObject& v, int tick) {
    aFileIo f;
    if (!OpenFile(f, GENERIC_WRITE)) return {};
    const bool ok = v.LoadSave(&f, 2, tick);
    f.Close();
    return ok ? ReadBytes(kFile) : std::vector<uint8_t>();
  }

  // Reads the bytes as the saved record of a new visual of the kind, as a load does; a record
  // read whole is used for a few frames and saved again, as the game would.
  bool Read(int kind, const uint8_t* data, size_t size) {
    WriteBytes(kFile, std::vector<uint8_t>(data, data + size));
    std::unique_ptr<aVisualObject> v = Make(kind);
    aFileIo f;
    if (!OpenFile(f, GENERIC_READ)) return false;
    const bool ok = v->LoadSave(&f, 1, 5000);
    f.Close();
    if (!ok) return false;
    if (auto* a = dynamic_cast<aVisualObjectAni*>(v.get())) {
      a->Start(5000);
      for (uint32_t t = 5000; t < 5400; t += 100) a->Update(t);
      a->Stop();
    }
    v->Prepare();
    Record(*v, 6000);
    return true;
  }

 private:
  static constexpr const char* kFile = "DATA/SAVE/visual.rec";
  bool OpenFile(aFileIo& f, DWORD access) {
    platform::ClearPathCache();
    return f.Open("DATA\\SAVE\\visual.rec", access);
  }
};

}  // namespace fuzz
