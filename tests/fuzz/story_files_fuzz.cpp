// The readers of the story's text and table files, all over bytes in memory. The input's first
// byte picks the reader, the rest is the file: camera lists (".A3D" text and ".cb" cache),
// subtitles (".dia"), speaker animation (".dan"), the choice-sequence display and sequence
// files, the puppeteer table, waypoint files, and the message, object-name and disc files.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "game/engine/3d/character/M3dPuppeteer.h"
#include "game/engine/base/aErr.h"
#include "game/engine/behaviorobject/aWayHandler.h"
#include "game/engine/control/aCameraHandler.h"
#include "game/engine/control/aDialogFiles.h"
#include "game/engine/storyApi/asaBase.h"
#include "game/engine/visualObject/aSeductionData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gErr.echo = 0;  // a report per damaged file would only slow the run down
  fuzz::QuietEngineLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t* bytes = data + 1;
  const char* text = reinterpret_cast<const char*>(bytes);
  const size_t n = size - 1;
  std::string error;
  switch (data[0] % 9) {
    case 0: {
      aCameraHandler cameras;
      cameras.ParseText(text, n);
      cameras.CacheImage();
      break;
    }
    case 1: {
      aCameraHandler cameras;
      if (cameras.ParseCache(bytes, n, &error)) cameras.ParseCache(cameras.CacheImage().data(), cameras.CacheImage().size(), &error);
      break;
    }
    case 2: {
      std::vector<aDialogLyric> lyrics;
      aDialogFiles::ReadLyrics(text, n, lyrics, &error);
      break;
    }
    case 3: {
      aDialogAnimationFile animation;
      aDialogFiles::ReadAnimation(text, n, animation, &error);
      break;
    }
    case 4: {
      aSeductionDisplay display;
      aSeductionFiles::ReadDisplay(text, n, display);
      break;
    }
    case 5: {
      std::vector<aSeductionObject> sequences;
      aSeductionReadState state;
      const aSeductionMeasure measure = [](std::string_view s) { return int(s.size()) * 7; };
      aSeductionFiles::ReadSequences(text, n, sequences, state, measure);
      aSeductionFiles::ReadSequences(text, n, sequences, state, measure);  // the state carries over
      break;
    }
    case 6: {
      std::vector<M3dPuppetBone> bones;
      if (M3dPuppeteer::Read(bytes, n, bones, &error)) M3dPuppeteer::Write(bones);
      break;
    }
    case 7: {
      aWaypoints ways;
      if (ways.Read(text, n, &error)) {
        ways.Nearest(0, 0, 0);
        ways.Find(1);
      }
      break;
    }
    default:
      asaBase::FindMultiLanMessage(text, n, "MESSAGE", "ENG");
      asaBase::ReadObjectNames(text, n, "ENG");
      asaBase::ReadDiscNumber(text, n);
      break;
  }
  return 0;
}
