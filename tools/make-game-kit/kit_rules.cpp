// Runs the spaces' rules on the recording backend: each callback with each event its inputs
// make possible (the locations entered and left, the colliders entered and left, the hot spots
// clicked, the timers run out, the sounds ended, the sequences ended, the chapter calls made).
#include "kit_rules.h"

#include "game/engine/application/aEvent.h"
#include "game/engine/application/aZone.h"
#include "game/engine/control/aAccesibility.h"
#include "game/engine/control/aLocationHandler.h"
#include "game/engine/control/aObjectHandler.h"

namespace kit {
namespace {

constexpr int kRounds = 3;
// The values every story variable starts a pass with: the rules' conditions on the story's
// progress and on their own steps compare with small numbers, and a few with 99 and up.
constexpr int kVariableFills[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 99, 100, 101};
constexpr int kSoundEndedByItself = 0x1000;
constexpr int kColliderEnter = 1, kColliderLeave = 2;
constexpr int kSequenceEnded = 1, kLineEnded = 16;

// Calls one callback; a callback that spends its budget is left where it is.
template <typename Call>
void Run(int& budget, Call call) {
    budget = 0;
    try {
        call();
    } catch (const RuleBudgetSpent&) {
    }
}

size_t Size(const RuleInputs& in) {
    return in.objects.size() + in.colliders.size() + in.locations.size() + in.sounds.size() + in.timers.size() +
           in.sequences.size() + in.chapterCalls.size() + in.actorSequences.size();
}

void RunZone(const RuleZone& z, const RuleInputs& in, int& budget, int& active) {
    aZone& zone = *z.zone;
    aLocation location;
    for (const int id : in.locations) {
        location.id = active = id;
        Run(budget, [&] { zone.GameLocationeEnter(aEvent(kCauseLocation, id)); });
        Run(budget, [&] { zone.GameLocationeExit(aEvent(kCauseLocation, id)); });
    }
    for (const auto& [at, id] : in.colliders)
        for (const int phase : {kColliderEnter, kColliderLeave}) {
            active = at;
            Run(budget, [&] { zone.GameCollider(aEvent(kCauseCollision, at, id, 0, 0, phase)); });
        }
    for (const auto& [id, spots] : in.objects) {
        aObject object;
        object.id = id;
        for (size_t i = 0; i < spots.size(); ++i) {
            aAccesibility access;
            access.index = int(i);
            access.object = &object;
            location.id = active = spots[i];
            Run(budget, [&] { zone.GameMouseLeftUp(&object, &access, &location, aEvent(kInputLeftUp, 400, 300)); });
            Run(budget, [&] { zone.GameMouseLeftMove(&object, &access, &location, aEvent(kInputMouseFree, 400, 300)); });
        }
    }
    for (const int id : in.timers) Run(budget, [&] { zone.GameTimer(aEvent(kCauseTimer, id)); });
    for (const int id : in.sounds) {
        Run(budget, [&] { zone.GameSoundEnd(aEvent(kCauseSoundEnd, id, 0, kSoundEndedByItself)); });
        // The end of a sequence's voice line.
        Run(budget, [&] { zone.GameSeduction(aEvent(kCauseChoiceSequence, kLineEnded, 0, id)); });
    }
    for (const int id : in.sequences) Run(budget, [&] { zone.GameSeduction(aEvent(kCauseChoiceSequence, kSequenceEnded, id)); });
    // A sequence of an actor reporting its first step and its end.
    for (const auto& [actor, sequence] : in.actorSequences)
        for (const int report : {sequence * 65536, sequence * 65536 + 256 + 1})
            Run(budget, [&] { zone.GameActor(aEvent(kCauseActor, 0, actor, report)); });
    Run(budget, [&] { zone.GameActionButton(aEvent(kCauseActionButton)); });
}

}  // namespace

void RunRules(const std::vector<RuleZone>& zones, const std::vector<aEpizode*>& chapters,
              std::map<std::string, RuleInputs>& inputs, std::string& space, int& budget, int& location,
              const std::function<void(int)>& startPass) {
    for (const int fill : kVariableFills) {
        startPass(fill);
        for (int round = 0; round < kRounds; ++round) {
            size_t before = 0;
            for (const auto& [folder, in] : inputs) before += Size(in);
            for (const RuleZone& z : zones) {
                space = z.folder;
                const RuleInputs in = inputs[z.folder];  // what the calls add waits for the next round
                RunZone(z, in, budget, location);
            }
            space = "GL";
            std::set<std::pair<int, int>> calls;
            for (const auto& [folder, in] : inputs) calls.insert(in.chapterCalls.begin(), in.chapterCalls.end());
            for (const auto& [chapter, code] : calls)
                for (aEpizode* c : chapters)
                    if (c && c->id == chapter)
                        Run(budget, [&] { c->GameUserCall(aEvent(kCauseChapterCall, chapter, code)); });
            size_t after = 0;
            for (const auto& [folder, in] : inputs) after += Size(in);
            if (after == before) break;
        }
    }
}

}  // namespace kit
