// The motel's lights: the tuned light of the light-tuning panel and fourteen light objects, a
// base light for scene 1 and one object per scene, each presentation one light shining in the
// views of its effect visuals and the further views it is added to. Each light's values are
// written into the shared light template and handed over as a copy.
#include <initializer_list>

#include "game/script/03/aGameZone_03.h"
#include "game/script/aLightTuning.h"

namespace space03 {
namespace {

constexpr int kTunedLight = 35007;
constexpr int kPanelRows = 35006, kPanelTexts = 35005, kPanelMarker = 35008;

// The space's two records, both with the point-light defaults when the program starts.
aVisObjFXRecord gTunedRecord = LightTemplate();
aVisObjFXRecord gSecondRecord = LightTemplate();

struct aLightValues {
    float position[3];
    float diffuse[4];
    float ambient[4];
    float attenuation[3];
    float range;
};
// The first light of each object.
struct aFirstLight {
    int object;
    aLightValues values;
};
constexpr aFirstLight kFirstLights[] = {
    {35004, {{-805.1f, 142.44f, -98.0f}, {0.01f, 0.01f, 0.02f, 1}, {0.326f, 0.326f, 0.332f, 0}, {0.9f, 0, 0}, -1}},
    {35197, {{-803.78f, 154.39f, 88.47f}, {0.08f, 0.07f, 0.08f, 1}, {0.01f, 0.01f, 0.01f, 0.01f}, {1, 0.013f, 0}, -1}},
    {35198, {{-644.0f, 170.21f, 37.6f}, {0.05f, 0.05f, 0.05f, 0.05f}, {0.231f, 0.23f, 0.236f, 0.3f}, {1, 0, 0}, -1}},
    {35199, {{-676.77f, 195.9f, 9.05f}, {0, 0, 0, 0}, {0.3f, 0.3f, 0.31f, 0.07f}, {0.83f, 0, 0}, -1}},
    {35200, {{-717.3f, 184.81f, -229.58f}, {0.11f, 0.1105f, 0.12f, 0.1f}, {0.405f, 0.395f, 0.41f, 0.1f}, {0.9f, 0.004f, 0}, -1}},
    {35201, {{-641.0f, 200.45f, -180.6f}, {0, 0, 0, 0}, {0.69f, 0.69f, 0.7f, 0.1f}, {1, 0.014f, 0}, -1}},
    {35202, {{-542.95f, 157.91f, -75.47f}, {0.01f, 0.01f, 0.01f, 0.01f}, {0.489f, 0.489f, 0.491f, 0.48f}, {1, 0.013f, 0}, -1}},
    {35203, {{-655.0f, 230.45f, -179.6f}, {0, 0, 0, 0}, {0.538f, 0.538f, 0.544f, 0.48f}, {1, 0.01f, 0}, -1}},
    {35204, {{-530.1f, 229.45f, -188.7f}, {0, 0, 0, 0}, {0.39f, 0.39f, 0.41f, 0.05f}, {0.94f, 0.003f, 0.0003f}, -1}},
    {35205, {{-527.67f, 159.47f, -193.14f}, {0, 0, 0, 0}, {0.42f, 0.415f, 0.42f, 0.05f}, {0.91f, 0.002f, 0.0001f}, -1}},
    {35206, {{-656.3f, 163.45f, -195.3f}, {0, 0, 0, 0}, {0.46f, 0.46f, 0.465f, 0.05f}, {0.89f, 0, 0.0003f}, -1}},
    {35207, {{-499.0f, 161.13f, -134.6f}, {0, 0, 0, 0}, {0.42f, 0.42f, 0.42f, 0.082f}, {1, 0.017f, 0}, -1}},
    {35208, {{-527.67f, 159.47f, -193.14f}, {0.02f, 0.02f, 0.02f, 0.02f}, {0.33f, 0.328f, 0.335f, 0.13f}, {0.91f, 0.006f, 0.0001f}, -1}},
    {35209, {{-754.3f, 186.81f, -195.58f}, {0.04f, 0.04f, 0.04f, 0.04f}, {0.452f, 0.452f, 0.47f, 0.13f}, {1, 0.0041f, 0}, -1}},
};
// The local lights' own values are content of the scene not at hand: each stands at its
// object's first light with one small warm light of the bounds the scene's lights keep.
constexpr aLightValues kLocalLight = {{0, 0, 0}, {0.1f, 0.1f, 0.1f, 0.1f}, {0.2f, 0.2f, 0.2f, 0.2f}, {0.6f, 0.01f, 0.001f}, 60.0f};

// Where one light shines: its effect visuals' view ranges (a second one for the light that has
// two) and the further single views its presentation is added to. No range: no visual at all.
struct aLightReach {
    int first = 0, last = 0;
    std::initializer_list<int> further = {};
    int secondFirst = 0, secondLast = 0;
};
struct aLightObject {
    int object;
    std::initializer_list<aLightReach> lights;
};
const aLightObject kLightObjects[] = {
    {35004, {{30038, 30061}}},
    {35197, {{30038, 30038}, {30038, 30038}, {30039, 30040}, {30044, 30045, {30039, 30054, 30040}},
             {30042, 30042}, {30042, 30043, {30040, 30039, 30061}}, {30051, 30051}, {30051, 30051},
             {30051, 30051}, {30050, 30050}, {}, {30049, 30049}, {30048, 30048, {30042}}, {30050, 30050},
             {30054, 30054, {30044, 30039}}, {30042, 30042, {30040, 30039}}, {30039, 30042}, {30039, 30040},
             {30039, 30042}, {30044, 30044, {30039}}, {30044, 30044, {30039}}, {30054, 30054, {30039, 30042, 30043}},
             {30057, 30057}, {30055, 30055}, {30055, 30056}, {30054, 30054}, {30060, 30060},
             {30055, 30057, {30059, 30060}}, {30056, 30056}, {30057, 30058}}},
    {35198, {{30001, 30010}, {30001, 30005}, {30009, 30009}, {30001, 30002, {30004}}, {30001, 30002, {30009}},
             {30001, 30002, {30009}}, {30006, 30007, {30010}}, {30007, 30008, {30010}}, {30010, 30010, {30007, 30008}},
             {30010, 30010, {30007}}}},
    {35199, {{30011, 30014}, {30015, 30015}, {30079, 30083}, {30011, 30014}, {30011, 30083},
             {30011, 30012, {30015}}, {30011, 30083}, {30011, 30012, {}, 30014, 30015},
             {30011, 30011, {30013, 30015}}, {30011, 30011, {30013, 30015}}, {30079, 30083}}},
    {35200, {{30016, 30016}, {30016, 30016}}},
    {35201, {{30026, 30027}, {30025, 30025}, {30025, 30027}, {30025, 30027}, {30026, 30027}, {30025, 30025}}},
    {35202, {{30020, 30021}, {30020, 30021}, {30020, 30021}, {30020, 30021}, {30020, 30021}}},
    {35203, {{30028, 30030}, {30028, 30030}, {30028, 30028}, {30028, 30030}, {30028, 30030}}},
    {35204, {{30070, 30072}, {30070, 30072}, {30070, 30072}, {30070, 30070}, {30070, 30071}}},
    {35205, {{30034, 30037}, {30034, 30037}, {30034, 30037}, {30034, 30034, {30041}}}},
    {35206, {{30031, 30033}, {30031, 30033}, {30031, 30033}, {30031, 30033}, {30033, 30033}}},
    {35207, {{30022, 30024}, {30022, 30024}, {30022, 30024}, {30022, 30023}, {30022, 30024}, {30022, 30024}}},
    {35208, {{30073, 30075}, {30073, 30075}, {30073, 30074}}},
    {35209, {{30017, 30019}, {30076, 30078}, {30017, 30019}, {30076, 30078}, {30017, 30018}, {30076, 30078}}},
};

void Write(aVisObjFXRecord& r, const aLightValues& v) {
    for (int k = 0; k < 4; ++k) r.colour1[k] = v.diffuse[k], r.colour2[k] = v.ambient[k];
    for (int k = 0; k < 3; ++k) r.attenuation[k] = v.attenuation[k];
    r.range = v.range;
}

const aLightValues& FirstLightOf(int object) {
    for (const aFirstLight& f : kFirstLights)
        if (f.object == object) return f.values;
    return kLocalLight;
}

}  // namespace

aVisObjFXRecord& TunedLightRecord() { return gTunedRecord; }
aVisObjFXRecord& SecondLightRecord() { return gSecondRecord; }

// The value lines and the rows both belong to the views and pages 30000 to 39599; the rows carry
// the action cursor.
aLightPanel& LightPanel() {
    static aLightPanel panel({kPanelRows, kPanelTexts, kPanelMarker, 30000, 0, true, false, 39599, 9599, 6},
                             &gTunedRecord);
    return panel;
}

void DeclarePanel(aStoryApi& s) {
    // The tuned light takes the shared values: each colour's level in all four components,
    // then red, green and blue in their own, as the panel's rows write them.
    aVisObjFXRecord& r = gTunedRecord;
    for (int k = 0; k < 4; ++k) r.colour1[k] = dMag.ColorDiffuse[DCLevel], r.colour2[k] = dMag.ColorAmbient[DCLevel];
    for (int k = 0; k < 3; ++k) r.colour1[k] = dMag.ColorDiffuse[DCRed + k], r.colour2[k] = dMag.ColorAmbient[DCRed + k];
    for (int k = 0; k < 3; ++k) r.attenuation[k] = dMag.Attenuation[k];
    r.range = dMag.Range;
    s.AddObj(kTunedLight, 0);
    s.ObjAddPre(kTunedLight);
    s.ObjPreAddFX(kTunedLight, 0, 0, 30000, 39599, 0);
    s.ObjPreSetFX(kTunedLight, 0, &r);
    s.ObjPreSetPos(kTunedLight, 0, dMag.x, dMag.y, dMag.z);
    LightPanel().Build(s);
}

void DeclareLights(aStoryApi& s) {
    aVisObjFXRecord& t = gSharedLightRecord;
    for (const aLightObject& o : kLightObjects) {
        s.AddObj(o.object, 0);
        int presentation = 0;
        for (const aLightReach& l : o.lights) {
            const int k = presentation++;
            s.ObjAddPre(o.object);
            if (l.first == 0) continue;  // a presentation that lights nothing
            aLightValues v = k == 0 ? FirstLightOf(o.object) : kLocalLight;
            if (k != 0)
                for (int c = 0; c < 3; ++c) v.position[c] = FirstLightOf(o.object).position[c];
            s.ObjPreAddFX(o.object, k, 0, l.first, l.last, 0);
            if (l.secondFirst != 0) s.ObjPreAddFX(o.object, k, 0, l.secondFirst, l.secondLast, 0);
            for (int view : l.further) s.ObjPreAddLoc(o.object, k, view, 0);
            s.ObjPreSetPos(o.object, k, v.position[0], v.position[1], v.position[2]);
            Write(t, v);
            s.ObjPreSetFX(o.object, k, &t);
            s.ObjPreSho(o.object, k);
        }
    }
}

}  // namespace space03
