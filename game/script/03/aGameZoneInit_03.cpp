// The set-up of space 3: GameInit and the tables of its views, pages, sounds and story
// variables. Every declaration goes through the story interface; GameInit ignores their
// answers, so a refused one loses only that one thing.
#include <cstdio>
#include <iterator>
#include <vector>

#include "game/script/03/aGameZone_03.h"
#include "game/script/aLightTuning.h"
#include "game/script/aZoneTables.h"

namespace space03 {
namespace {

// Every location and page is full-screen: 800 x 600 at the origin, priority 10000.
constexpr int kWidth = 800, kHeight = 600, kPriority = 10000;

// ---- views

// A run of views of one scene: cameras first..last take the ids from `id` on.
struct aViewRun {
    int scene, firstCamera, lastCamera, id;
    const char* suffix;  // after the camera number ("l01" for the second look of scene 13)
};
constexpr aViewRun kViewRuns[] = {
    {1, 1, 24, 30038, ""}, {2, 1, 10, 30001, ""}, {3, 1, 5, 30011, ""},  {3, 6, 9, 30079, ""},
    {4, 1, 1, 30016, ""},  {5, 1, 3, 30025, ""},  {6, 1, 2, 30020, ""},  {7, 1, 3, 30028, ""},
    {8, 1, 3, 30070, ""},  {9, 1, 4, 30034, ""},  {10, 1, 3, 30031, ""}, {11, 1, 3, 30022, ""},
    {12, 1, 3, 30073, ""}, {13, 1, 3, 30017, ""}, {13, 1, 3, 30076, "l01"},
};
// A 3D view that bears the name of scene 3's first close-up picture.
constexpr int kPictureView = 30083;
constexpr const char* kPictureViewName = "a03s03p01";

// ---- pages

constexpr int kStandardPages[] = {30000, 39599, 39999};
struct aPictureRow {
    int id, scene, picture;
};
// The picture pages "a03s<scene>p<picture>.bmp", in declaration order.
constexpr aPictureRow kPictures[] = {
    {39674, 1, 1},  {39675, 1, 3},  {39600, 2, 1},  {39601, 2, 2},  {39602, 2, 3},  {39603, 3, 1},
    {39604, 3, 2},  {39605, 3, 3},  {39606, 4, 1},  {39608, 4, 2},  {39607, 4, 3},  {39609, 4, 4},
    {39620, 5, 1},  {39621, 5, 2},  {39622, 5, 3},  {39623, 5, 4},  {39625, 5, 6},  {39626, 5, 7},
    {39627, 5, 8},  {39628, 5, 9},  {39629, 5, 10}, {39611, 6, 1},  {39612, 6, 2},  {39613, 6, 3},
    {39614, 6, 4},  {39630, 7, 1},  {39631, 7, 2},  {39632, 7, 3},  {39633, 7, 4},  {39634, 7, 5},
    {39635, 7, 6},  {39636, 7, 10}, {39655, 8, 1},  {39656, 8, 2},  {39657, 8, 3},  {39658, 8, 4},
    {39659, 8, 5},  {39660, 8, 6},  {39661, 8, 7},  {39662, 8, 8},  {39663, 8, 9},  {39664, 8, 10},
    {39646, 9, 1},  {39647, 9, 2},  {39648, 9, 3},  {39649, 9, 4},  {39650, 9, 5},  {39651, 9, 7},
    {39652, 9, 8},  {39654, 9, 10}, {39637, 10, 1}, {39638, 10, 2}, {39639, 10, 3}, {39640, 10, 4},
    {39641, 10, 5}, {39642, 10, 6}, {39643, 10, 7}, {39644, 10, 9}, {39645, 10, 10}, {39615, 11, 1},
    {39616, 11, 2}, {39617, 11, 3}, {39618, 11, 4}, {39619, 11, 5}, {39665, 12, 1}, {39666, 12, 2},
    {39667, 12, 3}, {39668, 12, 4}, {39669, 12, 5}, {39670, 12, 6}, {39671, 12, 7}, {39672, 12, 8},
    {39673, 12, 9},
};
// Scene 13's one page shows the lamp's own picture.
constexpr int kLampPage = 39610;
constexpr const char* kLampPicture = "a03s13p01l01.bmp";
// Overlay pages (type 2, no picture): they carry presentations over a picture page.
constexpr int kOverlayPages[] = {39720, 39721, 39750, 39751, 39761, 39762, 39763, 39764, 39780, 39781,
                                 39782, 39783, 39788, 39789, 39790, 39791, 39792, 39800, 39801, 39802,
                                 39803, 39805, 39806, 39810, 39811, 39812, 39813, 39820, 39821, 39822};

// ---- sounds

enum aSoundKind { kEffect = 3, kDialogue = 5 };
constexpr int kSoundSource = 2, kSoundStreamed = 2;
// A run of sounds: ids first..last hold the files made from `format` with the numbers from
// `number` on (a format without a number names one file).
struct aSoundRun {
    int first, last;
    const char* format;
    int number = 0;
    int kind = kDialogue;
    int chunk = 9;
};
// In creation order.
constexpr aSoundRun kSoundRuns[] = {
    {30001, 30010, "E02_Jos_%03d.mp3", 10},
    {30011, 30019, "E02_Rob_%03d.mp3", 3},
    {30020, 30020, "E01_Jos_047.mp3"},
    {30021, 30039, "E02_Jos_%03d.mp3", 20},
    {30040, 30040, "E02_Jos_046.mp3"},
    {30041, 30059, "E02_Rob_%03d.mp3", 12},
    {30060, 30060, "E02_Rob_038.mp3"},
    {30061, 30061, "E02_Rob_040.mp3"},
    {30062, 30064, "E02_Jos_%03d.mp3", 39},
    {30065, 30068, "E02_Rob_%03d.mp3", 31},
    {30069, 30071, "E02_Jos_%03d.mp3", 42},
    {30072, 30074, "E02_Rob_%03d.mp3", 35},
    {30075, 30082, "E03_Gaf_%03d.mp3", 1},
    {30083, 30092, "E03_Jos_%03d.mp3", 1},
    {30093, 30093, "E02_Jos_004.mp3"},
    {30094, 30094, "E02_Jos_1000.mp3"},
    {30129, 30129, "E02_Jos_1001.mp3"},
    {30095, 30095, "E02_Man_003.mp3"},
    {30146, 30146, "E03_Gaf_009.mp3"},
    {30147, 30147, "E05_Rob_001.mp3"},
    {30148, 30148, "ring.wav", 0, kEffect, 2},
    {30149, 30149, "A03_Door_locked.wav", 0, kEffect, 2},
    {30150, 30150, "A03_handle.wav", 0, kEffect, 1},
    {30151, 30151, "A03_body_1.wav", 0, kEffect, 1},
    {30096, 30105, "A03_Sub_%02d.mp3", 1},
    {30106, 30106, "E02_Rob_039.mp3"},
    {30107, 30107, "A03_Sub_16.mp3"},
    {30108, 30108, "Bib_Mat_01.mp3"},
    {30109, 30111, "A03_Sub_%02d.mp3", 24},
    {30112, 30112, "Bib_Exo_01.mp3"},
    {30113, 30114, "A03_Sub_%02d.mp3", 36},
    {30115, 30115, "Bib_Exo_02.mp3"},
    {30116, 30116, "A03_Sub_38.mp3"},
    {30118, 30118, "A03_Sub_19.mp3"},
    {30117, 30117, "A03_Sub_17.mp3"},
    {30120, 30123, "A03_Sub_%02d.mp3", 20},
    {30119, 30119, "A03_Sub_18.mp3"},
    {30124, 30124, "Bib_Gen_01.mp3"},
    {30125, 30125, "A03_Sub_12.mp3"},
    {30126, 30126, "Bib_Exo_03.mp3"},
    {30127, 30128, "A03_Sub_%02d.mp3", 13},
    {30130, 30132, "A03_Sub_%02d.mp3", 27},
    {30135, 30135, "A03_Sub_30.mp3"},
    {30133, 30133, "A03_Sub_31.mp3"},
    {30134, 30134, "A03_Sub_31b.mp3"},
    {30137, 30137, "A03_Sub_32.mp3"},
    {30138, 30138, "A03_Sub_A01.mp3"},
    {30139, 30139, "A03_Sub_A02.mp3"},
    {30140, 30142, "A03_Sub_%02d.mp3", 33},
    {30136, 30136, "Bib_Exo_01.mp3"},  // the same file as 30112
    {30143, 30143, "A03_Sub_39.mp3"},
    {30144, 30144, "Bib_Joh_01.mp3"},
    {30154, 30154, "A03_Sub_961.wav"},
};

// Location sound items: the global space's ambiences and the motel's music.
struct aSoundItemRun {
    int sound, volume, first, last;
};
constexpr aSoundItemRun kSoundItems[] = {
    {198, 89, 30038, 30054}, {198, 89, 30022, 30024}, {198, 89, 39674, 39675},
    {199, 100, 30038, 30054}, {199, 100, 30022, 30024}, {199, 100, 39674, 39675},
    {213, 90, 30049, 30049}, {213, 93, 30050, 30050}, {213, 95, 30051, 30052},
    {428, 89, 30001, 30037}, {428, 89, 30070, 30083}, {428, 89, 39600, 39673},
    {428, 89, 39610, 39610},  // the lamp page holds the music twice
};

// ---- story variables

enum aVarType { kByte, kWord, kDword };
struct aVarRun {
    int first, last;
    aVarType type = kByte;
};
// In definition order; every one starts at 0.
constexpr aVarRun kVariables[] = {
    {30105, 30105, kWord}, {30001, 30001, kDword}, {30002, 30008}, {30016, 30016}, {30009, 30011},
    {30014, 30014}, {30017, 30017}, {30012, 30012}, {30015, 30015}, {30013, 30013}, {30018, 30037},
    {30040, 30041}, {30038, 30039}, {30042, 30043}, {30047, 30054}, {30061, 30091}, {30044, 30046},
    {30055, 30056}, {30092, 30094}, {30057, 30060}, {30095, 30098}, {30100, 30100}, {30099, 30099},
    {30101, 30104},
};
struct aPointVar {
    int id;
    float x, y, z;
};
// Points for the player to look at.
constexpr aPointVar kLookPoints[] = {
    {30106, -536.0f, 160.0f, -220.0f},
    {30107, -744.0f, 176.0f, -195.0f},
    {30108, -673.56f, 195.0f, -220.22f},
    {30109, -682.95f, 192.37f, -216.01f},
};

// The automatic-camera files the rules switch between: the main one, then the variants.
constexpr const char* kCameraFiles[] = {
    ".\\data\\cameras\\03_cameras.A3D",    ".\\data\\cameras\\03_cameras_05.A3D", ".\\data\\cameras\\03_cameras_06.A3D",
    ".\\data\\cameras\\03_cameras_07.A3D", ".\\data\\cameras\\03_cameras_09.A3D", ".\\data\\cameras\\03_cameras_11.A3D",
    ".\\data\\cameras\\03_cameras_13.A3D",
};
constexpr int kCameraVariants[] = {0, 5, 6, 7, 9, 11, 13};

}  // namespace

const char* CameraFile(int variant) {
    for (size_t k = 0; k < std::size(kCameraVariants); ++k)
        if (kCameraVariants[k] == variant) return kCameraFiles[k];
    return kCameraFiles[0];
}

std::vector<const char*> CameraFiles() { return {std::begin(kCameraFiles), std::end(kCameraFiles)}; }

void DeclareStandardPages(aStoryApi& s) {
    for (int id : kStandardPages) s.AddPuz(id, "", 1, 0, 0, kWidth, kHeight, kPriority);
}

void DeclareViews(aStoryApi& s) {
    char name[32];
    for (const aViewRun& r : kViewRuns)
        for (int camera = r.firstCamera; camera <= r.lastCamera; ++camera) {
            std::snprintf(name, sizeof name, "a03s%02dc%02d%s", r.scene, camera, r.suffix);
            DeclareCameraView(s, r.id + camera - r.firstCamera, name);
        }
    DeclareCameraView(s, kPictureView, kPictureViewName);
}

void DeclarePages(aStoryApi& s) {
    char picture[32];
    for (const aPictureRow& p : kPictures) {
        std::snprintf(picture, sizeof picture, "a03s%02dp%02d.bmp", p.scene, p.picture);
        s.AddPuz(p.id, picture, 1, 0, 0, kWidth, kHeight, kPriority);
    }
    s.AddPuz(kLampPage, kLampPicture, 1, 0, 0, kWidth, kHeight, kPriority);
    for (int id : kOverlayPages) s.AddPuz(id, "", 2, 0, 0, kWidth, kHeight, kPriority);
}

void BindGlobalThings(aStoryApi& s) {
    s.ObjPreAddLoc(5026, 0, 30000, 39999, 65535);
    s.AccAddLoc(5010, 0, 10000, 30000, 39999);
    s.LocAddGloSed(30000, 39999, 65555);
    s.LocAddGloBej(30000, 39599, 10000);
}

void BindGlobalAnimations(aStoryApi& s) { s.LocAddGloAni(30000, 39599, 10000); }

void DeclareSounds(aStoryApi& s) {
    char file[32];
    for (const aSoundRun& r : kSoundRuns)
        for (int id = r.first; id <= r.last; ++id) {
            std::snprintf(file, sizeof file, r.format, r.number + id - r.first);
            s.SouAdd(id, file, r.kind, kSoundSource, kSoundStreamed, r.chunk);
        }
    for (const aSoundItemRun& r : kSoundItems)
        for (int location = r.first; location <= r.last; ++location)
            s.AddSouLoc(location, r.sound, 2, r.volume, 0, 0, 0, 0);
}

void DeclareVariables(aStoryApi& s) {
    for (const aVarRun& v : kVariables)
        for (int id = v.first; id <= v.last; ++id) {
            if (v.type == kWord) s.VarDefWord(id, 0);
            else if (v.type == kDword) s.VarDefDwrd(id, 0);
            else s.VarDefByte(id, 0);
        }
    for (const aPointVar& p : kLookPoints) s.VarDefVec(p.id, p.x, p.y, p.z);
}

}  // namespace space03

int aGameZone_03::GameInit() {
    using namespace space03;
    // The panel acts on nothing until a rule points it at an existing light.
    dMag.targetObject = 35014;
    dMag.targetPresentation = 0;
    DeclareStandardPages(*this);
    SetColSpa(kCollisionSpace);
    DeclareViews(*this);
    DeclarePages(*this);
    DeclarePanel(*this);
    BindGlobalThings(*this);
    DeclareSequences(*this);
    DeclareModels(*this);
    BindGlobalAnimations(*this);
    DeclareObjects(*this);
    DeclareLights(*this);
    DeclareAreas(*this);
    DeclareSounds(*this);
    DeclareVariables(*this);
    ResetFrameLinks(*this);
    DeclareLiftVariables(*this);
    DeclareLift(*this);
    DeclareSpotlights(*this);
    DeclareSpotlightMover();
    GameAfterLoad();
    return 1;
}

int aGameZone_03::GameSetSpace(int) {
    ActorSetColFlag(kPlayer, space03::kCollisionSpace);
    ActorSetColFlag(space03::kCompanion, space03::kCollisionSpace);
    return 0;
}
