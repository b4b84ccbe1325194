// The motel's click rules: drawers, lids and switches opened and closed over the pages,
// close-ups zoomed into, leaflets and booklets leafed through, things taken into the bag,
// held bag objects used, film clips and the story scenes that follow what is found. Every click
// answers 0, so the global space's rule runs after it.
#include "game/engine/application/aApplication.h"
#include "game/script/03/zone03Steps.h"
#include "game/script/aLightTuning.h"

namespace space03 {
namespace {

using enum aOp;

constexpr int kAny = -1;
constexpr int kFirstSpot = -2;  // the object's hot spot 0, whatever its parameter

struct aRule {
    int object;
    int trigger;  // the hot spot's parameter, kAny or kFirstSpot
    aSteps steps;
};
const aRule kRules[] = {
    {35021, kAny, {{kStory, 666666}}},
    {35022, kAny, {{kTopics, 0, 1400004}}},
    {35173, kAny, {{kTopics, 0, 1400004}}},
    // scene 01
    {35023, kAny, {{kClip, 0, 0, 0, 0, "A03_ZUL_E02"}, {kTopics, 30018, 1401203}}},
    {35024, kAny, {{kShow, 35024}, {kOff, 35024}, {kBag, 5056}, {kIconHide}}},
    // scene 02
    {35029, kAny, {{kClip, 0, 0, 0, 0, "A03_ZUL_E01"}}},
    {35030, 0, {{kShow, 35030}, {kOff, 35030}, {kTimerJump, 21}}},
    {35031, kAny, {{kOff, 35031}, {kTopics, 0, 1400711}}},
    {35035, kFirstSpot, {{kSound2, 234}, {kFadedGo, 39721}}},
    {35036, kAny, {{kClip, 0, 0, 0, 0, "A03_KIR_E01"}}},
    // scene 03
    {35037, kAny, {{kFocusOn}, {kView, 30014}}},
    {35039, kAny, {{kOff, 35039}, {kColliderOff, 30051}, {kView, 30014}, {kIconHide}, {kChoices, 3019}}},
    // scene 04
    {35046, kAny, {{kOff, 35046}, {kTopics, 0, 1400802}}},
    {35047, kAny, {{kShow, 35047}, {kOff, 35047}, {kByte, kDelayedCode, 40}, {kSound, 274}, {kSound, 30150}, {kTimer, kDelayTimer, 1000}}},
    {35048, kAny,
     {{kSound, 271}, {kByte, 30081, 1}, {kShow, 35048}, {kOff, 35048}, {kOff, 35047}, {kOn, 35049}, {kOn, 35052},
      {kIf, 30077, 1}, {kOff, 35052}, {kShow, 35052}}},
    {35049, kAny,
     {{kSound, 271}, {kByte, 30081, 0}, {kHide, 35048}, {kHide, 35052}, {kOff, 35049}, {kOff, 35052}, {kOn, 35048}, {kOn, 35047}}},
    {35052, kAny, {{kShow, 35052}, {kOff, 35052}, {kByte, 30077, 1}, {kSound, 283}, {kBag, 5135}}},
    {35050, kAny,
     {{kSound2, 266}, {kOff, 35050}, {kOff, kBackStrip}, {kShow, 35050}, {kByte, kDelayedCode, 43}, {kTimer, kDelayTimer, 1000}}},
    {35051, 0,
     {{kShowOne, 35051, 0}, {kOff, 35051}, {kSpotsOn, 35051, 1, 2}, {kSound, 270}, {kByte, 30080, 1}, {kIf, 30024, 1},
      {kHide, 35051}, {kShowOne, 35051, 1}, {kSpotOff, 35051, 1}}},
    {35051, 1, {{kHide, 35051}, {kShowOne, 35051, 1}, {kSpotOff, 35051, 1}, {kByte, 30024, 1}, {kSound, 285}, {kBag, 5058}}},
    {35051, 2, {{kHide, 35051}, {kOff, 35051}, {kSpotOn, 35051, 0}, {kSound, 259}, {kByte, 30080, 0}}},
    // scene 05
    {35056, kAny, {{kClip, 0, 0, 0, 0, "A03_WEZ_E02"}, {kTopics, 30027, 1400904}}},
    {35058, kAny, {{kSound2, 234}, {kGo, 39751}, {kTopics, 30026, 1400905}}},
    {35059, 0, {{kSound, 265}, {kFadedGo, 39750}}},
    {35061, 0, {{kGo, 39629}}},
    {35066, kAny, {{kOff, 35066}, {kShow, 35066}, {kSound, 280}, {kBag, 5144}}},
    {35067, 1, {{kSound, 261}, {kByte, 30083, 0}, {kOff, 35067}, {kSpotOn, 35067, 0}, {kHide, 35067}}},
    {35067, 2, {{kSound, 273}, {kSpotOff, 35067, 2}, {kHide, 35067}, {kShowOne, 35067, 1}, {kByte, 30028, 1}, {kBag, 5073}}},
    // scene 06
    {35068, 0, {{kSound, 265}, {kFadedGo, 39764}}},
    {35070, 0, {{kSound2, 234}, {kFadedGo, 39761}, {kTopics, 30034, 1400707, 1401108}}},
    {35071, 0, {{kSound2, 234}, {kFadedGo, 39762}, {kTopics, 30035, 1400709}}},
    {35072, kAny, {{kSound2, 234}, {kFadedGo, 39763}, {kTopics, 30036, 1400708}}},
    // scene 07
    {35078, kAny, {{kClip, 0, 0, 0, 0, "A03_KIR_E07"}}},
    {35080, kAny, {{kClip, 0, 0, 0, 0, "A03_KIR_E07"}}},
    {35082, 0, {{kGo, 39634}}},
    // scene 08
    {35084, 0, {{kSound, 265}, {kFadedGo, 39780}}},
    {35085, 1, {{kHide, 35085}, {kSpotOff, 35085, 1}, {kSpotOn, 35085, 0}, {kOff, 35093}, {kByte, 30040, 0}}},
    {35086, 0, {{kShow, 35086}, {kSpotOff, 35086, 0}, {kSpotOn, 35086, 1}, {kOn, 35092}, {kByte, 30041, 1}}},
    {35086, 1, {{kHide, 35086}, {kSpotOff, 35086, 1}, {kSpotOn, 35086, 0}, {kOff, 35092}, {kByte, 30041, 0}}},
    {35088, kAny, {{kSound, 236}, {kBag, 5045}, {kShow, 35088}, {kOff, 35088}, {kTimerJump, 83}}},
    {35091, kAny, {{kGo, 39660}}},
    {35092, kAny, {{kGo, 39659}}},
    {35093, kAny, {{kGo, 39661}}},
    {35096, kAny, {{kGo, 39658}}},
    {35097, 0, {{kOff, 35097}, {kMovie, 0, 0, 0, 0, "E03A03S08AN01"}, {kSpotOn, 35097, 1}, {kShow, 35097}, {kByte, 30042, 1}}},
    {35097, 1, {{kGo, 39663}}},
    {35094, 0,
     {{kSound, 279}, {kByte, 30090, 1}, {kOff, 35094}, {kSpotOn, 35094, 1}, {kOn, 35017}, {kShowOne, 35094, 0},
      {kIf, 30043, 1}, {kHide, 35094}, {kShowOne, 35094, 1}, {kOff, 35017}}},
    {35094, 1, {{kSound, 279}, {kByte, 30090, 0}, {kOff, 35094}, {kSpotOn, 35094, 0}, {kOff, 35017}, {kHide, 35094}}},
    {35017, kAny,
     {{kByte, 30043, 1}, {kSound2, 234}, {kBag, 35017}, {kOff, 35017}, {kHide, 35094}, {kShowOne, 35094, 1}, {kGo, 39783}}},
    {35102, 0, {{kSound, 219}, {kGo, 39789}, {kTopics, 30039, 1401404}}},
    {35103, 0, {{kSound, 219}, {kGo, 39788}}},
    // scene 09
    {35105, 1, {{kSound, 257}, {kByte, 30048, 0}, {kHide, 35105}, {kSpotOff, 35105, 1}, {kOff, 35107}, {kSpotOn, 35105, 0}}},
    {35105, 2, {{kGo, 39646}}},
    {35106, 0,
     {{kSound, 268}, {kByte, 30049, 1}, {kShowOne, 35106, 1}, {kSpotOff, 35106, 0}, {kSpotOn, 35106, 1}, {kOn, 35111},
      {kIf, 30050, 0}, {kHide, 35106}, {kShowOne, 35106, 0}, {kOn, 35112}}},
    {35106, 1,
     {{kSound, 257}, {kByte, 30049, 0}, {kHide, 35106}, {kSpotOff, 35106, 1}, {kOff, 35111}, {kOff, 35112}, {kSpotOn, 35106, 0}}},
    {35108, 0, {{kByte, 30053, 0}, {kSound, 219}, {kGo, 39792}}},
    {35109, 0, {{kSound, 265}, {kGo, 39790}}},
    {35110, 0, {{kSound2, 234}, {kGo, 39791}, {kTopics, 30046, 1400404, 1401105, 1401102}}},
    {35111, kAny, {{kTopics, 30045, 1400704, 1401103}, {kSound, 30092}}},
    {35112, kAny, {{kSound, 236}, {kBag, 5048}, {kHide, 35106}, {kShowOne, 35106, 1}, {kOff, 35112}, {kByte, 30050, 1}}},
    {35114, kAny, {{kGo, 39652}}},
    // scene 10
    {35119, 0, {{kGo, 39638}}},
    {35119, 1, {{kSound, 269}, {kByte, 30093, 1}, {kShow, 35119}, {kOff, 35119}, {kSpotOn, 35119, 2}, {kOn, 35120}}},
    {35119, 2, {{kSound, 258}, {kByte, 30093, 0}, {kHide, 35119}, {kOn, 35119}, {kSpotOff, 35119, 2}, {kOff, 35120}}},
    {35120, 0, {{kSound2, 234}, {kFadedGo, 39805}, {kTopics, 30056, 1401004, 1401311}}},
    {35121, kAny, {{kClip, 0, 0, 0, 0, "A03_DAX_E04"}}},
    {35122, 0, {{kSound2, 234}, {kFadedGo, 39806}, {kTopics, 30055, 1401003, 1401005}}},
    {35123, 0, {{kSound, 265}, {kFadedGo, 39800}}},
    {35125, kAny, {{kGo, 39643}}},
    {35126, 0, {{kSound, 265}, {kFadedGo, 39801}}},
    {35127, 0, {{kSound2, 234}, {kFadedGo, 39802}}},
    {35128, kAny, {{kSound, 219}, {kFadedGo, 39803}}},
    {35131, kAny, {{kGo, 39645}}},
    // scene 11
    {35134, kAny, {{kSound, 219}, {kBag, 5166}, {kShow, 35134}, {kOff, 35134}}},
    {35135, 1, {{kSound2, 234}, {kFadedGo, 39813}, {kTopics, 30059, 1400419}}},
    {35135, 2, {{kSound, 257}, {kByte, 30095, 0}, {kHideOne, 35135, 1}, {kOff, 35135}, {kSpotOn, 35135, 3}}},
    {35135, 3, {{kSound, 290}, {kByte, 30095, 1}, {kShow, 35135}, {kOff, 35135}, {kSpotsOn, 35135, 1, 2}}},
    {35137, 0,
     {{kSound, 268}, {kByte, 30096, 1}, {kShow, 35137}, {kSpotOff, 35137, 0}, {kSpotOn, 35137, 1}, {kOn, 35138}, {kOn, 35139}}},
    {35137, 1,
     {{kSound, 257}, {kByte, 30096, 0}, {kHide, 35137}, {kSpotOff, 35137, 1}, {kOff, 35138}, {kOff, 35139},
      {kSpotOn, 35137, 0}, {kIf, 30057, 1}, {kTopics, 30060, 1400810, 1400806, 1400418}}},
    {35138, 0, {{kSound2, 234}, {kFadedGo, 39811}, {kByte, 30057, 1}}},
    {35139, 0, {{kSound2, 234}, {kFadedGo, 39812}, {kByte, 30057, 1}}},
    {35141, 0, {{kSound, 265}, {kFadedGo, 39810}}},
    // scene 12
    {35146, 0, {{kSound, 265}, {kFadedGo, 39820}}},
    {35147, 0, {{kSound, 265}, {kFadedGo, 39821}}},
    {35147, 1, {{kSound, 265}, {kLeave, 39821}, {kGo, 39822}}},
    {5061, kAny, {{kSound, 285}, {kBag, 5061}, {kOff, 5061}, {kHide, 35147}, {kShowOne, 35147, 1}}},
    {35153, kAny, {{kSound, 236}, {kBag, 5046}, {kShow, 35153}, {kOff, 35153}}},
};

// A drawer, lid or switch drawn as a presentation over its page: hot spot 0 opens it, hot
// spot 1 closes it; its open flag tells the back strip to close it.
struct aToggle {
    int object, flag, openSound, closeSound;
    bool eitherSound;  // one of the sound and the next at random
    aSteps onOpen = {}, onClose = {};
};
const aToggle kToggles[] = {
    {35055, 30082, 246, 245, false, {{kOn, 35056}}, {{kOff, 35056}}},
    {35064, 30084, 268, 268, false},
    {35065, 30085, 251, 251, true},
    {35074, 30086, 251, 251, true},
    {35081, 30088, 251, 251, true},
    {35104, 30089, 251, 251, true},
    {35115, 30091, 251, 251, true},
    {35132, 30094, 251, 251, true},
    {35144, 30097, 251, 251, true},
    {35170, 30100, 251, 251, true},
};

void Toggle(aStoryApi& s, const aToggle& t, bool open) {
    const int sound = open ? t.openSound : t.closeSound;
    RunSteps(s, {{t.eitherSound ? kSound2 : kSound, sound}, {kByte, t.flag, open ? 1 : 0}, {open ? kShow : kHide, t.object},
                 {kOff, t.object}, {kSpotOn, t.object, open ? 1 : 0}});
    RunSteps(s, open ? t.onOpen : t.onClose);
}

// Holding a bag object over a thing that plays what it records: the two tapes play their
// films over the player's, the recorder its line; every held object goes back to the bag.
struct aPlayer {
    int object;
    const char* tapeFilm;
    const char* otherFilm;
    int x, y, otherX, otherY;
    int recording;  // the object shown with the recorder's line
};
constexpr aPlayer kPlayers[] = {
    {35057, "A03S05P04L01_E03A03S05AN01", "A03S05P04_E05A03S01AN01", 217, 127, 218, 126, 35053},
    {35117, "A03S10P05L01_E03A03S05AN01", "A03S10P05_E05A03S01AN01", 94, 177, 94, 177, 35116},
};

void PlayHeld(aStoryApi& s, const aPlayer& p) {
    const int held = Held(s);
    if (held == 0) return;
    if (held == 5075) s.MoviePlay(p.tapeFilm, p.x, p.y, 1, 0.0f);
    else if (held == 5073) s.MoviePlay(p.otherFilm, p.otherX, p.otherY, 1, 0.0f);
    else if (held == 5076) {
        s.ObjSetAccOn(35020);
        s.ObjPreSho(p.recording);
        s.SouPlaImm(30147, 1);
    }
    s.BagResObj();
}

// A held bag object over a thing that takes one of `wanted`: the steps, then the object back.
void UseHeld(aStoryApi& s, std::initializer_list<int> wanted, aSteps steps) {
    const int held = Held(s);
    if (held == 0) return;
    for (int w : wanted)
        if (held == w) RunSteps(s, steps);
    s.BagResObj();
}

// The leaflet of page 39627: four pages, the fifth click closes it.
void Leaflet(aStoryApi& s) {
    constexpr int kPage = 30029;
    SoundOfTwo(s, 234);
    SetByte(s, kPage, Byte(s, kPage) + 1);
    if (Byte(s, kPage) < 5) {
        s.ObjPreHid(35060);
        s.ObjPreSho(35060, Byte(s, kPage) - 1);
    } else {
        SetByte(s, kPage, 0);
        s.ObjPreHid(35060);
    }
}

// A picture ring: show picture p alone, switch on the one hot spot that shows the next.
void Ring(aStoryApi& s, int object, int shown, int nextSpot) {
    s.ObjPreHid(object);
    s.ObjPreSho(object, shown);
    s.ObjSetAccOff(object);
    SpotOn(s, object, nextSpot);
}

// The booklet of page 39632: closed (hot spot 3) it opens on page 0 with a fade; its pages
// 0, 1, 2 follow in a ring, each with its look hot spot.
void Booklet(aStoryApi& s, int p) {
    SetByte(s, 30087, 1);
    if (p == 3) {
        Sound(s, 265);
        FadeOut(0.25f);
        s.ObjPreSho(35076, 0);
        FadeIn(0.25f);
        p = 0;
    } else {
        Sound(s, 236);
        if (p == 2) TopicsOnce(s, 30037, {1401209});
    }
    Ring(s, 35076, p, p == 2 ? 0 : p + 1);
    s.ObjSetAccOff(35077);
    SpotOn(s, 35077, p);
}

// The booklet of pictures 1 to 5 on page 39782 (hot spot 0 on page 39663 opens it). Opened
// again it starts on its cover with only the first page's hot spot on, whatever page it was
// left at (35099 belongs to picture 1 alone).
void PictureBooklet(aStoryApi& s, int p) {
    SoundOfTwo(s, 234);
    if (p == 0) {
        FadeOut(0.25f);
        s.LocSetAct(39782);
        FadeIn(0.25f);
        s.ObjPreHid(35098);
        s.ObjPreSho(35098, 0);
        s.ObjSetAccOff(35098);
        s.ObjSetAccOff(35099);
        SpotOn(s, 35098, 1);
        return;
    }
    const int k = p == 6 ? 1 : p;
    if (k == 1) s.ObjSetAccOn(35099);
    else s.ObjSetAccOff(35099);
    s.ObjSetAccOff(35098);
    SpotOn(s, 35098, k + 1);
    s.ObjPreHid(35098);
    s.ObjPreSho(35098, k);
    if (k == 1) TopicsOnce(s, 30038, {1401206, 1401107, 1401402});
}

// The plastic case of page 39621: open, it shows its contents or, once they are taken, its
// empty inside with only the closing hot spot.
void PlasticCase(aStoryApi& s) {
    Sound(s, 273);
    SetByte(s, 30083, 1);
    const int taken = Byte(s, 30028);
    if (taken == 0) RunSteps(s, {{kOff, 35067}, {kSpotsOn, 35067, 1, 2}, {kShowOne, 35067, 0}});
    else if (taken == 1) RunSteps(s, {{kOff, 35067}, {kSpotOn, 35067, 1}, {kShowOne, 35067, 1}});
}

// The first door of page 39646: open, it shows the state of the photographs.
void PhotoDoor(aStoryApi& s) {
    RunSteps(s, {{kSound, 268}, {kShowOne, 35105, 0}, {kByte, 30048, 1}, {kSpotOff, 35105, 0}, {kSpotOn, 35105, 1}, {kOn, 35107}});
    const int photo = Byte(s, 30051);
    if (photo == 1) RunSteps(s, {{kHide, 35105}, {kShowOne, 35105, 1}});
    else if (photo == 2) RunSteps(s, {{kHide, 35105}, {kShowOne, 35105, 2}, {kOff, 35107}});
}

// The camera of page 39646: the first click flashes, the second starts the scene of the prints.
void Camera(aStoryApi& s) {
    const int photo = Byte(s, 30051);
    if (photo == 0) {
        Sound(s, 253);
        FadeOut(0.2f, 255);
        s.ObjPreHid(35105);
        s.ObjPreSho(35105, 1);
        SetByte(s, 30051, 1);
        FadeIn(0.5f, 255);
        return;
    }
    if (photo != 1) return;
    RunSteps(s, {{kByte, 13, 1}, {kSound, 219}, {kBag, 5142}, {kBag, 5143}, {kHide, 35105}, {kShowOne, 35105, 2},
                 {kByte, 30051, 2}, {kOff, 35107}});
    RunSteps(s, {{kIf, 30048, 1, 6}, {kSound, 257}, {kByte, 30048, 0}, {kHide, 35105}, {kSpotOff, 35105, 1},
                 {kOff, 35107}, {kSpotOn, 35105, 0}});
    RunSteps(s, {{kIf, 30049, 1, 7}, {kSound, 257}, {kByte, 30049, 0}, {kHide, 35106}, {kSpotOff, 35106, 1},
                 {kOff, 35111}, {kOff, 35112}, {kSpotOn, 35106, 0}});
    s.SouPlaImm(432, 2);
    s.SouSetVol(432, 90);
    for (int location : {30072, 30034, 30035, 30036, 30037}) s.SetSouLoc(location, 428, 2, 0, 0, 0, 0, 0);
    for (int page = 39646; page <= 39654; ++page) s.SetSouLoc(page, 428, 2, 0, 0, 0, 0, 0);
    s.MoviePlay("E03A03S01AN01A", 0, 0.0f);
    s.AccSetOff(30239);
    s.AccSetOn(30042);
    s.ActorSetJump(kPlayer, 0);
    Place(s, kPlayer, -556.0f, 145.0f, -176.8f, -22.0f);
    s.LocSetAct(30037, 0);
    ZoneFlag(false);
}

// The lamp of page 39610: the first click unscrews the bulb, the second takes it.
void Lamp(aStoryApi& s, int k) {
    s.ObjPreHid(35174);
    s.ObjPreSho(35174, k);
    s.ObjSetAccOff(35174);
    SpotOn(s, 35174, k + 1);
    if (k == 1) RunSteps(s, {{kSound, 219}, {kBag, 5070}, {kByte, 30074, 1}});
    else RunSteps(s, {{kSound, 250}, {kByte, 30101, 1}});
}

// The rules written as code; false for an object or trigger they do not hold.
bool Special(aStoryApi& s, const aHit& h) {
    const int p = h.param;
    switch (h.object) {
        case 35057: PlayHeld(s, kPlayers[0]); return true;
        case 35117: PlayHeld(s, kPlayers[1]); return true;
        case 35060:
            if (p == 1) Leaflet(s);
            return true;
        case 35067:
            if (p != 0) return false;
            PlasticCase(s);
            return true;
        case 35076: Booklet(s, p); return true;
        case 35085:
            if (p != 0) return false;
            s.ObjPreSho(35085, Byte(s, 30042) == 1 ? 0 : 1);
            RunSteps(s, {{kSpotOff, 35085, 0}, {kSpotOn, 35085, 1}, {kOn, 35093}, {kByte, 30040, 1}});
            return true;
        case 35095:
            SoundOfTwo(s, 234);
            Ring(s, 35095, p, p == 7 ? 0 : p + 1);
            return true;
        case 35098: PictureBooklet(s, p); return true;
        case 35105:
            if (p != 0) return false;
            PhotoDoor(s);
            return true;
        case 35107: Camera(s); return true;
        case 35135:
            if (p != 0) return false;
            UseHeld(s, {5166}, {{kSound, 290}, {kByte, 30095, 1}, {kShow, 35135}, {kOff, 35135}, {kSpotsOn, 35135, 1, 2}});
            return true;
        case 35147:
            if (p != 2) return false;
            UseHeld(s, {5131, 5120}, {{kSound, 264}, {kShowOne, 35147, 0}, {kSpotOff, 35147, 2}, {kOn, 5061}});
            return true;
        case 35150:
            if (Held(s) == 5139) RunSteps(s, {{kSound, 288}, {kOff, 35150}, {kShow, 35150}, {kOn, 35173}});
            return true;
        case 35174:
            if (p == 0 || p == 1) Lamp(s, p);
            return true;
        default: return false;
    }
}

}  // namespace

void ClickRules(aStoryApi& s, const aHit& h) {
    if (h.object == kBackStrip) {
        BackStrip(s, h.location);
        return;
    }
    if (h.object == 35006) {
        LightPanel().LeftUp(h.object, h.index);
        return;
    }
    if (PuzzleClick(s, h) || Special(s, h)) return;
    for (const aToggle& t : kToggles)
        if (t.object == h.object && (h.param == 0 || h.param == 1)) {
            Toggle(s, t, h.param == 0);
            return;
        }
    for (const aRule& r : kRules) {
        if (r.object != h.object) continue;
        const bool fires = r.trigger == kAny || (r.trigger == kFirstSpot ? h.index == 0 : r.trigger == h.param);
        if (!fires) continue;
        RunSteps(s, r.steps);
        return;
    }
}

}  // namespace space03

int aGameZone_03::GameMouseLeftUp(void* object, void* access, void* location, aEvent e) {
    using namespace space03;
    const aHit h = ReadHit(object, access, location, e);
    ReturnHeldPiece(*this, h);
    ClickRules(*this, h);
    return 0;
}
