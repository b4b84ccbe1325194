// The set-up of space 7: the telephone booth.
#include "game/script/07/aGameZone_07.h"
#include "game/script/aLightTuning.h"
#include "game/script/aZoneLights.h"
#include "game/script/aZoneTables.h"

namespace {

constexpr int kWidth = 800, kHeight = 600, kPriority = 10000;
constexpr int kMask = 0x3FC00000;
constexpr int kTelephonePage = 79601;
constexpr int kLeaveStrip = 75003, kTelephone = 75002, kLight = 75001;

struct aSpotRow {
    int left, top, right, bottom;
    int on;
    int second;  // the hot spot's second parameter
};
// The telephone's hot spots: the four buttons, the two items, the handset.
constexpr aSpotRow kSpots[] = {
    {423, 377, 471, 403, 1, 0}, {423, 405, 471, 431, 1, 1}, {372, 382, 421, 408, 1, 0}, {375, 410, 421, 436, 1, 1},
    {354, 495, 414, 533, 0, 0}, {421, 480, 485, 522, 0, 1}, {262, 244, 334, 344, 1, 0},
};

struct aPictureRow {
    const char* name;
    int x, y;
};
// The buttons pressed, then the two items.
constexpr aPictureRow kPictures[] = {
    {"a07s01p01s01.0001.BMP", 369, 376}, {"a07s01p01s01.0002.BMP", 369, 376}, {"a07s01p01s01.0003.BMP", 369, 376},
    {"a07s01p01s01.0004.BMP", 369, 376}, {"a07s01p01l01a.BMP", 354, 490},     {"a07s01p01l01b.BMP", 418, 482},
};

// The booth's one light, from a record of its own: a cold light with a grey ambient.
const aLightRow kBoothLight[] = {
    {kLight, kRgb, {0.5f, 0.5f, 1.0f}, kAll, {0.5f}, {1.0f, 0.0f, 0.0f}, -1.0f, {-1500, 250, -160}, {{70000, 79599}}},
};

}  // namespace

int aGameZone_07::GameInit() {
    for (int page : {70000, 79599, 79999}) AddPuz(page, "", 1, 0, 0, kWidth, kHeight, kPriority);
    SetColSpa(2);
    DeclareCameraView(*this, 70101, 7, 1, 1);
    AddPuz(kTelephonePage, "a07s01p01.bmp", 1, 0, 0, kWidth, kHeight, kPriority);

    AddObj(kLeaveStrip, 1);
    ObjAddAcc(kLeaveStrip, kMask, 0, 530, 799, 599, 1, 8, 0, 0, kPriority, 79599, 79999);
    ObjAccSetKey(kLeaveStrip, 0, -2);  // the ACTION key leaves too
    AddObj(kTelephone, 0);
    for (const aSpotRow& h : kSpots)
        ObjAddAcc(kTelephone, kMask, h.left, h.top, h.right, h.bottom, h.on, 6, 0, h.second, kPriority, kTelephonePage,
                  kTelephonePage);
    int presentation = 0;
    for (const aPictureRow& p : kPictures) {
        ObjAddPre(kTelephone);
        ObjPreAddImg(kTelephone, presentation++, p.name, 9, p.x, p.y, 1000, kTelephonePage, kTelephonePage);
    }

    AccAddLoc(5010, 0, 10000, 70000, 79999);
    ObjPreAddLoc(5026, 0, 70000, 79999, 65535);
    LocAddGloSed(70000, 79999, 65555);
    LocAddGloBej(70000, 79599, 10000);
    LocAddGloAni(70000, 79599, 10000);

    aVisObjFXRecord record = LightTemplate();
    DeclareLightRows(*this, record, kBoothLight);
    AddSouLoc(70101, 198, 2, 100, 0, 0, 0, 0);
    return 1;
}
