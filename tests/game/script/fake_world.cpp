/*
 * Answers story operations from a small in-memory world. The overrides generated in the header box
 * their arguments and pass them, with the operation's name, to one dispatcher, which logs the call
 * as text and then walks a chain of name checks until a branch changes or reads the model and
 * returns an integer. That integer is converted to the operation's own return type; vector and
 * float answers travel beside it in members the dispatcher sets first. Tests share the public log
 * and model: they preset answers there, run a script, then read the outcome back through the
 * lookup helpers.
 */
#include "fake_world.h"

#include <algorithm>
#include <cstdio>

namespace {

// Reads argument i as an integer. A double is cut toward zero, so 2.9 gives 2; a string, a pointer
// or an index past the end gives 0, which lets overloads with fewer parameters share one branch in
// Handle.
long long I(const std::vector<FakeArg>& a, size_t i) {
    if (i >= a.size()) return 0;
    if (auto* v = std::get_if<long long>(&a[i])) return *v;
    if (auto* d = std::get_if<double>(&a[i])) return static_cast<long long>(*d);
    return 0;
}
// An integer is widened, so a branch need not know with which of the two number types the call was
// boxed.
double F(const std::vector<FakeArg>& a, size_t i) {
    if (i >= a.size()) return 0;
    if (auto* d = std::get_if<double>(&a[i])) return *d;
    if (auto* v = std::get_if<long long>(&a[i])) return static_cast<double>(*v);
    return 0;
}
std::string S(const std::vector<FakeArg>& a, size_t i) {
    if (i >= a.size()) return "";
    if (auto* s = std::get_if<std::string>(&a[i])) return *s;
    return "";
}
// Hands back the address as it was passed in. The type is lost in boxing, so the cast at the place
// of use must match the operation's parameter.
const void* P(const std::vector<FakeArg>& a, size_t i) {
    if (i >= a.size()) return nullptr;
    if (auto* p = std::get_if<const void*>(&a[i])) return *p;
    return nullptr;
}

// Builds the exact text that tests compare with, so a change of format here breaks their expected
// strings. No space follows a comma: SouPla with 243 and 1 gives SouPla(243,1).
std::string Text(const std::string& name, const std::vector<FakeArg>& a) {
    std::string out = name + "(";
    for (size_t i = 0; i < a.size(); ++i) {
        if (i) out += ",";
        char buf[64];
        if (auto* v = std::get_if<long long>(&a[i])) {
            std::snprintf(buf, sizeof buf, "%lld", *v);
            out += buf;
        } else if (auto* d = std::get_if<double>(&a[i])) {
            // %g keeps six significant digits and drops trailing zeros: 0.5 stays 0.5, while 180.0
            // is logged as 180, just like an integer.
            std::snprintf(buf, sizeof buf, "%g", *d);
            out += buf;
        } else if (auto* s = std::get_if<std::string>(&a[i])) {
            out += "\"" + *s + "\"";
        } else {
            // Addresses can differ from run to run, so a fixed word keeps the logged lines
            // comparable.
            out += "ptr";
        }
    }
    return out + ")";
}

}  // namespace

// rfind from position 0 can match only at the beginning. The prefix may be part of a name:
// "SouPla" also finds "SouPlaSub(...)", so add the parenthesis to pin down one operation.
long FakeWorld::IndexOf(const std::string& prefix) const {
    for (size_t i = 0; i < log.size(); ++i)
        if (log[i].rfind(prefix, 0) == 0) return static_cast<long>(i);
    return -1;
}

long FakeWorld::LastIndexOf(const std::string& prefix) const {
    // The decrement sits in the condition because size_t cannot go below 0: the body sees size-1
    // down to 0, and an empty log skips it.
    for (size_t i = log.size(); i-- > 0;)
        if (log[i].rfind(prefix, 0) == 0) return static_cast<long>(i);
    return -1;
}

