// Stand-ins for the sound functions the framework calls.
#pragma once

#include <vector>

#include "game/engine/application/aEvent.h"
#include "platform/windef.h"

inline void NoiceInit(HWND) {}
inline void NoicePoll() {}
inline int NoiceIdPlay(int, int, int) { return 0; }
inline void NoiceRelease() {}

// The ids of the playing sounds; the last stop code given to the dialogue line; the sounds a
// load recorded for a restart and the ones restarted so far.
inline std::vector<int32_t> gNoicePlaying;
inline int gNoiceDialogStopCode = 0;
inline std::vector<int32_t> gNoiceSaved;
inline std::vector<int32_t> gNoiceRestarted;

inline void NoiceStopDialog(int code) { gNoiceDialogStopCode = code; }
// The sound block: the ids of the playing sounds, which a load keeps for NoiceRestartSaved.
inline int NoiceLoadSave(aFileIo* file, int mode, int, int) {
    if (mode == 1) return aLoadSaveIntList(file, 1, gNoiceSaved) ? 1 : 0;
    return aLoadSaveIntList(file, 2, gNoicePlaying) ? 1 : 0;
}
inline void NoiceRestartSaved() {
    for (int32_t id : gNoiceSaved) gNoiceRestarted.push_back(id);
    gNoiceSaved.clear();
}
