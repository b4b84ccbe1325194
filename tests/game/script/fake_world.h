// A recording fake of the whole story world, installed as the story interface's backend: every
// operation is logged as "Name(arg,arg,...)" and acts on a small model of the world (typed
// story variables, objects with presentations and hot spots, locations, colliders, sounds,
// timers, actor sequences, choice sequences, the bag, the drag step), so that script rules can
// be run and checked without game data or handlers.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "game/engine/storyApi/aStoryApi.h"
#include "game/engine/videodevice/ekfxTemplates.h"

using FakeArg = std::variant<long long, double, std::string, const void*>;

// The first number of a logged call "Name(n,...)".
inline int FirstArg(const std::string& call) { return std::stoi(call.substr(call.find('(') + 1)); }

class FakeWorld : public aStoryBackend {
public:
    FakeWorld() { Install(this); }
    ~FakeWorld() override { Install(nullptr); }
    FakeWorld(const FakeWorld&) = delete;
    FakeWorld& operator=(const FakeWorld&) = delete;

#define STORY_OP(R, N, P, A) \
    R N P override { return Result<R>(Handle(#N, Args A)); }
#include "game/engine/storyApi/aStoryOps.inc"
#undef STORY_OP

    struct Presentation {
        bool shown = false;
        std::vector<std::string> visuals;  // "img:name", "txt:text", "3d:model", "fx", ...
        std::vector<aVisObjFXRecord> effects;  // records applied with ObjPreSetFX
        float pos[3] = {0, 0, 0};
        float heading = 0;
        int imageX = 0, imageY = 0;  // the first image's position
    };
    struct HotSpot {
        bool enabled = false;
        int rect[4] = {0, 0, 0, 0};
        int cursor = 0;
        int param = 0;  // the first script parameter
        int priority = 0;
    };
    struct Object {
        int flag = 0;
        int space = 0;
        std::string name, icon;
        std::vector<Presentation> presentations;
        std::vector<HotSpot> hotSpots;
    };
    struct Location {
        int type = 0;
        int space = 0;
        std::string background, camera;
    };
    struct Variable {
        int type = 0;  // 1 byte, 2 dword, 3 text, 4 word, 5 vector, 6 float
        long long value = 0;
        int space = 0;
        std::string text;
        aVarVec4 vector;
        double real = 0;  // a float's value
    };

    // The world.
    int space = 0;  // the space whose definitions are being made
    std::map<int, Variable> variables;
    std::map<int, Object> objects;
    std::map<int, Location> locations;
    std::vector<int> active;  // active locations, in activation order
    std::map<int, bool> colliders;
    std::map<int, std::string> sounds;       // declared: id -> file
    std::vector<int> soundsPlaying;
    std::set<int> timers;                    // running
    std::map<int, int> fired, elapsed;       // TimGetNumOfExe's and TimGetEla's answers by timer
    int sequence = 0;                        // the running choice sequence
    std::vector<int> bag;
    int held = 0;                            // the bag object on the pointer, 0 for none
    int dragX = 0, dragY = 0;                // the last drag step: -1 left/up, 1 right/down
    std::set<int> savedSlots;                // the game menu's slots GameSave wrote, which GameLoad finds
    std::deque<int> randoms;                 // GetRandom answers in order (then 0)
    int heading = 0;                         // ActorGetOri's answer, in degrees
    bool autoCameras = false;                // the automatic camera choice (GetAutoCameras's answer)
    aVarVec4 position{};                     // ActorGetPosition's answer
    int animation = 0, animationValue = 0;   // what ActorGetAnimationState reports playing, and its value
    std::map<int, int> pausedFrames;         // ObjPrePauGetActive's answers by object
    int moverState = 0;                      // ActorGetMoverState's answer
    std::set<int> touching;                  // colliders ActorIsInCol finds the actor in
    std::set<int> kindsPlaying;              // sound kinds SouKinIsPla finds playing
    std::map<std::vector<int>, aVisualObject*> visuals;  // GetVisObjPtr's answers by (object, presentation, visual)
    std::vector<std::string> log;            // every call

    // Calls of one operation, in order ("Name(...)" entries).
    std::vector<std::string> Calls(const std::string& name) const;
    // Index in the log of the first (the last) call that starts with `prefix`, or -1.
    long IndexOf(const std::string& prefix) const;
    long LastIndexOf(const std::string& prefix) const;
    // The first number of each call of one operation, in order.
    std::vector<int> Ids(const std::string& name) const;
    // The first call that starts with `prefix`, "" for none.
    std::string First(const std::string& prefix) const {
        const long i = IndexOf(prefix);
        return i < 0 ? "" : log[static_cast<size_t>(i)];
    }
    // The log entries from index `from` on.
    std::vector<std::string> Since(size_t from) const {
        return {log.begin() + static_cast<long>(from), log.end()};
    }
    Object* Find(int objectId);
    bool Shown(int objectId, int presentation);
    bool HotSpotOn(int objectId, int index);
    // The index of the object's first hot spot with that parameter, or -1.
    int HotSpotWithParam(int objectId, int param);
    long long Var(int id) const;
    double Real(int id) const;  // a float variable's value, 0 for none
    aVarVec4 Vec(int id) const;

private:
    template <class... T>
    static std::vector<FakeArg> Args(T... values) {
        return {ToArg(values)...};
    }
    static std::string Number(float f) {
        std::ostringstream o;
        o << f;
        return o.str();
    }
    template <class T>
    static FakeArg ToArg(T v) {
        if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>)
            return std::string(v ? v : "(null)");
        else if constexpr (std::is_pointer_v<T>)
            return static_cast<const void*>(v);
        else if constexpr (std::is_floating_point_v<T>)
            return static_cast<double>(v);
        else if constexpr (std::is_same_v<T, aVarVec4>)
            return "(" + Number(v.x) + "," + Number(v.y) + "," + Number(v.z) + "," + Number(v.w) + ")";
        else
            return static_cast<long long>(v);
    }
    template <class R>
    R Result(long long v) const {
        if constexpr (std::is_void_v<R>) return;
        else if constexpr (std::is_same_v<R, aVarVec4>) return lastVector_;
        else if constexpr (std::is_floating_point_v<R>) return realAnswer_ ? static_cast<R>(lastReal_) : static_cast<R>(v);
        else if constexpr (std::is_pointer_v<R>) return reinterpret_cast<R>(static_cast<intptr_t>(v));
        else if constexpr (std::is_same_v<R, bool>) return v != 0;
        else if constexpr (std::is_class_v<R>) return R{};
        else return static_cast<R>(v);
    }

    long long Handle(const std::string& name, const std::vector<FakeArg>& a);

    aVarVec4 lastVector_;  // a vector call's answer: the variable VarGetVec read, else `position`
    double lastReal_ = 0;   // the float VarGetFloa read
    bool realAnswer_ = false;
};