// Compares the name together with its parenthesis, so asking for SouPla does not pick up
// SouPlaImm.
std::vector<std::string> FakeWorld::Calls(const std::string& name) const {
    std::vector<std::string> out;
    for (const std::string& line : log)
        if (line.compare(0, name.size() + 1, name + "(") == 0) out.push_back(line);
    return out;
}

// FirstArg uses std::stoi, which throws when no number follows the parenthesis, so ask only for
// operations whose first argument is a number.
std::vector<int> FakeWorld::Ids(const std::string& name) const {
    std::vector<int> ids;
    for (const std::string& c : Calls(name)) ids.push_back(FirstArg(c));
    return ids;
}

// The pointer leads into a map node: it survives the adding of other objects and ends with the
// erasing of this one.
FakeWorld::Object* FakeWorld::Find(int objectId) {
    auto it = objects.find(objectId);
    return it == objects.end() ? nullptr : &it->second;
}

// An unknown object or an index outside the list also answers false, so false does not prove that
// the presentation exists.
bool FakeWorld::Shown(int objectId, int presentation) {
    Object* o = Find(objectId);
    return o && presentation >= 0 && presentation < static_cast<int>(o->presentations.size()) &&
           o->presentations[presentation].shown;
}

bool FakeWorld::HotSpotOn(int objectId, int index) {
    Object* o = Find(objectId);
    return o && index >= 0 && index < static_cast<int>(o->hotSpots.size()) && o->hotSpots[index].enabled;
}

int FakeWorld::HotSpotWithParam(int objectId, int param) {
    Object* o = Find(objectId);
    if (!o) return -1;
    for (size_t h = 0; h < o->hotSpots.size(); ++h)
        if (o->hotSpots[h].param == param) return static_cast<int>(h);
    return -1;
}

// Does not check the type, unlike getVar below: a text, vector or float variable answers with its
// integer field, which its definition leaves at 0.
long long FakeWorld::Var(int id) const {
    auto it = variables.find(id);
    return it == variables.end() ? 0 : it->second.value;
}

aVarVec4 FakeWorld::Vec(int id) const {
    auto it = variables.find(id);
    return it == variables.end() ? aVarVec4{} : it->second.vector;
}

double FakeWorld::Real(int id) const {
    auto it = variables.find(id);
    return it == variables.end() || it->second.type != 6 ? 0 : it->second.real;
}

