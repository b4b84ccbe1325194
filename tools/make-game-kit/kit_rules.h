// Running the spaces' rules on the recording backend, so that the manifest also lists what they
// name (the films they play, the choice sequences they start): every callback of every space is
// called with the events that the names of its set-up and of the rules run so far make possible.
#pragma once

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

// What a space's set-up and rules name that its callbacks can be called about.
struct RuleInputs {
    std::map<int, std::vector<int>> objects;  // object id -> the first location of each hot spot
    std::set<std::pair<int, int>> colliders;  // (location, collider id)
    std::set<int> locations, sounds, timers, sequences;
    std::set<std::pair<int, int>> chapterCalls;  // (chapter, code)
    std::set<std::pair<int, int>> actorSequences;  // (actor, sequence)
    std::vector<SequenceCode> codes;               // what its choice-sequence rules react to
};

// Thrown by the recorder when one callback has made too many story calls (a loop that waits
// on a state the recorder never gives): the callback is left.
struct RuleBudgetSpent {};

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
void RunRules(const std::vector<RuleZone>& zones, const std::vector<aEpizode*>& chapters,
              std::map<std::string, RuleInputs>& inputs, std::string& space, int& budget, int& location,
              const std::function<void(int)>& startPass);


// The codes each story zone's choice-sequence callback reacts to (calls the story about):
// every value of its own id range (space x 10000 ...) and every sequence id of its inputs x 100
// + 0 .. 99, in each place a sequence event carries it; the callback's calls are counted on
// `counted`, and a kind of event that it answers whatever the value is left out.
std::map<std::string, std::vector<SequenceCode>> ProbeSequenceCodes(const std::vector<RuleZone>& zones,
                                                                    const std::map<std::string, RuleInputs>& inputs,
                                                                    std::string& space, int& budget, const int& counted);

}  // namespace kit
