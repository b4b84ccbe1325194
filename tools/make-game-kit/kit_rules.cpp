// Runs the spaces' rules on the recording backend: each callback with each event its inputs
// make possible (the locations entered and left, the colliders entered and left, the hot spots
// clicked, the timers run out, the sounds ended, the sequences ended, the chapter calls made),
// and again with the other values the story gives the variables each callback reads.
#include "kit_rules.h"

#include "game/engine/application/aEvent.h"
#include "game/engine/application/aZone.h"
#include "game/engine/control/aAccesibility.h"
#include "game/engine/control/aHotSpot.h"
#include "game/engine/control/aLocationHandler.h"
#include "game/engine/control/aObjectHandler.h"
#include "game/script/aGameDef.h"
#include "platform/kernel/time.h"

namespace kit {
namespace {

constexpr int kRounds = 3;
// The values every story variable starts a pass with: the rules' conditions on the story's
// progress and on their own steps compare with small numbers, and a few with 99 and up.
constexpr int kVariableFills[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 99, 100, 101};
// The values of one variable a callback is called again with, the smallest first.
constexpr int kValuesTried = 32;
constexpr int kActionIcons = 6;  // the kinds of action icon
constexpr int kSoundEndedByItself = 0x1000;
constexpr int kColliderEnter = 1, kColliderLeave = 2, kColliderInside = 4;
constexpr int kPlayerObject = 5001;  // the colliders' and the action control's events are the player's
constexpr int kSequenceEnded = 1, kUserCode = 2, kClosingCode = 4, kChoiceTaken = 8, kLineEnded = 16;

// The time while the areas' standing calls are made.
int64_t areaClockNs = 0;
constexpr int64_t kClockStep = 1000000000;
int64_t AreaClock() { return areaClockNs; }

// Calls one callback; a callback that spends its budget is left where it is.
template <typename Call>
void Run(int& budget, Call call) {
    budget = 0;
    try {
        call();
    } catch (const RuleBudgetSpent&) {
    }
}

// What a callback of the rules' run sees and may change.
struct Caller {
    int& budget;
    int& location;
    RuleVariables& variables;
};

// Calls one callback, then again with each variable it read at each other value the story
// gives that variable, from the same state; the state the first call left is kept.
template <typename Call>
void Run(Caller& c, Call call) {
    RuleVariables& v = c.variables;
    v.undo.clear();
    v.read.clear();
    v.written.clear();
    const int locationBefore = c.location;
    Run(c.budget, call);
    // What the first call left: the variables it set and the active location.
    std::map<int, int32_t> after;
    for (const RuleVariables::Change& change : v.undo) after[change.id] = v.Value(change.id);
    const int locationAfter = c.location;
    v.Undo(0);
    std::vector<std::pair<int, int32_t>> tries;
    for (const int id : v.read) {
        const auto taken = v.taken.find(id);
        if (taken == v.taken.end()) continue;
        int tried = 0;
        for (const int32_t value : taken->second)
            if (value != v.Value(id) && ++tried <= kValuesTried) tries.push_back({id, value});
    }
    for (const auto& t : tries) {
        v.Set(t.first, t.second);
        c.location = locationBefore;
        Run(c.budget, call);
        v.Undo(0);
    }
    for (const auto& a : after) v.Set(a.first, a.second);
    v.undo.clear();
    c.location = locationAfter;
}

// The sequence event that carries a code where its kind has it.
aEvent SequenceEvent(const SequenceCode& c) {
    if (c.param == 2) return aEvent(kCauseChoiceSequence, c.event, c.code, 0, 2);
    return aEvent(kCauseChoiceSequence, c.event, 0, c.code, c.event == kClosingCode ? 100 : 2);
}

size_t Size(const RuleInputs& in) {
    return in.objects.size() + in.colliders.size() + in.locations.size() + in.sounds.size() + in.timers.size() +
           in.sequences.size() + in.chapterCalls.size() + in.actorSequences.size();
}

void RunZone(const RuleZone& z, const RuleInputs& in, Caller& budget, int& active) {
    aZone& zone = *z.zone;
    aLocation location;
    for (const int id : in.locations) {
        location.id = active = id;
        Run(budget, [&] { zone.GameLocationeEnter(aEvent(kCauseLocation, id)); });
        Run(budget, [&] { zone.GameLocationeExit(aEvent(kCauseLocation, id)); });
    }
    for (const auto& collider : in.colliders)
        for (const int phase : {kColliderEnter, kColliderLeave}) {
            const int at = collider.first, id = collider.second;
            active = at;
            Run(budget, [&] { zone.GameCollider(aEvent(kCauseCollision, at, id, kPlayerObject, 0, phase)); });
        }
    // The action control pressed by the player inside each collider, with each action icon the
    // rules can have shown there (none, or one of its kinds): the rules answer by the icon.
    for (const auto& collider : in.colliders)
        for (int icon = 0; icon <= kActionIcons; ++icon) {
            active = collider.first;
            if (icon == 0) ActionIconHide();
            else ActionIconShow(icon);
            Run(budget, [&] { zone.GameActionButton(aEvent(kCauseActionButton, collider.first, collider.second, kPlayerObject)); });
        }
    ActionIconHide();
    for (const auto& [id, spots] : in.objects) {
        aObject object;
        object.id = id;
        for (size_t i = 0; i < spots.size(); ++i) {
            aAccesibility access;
            access.index = int(i);
            access.object = &object;
            access.hotSpot = std::make_unique<aHotSpot2D>(0, 0, 800, 600, 1, -1, 1, 0, spots[i].param1, spots[i].param2);
            location.id = active = spots[i].location;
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
    for (const SequenceCode& c : in.codes) Run(budget, [&] { zone.GameSeduction(SequenceEvent(c)); });
    // A sequence of an actor reporting its first step and its end.
    for (const auto& actorSequence : in.actorSequences)
        for (const int report : {actorSequence.second * 65536, actorSequence.second * 65536 + 256 + 1})
            Run(budget, [&] { zone.GameActor(aEvent(kCauseActor, 0, actorSequence.first, report)); });
    Run(budget, [&] { zone.GameActionButton(aEvent(kCauseActionButton)); });
}

}  // namespace

void RunRules(const std::vector<RuleZone>& zones, const std::vector<aEpizode*>& chapters,
              std::map<std::string, RuleInputs>& inputs, std::string& space, int& budget, int& location,
              RuleVariables& variables, const std::function<void(int)>& startPass) {
    Caller caller{budget, location, variables};
    for (const int fill : kVariableFills) {
        startPass(fill);
        for (int round = 0; round < kRounds; ++round) {
            size_t before = 0;
            for (const auto& [folder, in] : inputs) before += Size(in);
            // The player's walks that one space starts as it sends him into another end there (the
            // stage's door walk ends on the street): every space hears the end of each.
            std::set<std::pair<int, int>> walks;
            for (const auto& [folder, in] : inputs)
                for (const auto& a : in.actorSequences)
                    if (a.first == kPlayerObject) walks.insert(a);
            for (const RuleZone& z : zones) {
                space = z.folder;
                RuleInputs in = inputs[z.folder];  // what the calls add waits for the next round
                in.actorSequences.insert(walks.begin(), walks.end());
                RunZone(z, in, caller, location);
            }
            space = "GL";
            std::set<std::pair<int, int>> calls;
            for (const auto& [folder, in] : inputs) calls.insert(in.chapterCalls.begin(), in.chapterCalls.end());
            for (const auto& call : calls)
                for (aEpizode* c : chapters)
                    if (c && c->id == call.first)
                        Run(caller, [&] { c->GameUserCall(aEvent(kCauseChapterCall, call.first, call.second)); });
            size_t after = 0;
            for (const auto& [folder, in] : inputs) after += Size(in);
            if (after == before) break;
        }
    }
}

void RunAreas(const std::vector<RuleZone>& zones, const std::map<std::string, RuleInputs>& inputs, std::string& space,
              int& budget, int& location, const std::function<void(int)>& startPass,
              const std::function<bool(int)>& enter, const std::function<void(float)>& facing,
              const std::function<void(bool)>& pressing, const std::function<void(int)>& standAt,
              const std::function<void()>& leave) {
    constexpr int kHeadingStep = 10;
    // Every collider's standing calls, or its others.
    auto pass = [&](bool standing) {
        for (const int fill : kAreaFills) {
            startPass(fill);
            for (const RuleZone& z : zones) {
                const auto in = inputs.find(z.folder);
                if (in == inputs.end()) continue;
                space = z.folder;
                for (const auto& collider : in->second.colliders) {
                    const auto at = collider.first;
                    const auto id = collider.second;
                    if (!enter(id)) continue;
                    auto call = [&](int phase) {
                        location = at;
                        Run(budget, [&] { z.zone->GameCollider(aEvent(kCauseCollision, at, id, kPlayerObject, 0, phase)); });
                    };
                    if (!standing) {
                        call(kColliderEnter);
                        // The action key pressed there, with each action icon the rules can
                        // have shown: a door's passage shows the view it walks him through.
                        for (int icon = 1; icon <= kActionIcons; ++icon) {
                            ActionIconShow(icon);
                            location = at;
                            pressing(true);
                            Run(budget, [&] {
                                z.zone->GameActionButton(aEvent(kCauseActionButton, at, id, kPlayerObject));
                            });
                            pressing(false);
                        }
                        ActionIconHide();
                        call(kColliderLeave);
                    }
                    for (int spot = 0; standing && spot < kSpots; ++spot) {
                        standAt(spot);
                        for (int heading = -180 + kHeadingStep / 2; heading < 180; heading += kHeadingStep) {
                            facing(float(heading));
                            areaClockNs += kClockStep;
                            call(kColliderInside);
                        }
                    }
                    standAt(-1);
                    facing(0);
                    leave();
                }
            }
        }
    };
    pass(false);
    // The clock steps a second for each standing call (past the quarter of a second a zone
    // may wait between the reports it heeds), in the middle of an even tenth of a second for
    // one round and of an odd one for the other; far from where it started, later.
    for (const int64_t ms : {100000050, 500000150}) {
        areaClockNs = ms * 1000000;
        platform::testing::SetClock(AreaClock);
        pass(true);
    }
    platform::testing::SetClock(nullptr);
}

std::map<std::string, std::vector<SequenceCode>> ProbeSequenceCodes(const std::vector<RuleZone>& zones,
                                                                    const std::map<std::string, RuleInputs>& inputs,
                                                                    std::string& space, int& budget, const int& counted) {
    struct Kind {
        int event, param;
    };
    static const Kind kKinds[] = {{kChoiceTaken, 3}, {kUserCode, 2}, {kUserCode, 3}, {kClosingCode, 3},
                                  {kLineEnded, 3}, {kSequenceEnded, 2}};
    constexpr size_t kAnyValue = 300;  // more codes than this: the callback answers any value
    constexpr int kUnknownCode = -1;
    std::map<std::string, std::vector<SequenceCode>> out;
    for (const RuleZone& z : zones) {
        if (z.id < 1 || z.id > 11) continue;
        space = z.folder;
        std::set<int> candidates;
        for (int k = 0; k < 10000; ++k) candidates.insert(z.id * 10000 + k);
        const auto in = inputs.find(z.folder);
        if (in != inputs.end()) {
            for (const int sequence : in->second.sequences)
                for (int k = 0; k < 100; ++k) candidates.insert(sequence * 100 + k);
            candidates.insert(in->second.numbers.begin(), in->second.numbers.end());
        }
        for (const Kind& kind : kKinds) {
            // How many calls the callback makes for a value it does not know: a reaction is more.
            auto calls = [&](int code) {
                const aEvent e = SequenceEvent({kind.event, kind.param, code});
                const int before = counted;
                Run(budget, [&] { z.zone->GameSeduction(e); });
                return counted - before;
            };
            const int unknown = calls(kUnknownCode);
            std::vector<SequenceCode> found;
            for (const int code : candidates) {
                if (calls(code) != unknown) found.push_back({kind.event, kind.param, code});
                if (found.size() > kAnyValue) break;
            }
            if (found.size() <= kAnyValue) out[z.folder].insert(out[z.folder].end(), found.begin(), found.end());
        }
    }
    return out;
}

}  // namespace kit