// Logging comes before every check, so refused calls appear in the log too. The first matching
// name returns: changes answer 1 when done and 0 when refused, queries answer their value.
long long FakeWorld::Handle(const std::string& n, const std::vector<FakeArg>& a) {
    log.push_back(Text(n, a));
    // The side answers start afresh with each call. Otherwise a vector query after VarGetVec would
    // repeat that variable, and a float operation after VarGetFloa would repeat its number.
    lastVector_ = position;
    realAnswer_ = false;
    const size_t argc = a.size();
    // The result points into a vector, so it must not be kept across an added presentation.
    auto presentation = [&](int obj, int p) -> Presentation* {
        Object* o = Find(obj);
        if (!o || p < 0 || p >= static_cast<int>(o->presentations.size())) return nullptr;
        return &o->presentations[p];
    };
    // The argument count picks the form: one argument takes the whole object, two a single
    // presentation, three an inclusive range. ObjPreSho(5013,1) sets first and last both to 1.
    auto showRange = [&](bool show) -> long long {
        Object* o = Find(static_cast<int>(I(a, 0)));
        if (!o) return 0;
        const int count = static_cast<int>(o->presentations.size());
        int first = 0, last = count - 1;
        if (argc == 2) first = last = static_cast<int>(I(a, 1));
        if (argc == 3) first = static_cast<int>(I(a, 1)), last = static_cast<int>(I(a, 2));
        // Checked before the loop, so a range that leaves the list changes nothing rather than a
        // part of it.
        if (count == 0 || first < 0 || last >= count || first >= count || last < 0) return 0;
        for (int p = first; p <= last; ++p) o->presentations[p].shown = show;
        return 1;
    };
    // Only the three-argument form narrows the range. For a whole object without hot spots last is
    // -1, the loop does not run and the answer is still 1.
    auto hotSpotRange = [&](bool on) -> long long {
        Object* o = Find(static_cast<int>(I(a, 0)));
        if (!o) return 0;
        const int count = static_cast<int>(o->hotSpots.size());
        int first = 0, last = count - 1;
        if (argc == 3) {
            first = static_cast<int>(I(a, 1)), last = static_cast<int>(I(a, 2));
            if (first < 0 || last >= count || first > last) return 0;
        }
        for (int h = first; h <= last; ++h) o->hotSpots[h].enabled = on;
        return 1;
    };
    // An id already in the map is refused whatever its type, so running a set-up twice keeps the
    // current values.
    auto defVar = [&](int type) -> long long {
        const int id = static_cast<int>(I(a, 0));
        if (variables.count(id)) return 0;
        long long v = I(a, 1);
        // Values wrap to the width of their type before they are stored: a byte of 300 becomes 44,
        // and -1 becomes 255.
        if (type == 1) v &= 0xFF;
        // A word is signed: 40000 becomes -25536.
        if (type == 4) v = static_cast<int16_t>(v);
        variables[id] = {type, v, space, "", {}};
        return 1;
    };
    // The variable must exist with exactly this type: VarSetByte on a dword answers 0 and leaves
    // it alone.
    auto setVar = [&](int type) -> long long {
        auto it = variables.find(static_cast<int>(I(a, 0)));
        if (it == variables.end() || it->second.type != type) return 0;
        long long v = I(a, 1);
        if (type == 1) v &= 0xFF;
        if (type == 4) v = static_cast<int16_t>(v);
        it->second.value = v;
        return 1;
    };
    auto getVar = [&](int type) -> long long {
        auto it = variables.find(static_cast<int>(I(a, 0)));
        return it == variables.end() || it->second.type != type ? 0 : it->second.value;
    };

    // Variables.
    if (n == "VarDefByte") return defVar(1);
    if (n == "VarSetByte") return setVar(1);
    if (n == "VarGetByte") return getVar(1);
    if (n == "VarDefWord") return defVar(4);
    if (n == "VarSetWord") return setVar(4);
    if (n == "VarGetWord") return getVar(4);
    if (n == "VarDefDwrd") return defVar(2);
    if (n == "VarDefStrg") {
        const int id = static_cast<int>(I(a, 0));
        if (variables.count(id)) return 0;
        Variable& v = variables[id];
        v.type = 3, v.space = space, v.text = S(a, 1);
        return 1;
    }
    if (n == "VarSetStrg") {
        auto it = variables.find(static_cast<int>(I(a, 0)));
        if (it == variables.end() || it->second.type != 3) return 0;
        it->second.text = S(a, 1);
        return 1;
    }
    if (n == "VarGetStrg") {
        auto it = variables.find(static_cast<int>(I(a, 0)));
        if (it == variables.end() || it->second.type != 3) return 0;
        // The address of the stored text travels through the integer result. It holds until that
        // text is set again or the variable is erased.
        return reinterpret_cast<intptr_t>(it->second.text.c_str());
    }
    if (n == "VarDefVec" || n == "VarSetVec") {
        const int id = static_cast<int>(I(a, 0));
        auto it = variables.find(id);
        // One branch serves both operations: defining needs a free id, setting needs an existing
        // variable of type 5.
        if (n == "VarDefVec" ? it != variables.end() : it == variables.end() || it->second.type != 5) return 0;
        Variable& v = variables[id];
        v.type = 5, v.space = space;
        v.vector = {static_cast<float>(F(a, 1)), static_cast<float>(F(a, 2)), static_cast<float>(F(a, 3)),
                    argc > 4 ? static_cast<float>(F(a, 4)) : 0.0f};
        return 1;
    }
    if (n == "VarGetVec") {
        // Replaces the position stored at the start of this call; an unknown id gives a default
        // vector.
        lastVector_ = Vec(static_cast<int>(I(a, 0)));
        return 1;
    }
    if (n == "VarDefFloa" || n == "VarSetFloa") {
        const int id = static_cast<int>(I(a, 0));
        auto it = variables.find(id);
        if (n == "VarDefFloa" ? it != variables.end() : it == variables.end() || it->second.type != 6) return 0;
        Variable& v = variables[id];
        v.type = 6, v.real = static_cast<float>(F(a, 1));
        if (n == "VarDefFloa") v.space = space;
        return 1;
    }
    if (n == "VarGetFloa") {
        lastReal_ = Real(static_cast<int>(I(a, 0)));
        // The integer result cannot carry a fraction, so this flag makes Result take lastReal_ for
        // a floating-point return type.
        realAnswer_ = true;
        return 0;
    }
    if (n == "VarSetDwrd") return setVar(2);
    if (n == "VarGetDwrd") return getVar(2);
    // Objects, presentations, hot spots.
    if (n == "AddObj") {
        const int id = static_cast<int>(I(a, 0));
        if (objects.count(id)) return 0;
        Object& o = objects[id];
        o.flag = static_cast<int>(I(a, 1));
        o.space = space;
        if (argc == 5) o.name = S(a, 2), o.icon = S(a, 3);
        return 1;
    }
    if (n == "AddActor") {
        // The object (made when new) gets a presentation holding the character, and all its
        // presentations are shown.
        const int id = static_cast<int>(I(a, 0));
        if (!objects.count(id)) objects[id].space = space;
        Object& o = objects[id];
        // Uses the same label as ObjPreAdd3DAni, so tests can compare characters added either way.
        o.presentations.emplace_back().visuals.push_back("Add3DAni:" + std::to_string(I(a, 1)));
        for (Presentation& p : o.presentations) p.shown = true;
        return 1;
    }
    if (n == "ObjAddPre") {
        Object* o = Find(static_cast<int>(I(a, 0)));
        if (!o) return 0;
        o->presentations.emplace_back();
        return 1;
    }
    if (n == "ObjAddAcc") {
        Object* o = Find(static_cast<int>(I(a, 0)));
        if (!o) return 0;
        HotSpot h;
        // Arguments 2 to 5 are the rectangle.
        // ObjAddAcc(5010,536870912,0,0,0,0,1,0,0,0,10000,0,9999) thus gives an empty rectangle,
        // enabled from argument 6 and priority 10000 from argument 10; arguments 1 and 9 are only
        // logged.
        for (int k = 0; k < 4; ++k) h.rect[k] = static_cast<int>(I(a, 2 + k));
        h.enabled = I(a, 6) != 0;
        h.cursor = static_cast<int>(I(a, 7));
        h.param = static_cast<int>(I(a, 8));
        h.priority = static_cast<int>(I(a, 10));
        o->hotSpots.push_back(h);
        return 1;
    }
    if (n == "ObjSetAccOn") return hotSpotRange(true);
    if (n == "ObjSetAccOff") return hotSpotRange(false);
    if (n == "ObjPreSho") return showRange(true);
    if (n == "ObjPreHid") return showRange(false);
    if (n == "ObjPreAddImg" || n == "ObjPreAddTxt" || n == "ObjPreAdd3D" || n == "ObjPreAdd3DAni" ||
        n == "ObjPreAddFX" || n == "ObjPreAddSed" || n == "ObjPreAddGme" || n == "ObjPreAddBag" ||
        n == "ObjPreAddAni") {
        Presentation* p = presentation(static_cast<int>(I(a, 0)), static_cast<int>(I(a, 1)));
        if (!p) return 0;
        // Cuts off "ObjPre": ObjPreAddImg with the picture a.tga is kept as AddImg:a.tga.
        std::string what = n.substr(6);
        // Must run before the visual is appended: the position is taken only while the list is
        // empty, so an image added behind another visual leaves it unchanged.
        if (n == "ObjPreAddImg" && p->visuals.empty()) p->imageX = static_cast<int>(I(a, 4)), p->imageY = static_cast<int>(I(a, 5));
        if (n == "ObjPreAddImg" || n == "ObjPreAddTxt") what += ":" + S(a, 2);
        else if (n == "ObjPreAddAni") what += ":" + S(a, 3);
        else if (n == "ObjPreAdd3D" || n == "ObjPreAdd3DAni") what += ":" + std::to_string(I(a, 2));
        p->visuals.push_back(what);
        return 1;
    }
    if (n == "ObjPreSetTxt") {
        Presentation* p = presentation(static_cast<int>(I(a, 0)), static_cast<int>(I(a, 1)));
        const int v = static_cast<int>(I(a, 2));
        // The index counts visuals of all kinds in the order they were added, not just texts.
        if (!p || v < 0 || v >= static_cast<int>(p->visuals.size())) return 0;
        p->visuals[v] = "AddTxt:" + S(a, 3);
        return 1;
    }
    if (n == "ObjPreSetFX") {
        Presentation* p = presentation(static_cast<int>(I(a, 0)), static_cast<int>(I(a, 1)));
        const auto* record = static_cast<const aVisObjFXRecord*>(P(a, 2));
        if (!p || !record) return 0;
        // Stores a copy, so the script may reuse its record after the call.
        p->effects.push_back(*record);
        return 1;
    }
    if (n == "ObjPreSetPos") {
        Presentation* p = presentation(static_cast<int>(I(a, 0)), static_cast<int>(I(a, 1)));
        if (!p) return 0;
        for (int k = 0; k < 3; ++k) p->pos[k] = static_cast<float>(F(a, 2 + k));
        return 1;
    }
    if (n == "ObjPreSetImgPos") {
        Presentation* p = presentation(static_cast<int>(I(a, 0)), static_cast<int>(I(a, 1)));
        if (!p) return 0;
        p->imageX = static_cast<int>(I(a, 2)), p->imageY = static_cast<int>(I(a, 3));
        return 1;
    }
    if (n == "ObjPreGetImgPosX" || n == "ObjPreGetImgPosY") {
        Presentation* p = presentation(static_cast<int>(I(a, 0)), static_cast<int>(I(a, 1)));
        if (!p) return 0;
        return n.back() == 'X' ? p->imageX : p->imageY;
    }
    if (n == "ObjPreSetOri") {
        Presentation* p = presentation(static_cast<int>(I(a, 0)), static_cast<int>(I(a, 1)));
        if (!p) return 0;
        p->heading = static_cast<float>(F(a, 2));
        return 1;
    }
    // Locations.
    if (n == "AddLoc" || n == "AddPuz") {
        const int id = static_cast<int>(I(a, 0));
        if (locations.count(id)) return 0;
        Location& l = locations[id];
        // The type is argument 1 of AddLoc but argument 2 of AddPuz, where the background comes
        // first.
        l.type = static_cast<int>(I(a, n == "AddLoc" ? 1 : 2));
        l.space = space;
        if (n == "AddPuz") l.background = S(a, 1);
        return 1;
    }
    if (n == "LocSetBgr") {
        auto it = locations.find(static_cast<int>(I(a, 0)));
        if (it == locations.end()) return 0;
        it->second.background = S(a, 1);
        return 1;
    }
    if (n == "LocSetCam") {
        auto it = locations.find(static_cast<int>(I(a, 0)));
        if (it == locations.end()) return 0;
        it->second.camera = S(a, 1);
        return 1;
    }
    if (n == "LocSetAct") {
        const int id = static_cast<int>(I(a, 0));
        auto it = locations.find(id);
        if (it == locations.end()) return 0;
        // Activating an active location succeeds without moving it in the order.
        if (std::find(active.begin(), active.end(), id) != active.end()) return 1;
        // Activating a location of type 1 drops the other active ones of that type, while the rest
        // stay active beside it.
        if (it->second.type == 1)
            active.erase(std::remove_if(active.begin(), active.end(),
                                        [&](int other) { return locations[other].type == 1; }),
                         active.end());
        active.push_back(id);
        return 1;
    }
    if (n == "LocSetDeAct") {
        active.erase(std::remove(active.begin(), active.end(), static_cast<int>(I(a, 0))), active.end());
        return 1;
    }
    if (n == "LocIsAct")
        return std::find(active.begin(), active.end(), static_cast<int>(I(a, 0))) != active.end();
    if (n == "GetLocAct") {
        // An id that a test put into active without a location gets a default one of type 0 here
        // and is passed over.
        for (int id : active)
            if (locations[id].type == 1) return id;
        return 0;
    }
    // Colliders.
    if (n == "AccSetOn" || n == "AccSetOff") {
        colliders[static_cast<int>(I(a, 0))] = n == "AccSetOn";
        return 1;
    }
    // Sounds.
    if (n == "SouAdd") {
        const int id = static_cast<int>(I(a, 0));
        if (sounds.count(id)) return 0;
        sounds[id] = S(a, 1);
        return 1;
    }
    if (n == "SouPla" || n == "SouPlaImm" || n == "SouPlaSub" || n == "SouPlaSubImm") {
        // Each start adds an entry, even for an undeclared sound. A sound started twice is listed
        // twice, and one SouSto removes both.
        soundsPlaying.push_back(static_cast<int>(I(a, 0)));
        return 1;
    }
    if (n == "SouSto") {
        const int id = static_cast<int>(I(a, 0));
        soundsPlaying.erase(std::remove(soundsPlaying.begin(), soundsPlaying.end(), id), soundsPlaying.end());
        return 1;
    }
    if (n == "SouStoAll") {
        soundsPlaying.clear();
        return 1;
    }
    if (n == "SouIsPla")
        return std::find(soundsPlaying.begin(), soundsPlaying.end(), static_cast<int>(I(a, 0))) !=
               soundsPlaying.end();
    if (n == "SouKinIsPla") return kindsPlaying.count(static_cast<int>(I(a, 0)));
    // Timers.
    if (n == "TimSta") return timers.insert(static_cast<int>(I(a, 0))).second ? 1 : 0;
    // erase returns how many it removed, so stopping a timer that is not running answers 0.
    if (n == "TimSto") return timers.erase(static_cast<int>(I(a, 0))) ? 1 : 0;
    if (n == "TimIsAct") return timers.count(static_cast<int>(I(a, 0)));
    if (n == "TimGetNumOfExe" || n == "TimGetEla") {
        // Time does not pass in this world: both answers are preset by the test and do not depend
        // on the timer running.
        const std::map<int, int>& answers = n == "TimGetEla" ? elapsed : fired;
        const auto it = answers.find(static_cast<int>(I(a, 0)));
        return it == answers.end() ? 0 : it->second;
    }
    if (n == "TimStoAll") {
        timers.clear();
        return 1;
    }
    // Choice sequences, the bag.
    if (n == "SedSta" || n == "SedReSta") {
        sequence = static_cast<int>(I(a, 0));
        return 1;
    }
    if (n == "SedSto") {
        sequence = 0;
        return 1;
    }
    if (n == "SedGetAct") return sequence;
    if (n == "BagAdd") {
        const int id = static_cast<int>(I(a, 0));
        // 0 cannot be a bag object, because held uses it for an empty pointer.
        if (id == 0) return 0;
        // A second adding answers 1 but leaves one entry, so a single BagRem is enough to take the
        // object out.
        if (std::find(bag.begin(), bag.end(), id) == bag.end()) bag.push_back(id);
        return 1;
    }
    if (n == "BagRem") {
        const int id = static_cast<int>(I(a, 0));
        auto it = std::find(bag.begin(), bag.end(), id);
        if (it == bag.end()) return 0;
        bag.erase(it);
        return 1;
    }
    if (n == "ObjIsTakFroBag") return held != 0;
    if (n == "BagGetObj") return held;
    if (n == "BagResObj") {
        held = 0;
        return 1;
    }
    if (n == "BagIsIn" || n == "BagIsInSedSta") return std::find(bag.begin(), bag.end(), static_cast<int>(I(a, 0))) != bag.end();
    // Drag steps.
    if (n == "DraMovLeft") return dragX < 0;
    if (n == "DraMovRight") return dragX > 0;
    if (n == "DraMovNoX") return dragX == 0;
    if (n == "DraMovUp") return dragY < 0;
    if (n == "DraMovDown") return dragY > 0;
    if (n == "DraMovNoY") return dragY == 0;
    if (n == "DraGetDelX") return dragX < 0 ? -dragX : dragX;
    if (n == "DraGetDelY") return dragY < 0 ? -dragY : dragY;
    // Actors, visuals.
    if (n == "SetAutoCameras" || n == "SetAutoCamerasOn" || n == "SetAutoCamerasOff") {
        // The bare name switches on like the On form; its arguments are not looked at.
        autoCameras = n != "SetAutoCamerasOff";
        return 1;
    }
    if (n == "GetAutoCameras") return autoCameras;
    if (n == "ActorGetOri") return heading;
    if (n == "ActorGetMoverState") return moverState;
    if (n == "ActorGetAnimationState") {
        // Pointers are boxed as const, so const is cast away to write the results into the
        // caller's ints. A null or absent pointer is skipped.
        if (auto* out = const_cast<int*>(static_cast<const int*>(P(a, 3)))) *out = animation;
        if (auto* out = const_cast<int*>(static_cast<const int*>(P(a, 4)))) *out = animationValue;
        return 1;
    }
    if (n == "ActorIsInCol") return touching.count(static_cast<int>(I(a, 1)));
    if (n == "ObjPrePauGetActive") {
        const auto it = pausedFrames.find(static_cast<int>(I(a, 0)));
        return it == pausedFrames.end() ? 0 : it->second;
    }
    if (n == "GetVisObjPtr") {
        // The key is a vector of exactly three numbers, so a test must preset it in the same
        // order.
        const auto it = visuals.find({static_cast<int>(I(a, 0)), static_cast<int>(I(a, 1)), static_cast<int>(I(a, 2))});
        return it == visuals.end() ? 0 : reinterpret_cast<intptr_t>(it->second);
    }
    if (n == "GameSave") {
        savedSlots.insert(static_cast<int>(I(a, 0)));
        return 1;
    }
    // Answers 1 only for a slot in savedSlots: after GameSave(3), GameLoad(3) succeeds and
    // GameLoad(2) does not.
    if (n == "GameLoad") return savedSlots.count(static_cast<int>(I(a, 0)));
    // Flow.
    if (n == "GetRandom") {
        // Arguments of the call are not applied: the preset numbers come out unchanged, one per
        // call.
        if (randoms.empty()) return 0;
        const int r = randoms.front();
        randoms.pop_front();
        return r;
    }
    if (n == "GetSpace") return space;
    if (n == "SetZone" || n == "SetSpace") {
        // Definitions made from now on record this number as their space.
        space = static_cast<int>(I(a, 0));
        return 1;
    }
    // Other queries answer 0; everything else is only logged and succeeds.
    if (n.rfind("Get", 0) == 0 || n.find("Is") != std::string::npos) return 0;
    // Operations without a branch of their own, such as AddFon, end here. One that needs state
    // must get its branch above the name test, or its answer stays fixed.
    return 1;
}
