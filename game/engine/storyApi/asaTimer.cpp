// Story interface: the script timers, forwarded to the timer handler.
#include "game/engine/application/aApplication.h"
#include "game/engine/base/aErr.h"
#include "game/engine/control/aTimer.h"
#include "game/engine/storyApi/aStoryApi.h"

namespace asa {
namespace {

// The timer handler, or null after reporting the text.
aTimer* Timers(const char* missing) {
    aTimer* t = gApplication ? gApplication->GetTimerHandler() : nullptr;
    // TimIsAct passes no text, so asking about a timer without a handler leaves nothing in the
    // log.
    if (!t && missing) aErr::Log(0, missing);
    return t;
}

constexpr const char* kNoHandler = "aStoryApi::TimSta -> app->GetTimerHandler() == NULL";

}  // namespace

bool TimSta(int timerId, int period) {
    aTimer* t = Timers(kNoHandler);
    // Only an answer of exactly 1 counts as started; a missing handler gives false as well.
    return t && t->StartTimer(timerId, period) == 1;
}

bool TimSto(int timerId) {
    aTimer* t = Timers(kNoHandler);
    return t && t->StopTimer(timerId) == 1;
}

int TimGetEla(int timerId) {
    aTimer* t = Timers(kNoHandler);
    // 0 can mean a missing handler as well as no elapsed time, and only the log tells them apart.
    // The handler's value is converted to int.
    return t ? int(t->GetElapsedTime(timerId)) : 0;
}

int TimGetNumOfExe(int timerId) {
    aTimer* t = Timers(kNoHandler);
    return t ? t->GetNumOfExe(timerId) : 0;
}

bool TimStoAll() {
    aTimer* t = Timers("aStoryApi::TimStoAll -> app->GetTimerHandler() == NULL");
    // Uses its own text, so the log tells this call from the others.
    return t && t->StopAll() == 1;
}

bool TimIsAct(int timerId) {
    aTimer* t = Timers(nullptr);
    return t && t->IsRunning(timerId) == 1;
}

}  // namespace asa
