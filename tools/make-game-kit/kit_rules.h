// Running the spaces' rules on the recording backend, so that the manifest also lists what they
// name (the films they play, the choice sequences they start): every callback of every space is
// called with the events that the names of its set-up and of the rules run so far make possible.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

class aZone;
class aEpizode;

namespace kit {

// A code a space's choice-sequence rules react to: the event code (2 a user code, 4 a closing
// code, 8 a choice, 16 the end of a choice's voice line, 1 the end of the sequence of that
// id), the event parameter that carries it (2 the node id, 3 the target) and
// the value.
struct SequenceCode {
    int event = 0;
    int param = 0;
    int code = 0;
};

// A hot spot of an object: the first location it lies in and the two parameters the story
// gave it (the rules tell the parts of one object apart by them).
struct Spot {
    int location = 0;
    int param1 = 0, param2 = 0;
};

// What a space's set-up and rules name that its callbacks can be called about.
struct RuleInputs {
    std::map<int, std::vector<Spot>> objects;  // object id -> its hot spots, in the order added
    std::set<std::pair<int, int>> colliders;  // (location, collider id)
    std::set<int> locations, sounds, timers, sequences;
    std::set<std::pair<int, int>> chapterCalls;  // (chapter, code)
    std::set<std::pair<int, int>> actorSequences;  // (actor, sequence)
    std::vector<SequenceCode> codes;               // what its choice-sequence rules react to
    std::set<int> numbers;                         // the long whole numbers its scripts write
};

// Thrown by the recorder when one callback has made too many story calls (a loop that waits
// on a state the recorder never gives): the callback is left.
struct RuleBudgetSpent {};

// The story variables as the rules see them while they run. A pass starts with every variable
// reading `fill`; what the code sets is kept in `set`, each change noted in `undo` so that it can
// be taken back. Every value any code sets a variable to is kept in `taken`: the values the
// story can give it. `read` gathers the variables a callback reads before it sets them itself.
struct RuleVariables {
    int32_t fill = 0;
    std::map<int, int32_t> set;
    std::map<int, std::set<int32_t>> taken;
    std::set<int> read, written;
    struct Change {
        int id;
        bool had;
        int32_t was;
    };
    std::vector<Change> undo;

    int32_t Get(int id) {
        if (!written.count(id)) read.insert(id);
        return Value(id);
    }
    int32_t Value(int id) const {
        const auto at = set.find(id);
        return at == set.end() ? fill : at->second;
    }
    void Set(int id, int32_t v) {
        const auto at = set.find(id);
        undo.push_back({id, at != set.end(), at != set.end() ? at->second : 0});
        set[id] = v;
        written.insert(id);
        taken[id].insert(v);
    }
    // Takes back the changes made since undo held `mark` of them.
    void Undo(size_t mark) {
        for (; undo.size() > mark; undo.pop_back()) {
            const Change& c = undo.back();
            if (c.had) set[c.id] = c.was;
            else set.erase(c.id);
        }
    }
    void StartPass(int with) {
        fill = with;
        set.clear();
        undo.clear();
    }
};

struct RuleZone {
    int id = 0;
    std::string folder;
    aZone* zone = nullptr;
};

// Calls every zone's callbacks with the events its inputs name, in rounds, until a round names
// nothing new (at most a few rounds). space is set to the folder of the zone whose callback runs
// ("GL" for the chapters), so that what is noted is noted for it; budget is reset before each call.
// location is the active location the rules see (set to the one an event happens in). The
// rounds are run in passes; startPass(v) begins one in which every story variable starts at v.
// A callback that reads story variables is called again for each value the story gives each
// of them (the others as they were), so that what the rules compute from the story's state
// (a sequence id from a button and a knob, a film from a stage) is reached too; what those
// calls change is undone.
void RunRules(const std::vector<RuleZone>& zones, const std::vector<aEpizode*>& chapters,
              std::map<std::string, RuleInputs>& inputs, std::string& space, int& budget, int& location,
              RuleVariables& variables, const std::function<void(int)>& startPass);

// Calls each zone's collider callback for each of its colliders that `enter(collider)` takes
// (it is told the zone's folder in `space`): the player coming into it, standing in it facing
// each way (`facing(heading)` is told the heading, in degrees from -180 to 180, before the
// call), pressing the action key there with each action icon shown (`pressing(true)` is told
// before each press, `pressing(false)` after it), and leaving it, with the story variables at each of kAreaFills until the rules set them.
// The calls standing in it are made twice, the clock a second on for each call, in an even
// tenth of a second in one round and an odd one in the other (a rule may look at the time's
// tenths, or heed reports only a while apart); then the clock runs again.
// He stands at each of kSpots of the area (`standAt(spot)` is told it before the calls there,
// and -1 once they are over): 0 where the other calls see him (nowhere in particular), then its
// middle, and the middles of its halves towards its low x, high x, low z and high z sides, where
// the rules that look at his place choose otherwise.
// `leave()` is called after each collider's calls.
inline constexpr int kAreaFills[] = {0, 1};
inline constexpr int kSpots = 6;
void RunAreas(const std::vector<RuleZone>& zones, const std::map<std::string, RuleInputs>& inputs, std::string& space,
              int& budget, int& location, const std::function<void(int)>& startPass,
              const std::function<bool(int)>& enter, const std::function<void(float)>& facing,
              const std::function<void(bool)>& pressing, const std::function<void(int)>& standAt,
              const std::function<void()>& leave);

// The codes each story zone's choice-sequence callback reacts to (calls the story about):
// every value of its own id range (space x 10000 ...), every sequence id of its inputs x 100
// + 0 .. 99 and every number its scripts write, in each place a sequence event carries it; the callback's calls are counted on
// `counted`, and a kind of event that it answers whatever the value is left out.
std::map<std::string, std::vector<SequenceCode>> ProbeSequenceCodes(const std::vector<RuleZone>& zones,
                                                                    const std::map<std::string, RuleInputs>& inputs,
                                                                    std::string& space, int& budget, const int& counted);

}  // namespace kit
