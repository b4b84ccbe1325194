// The collision areas of the motel: the moving boxes that change the view at a camera cut, the
// ordinary boxes and spheres of the rules (doors, stairs, action spots) and their look-at
// points. The centres and sizes are not fixed by the layout the rules rely on; every area
// stands at a placeholder spot of its kind (the rules key on ids, kinds, flags, bindings and
// start states only). The back strip's object is declared among them.
#include <initializer_list>
#include <map>
#include <vector>

#include "game/script/03/aGameZone_03.h"

namespace space03 {
namespace {

constexpr int kBackStrip = 35009;
constexpr int kBackStripAfter = 30273;  // the area after which the back strip's object comes

// Placeholder placement.
constexpr float kCentre[3] = {-600.0f, 160.0f, -120.0f};
constexpr float kBoxSize[3] = {10.0f, 20.0f, 10.0f};
constexpr float kSpotHeight = 5.0f;  // an action spot stands this far above its look-at point
constexpr int kSpotRadius = 1;

// ---- moving boxes: in one view, the player walking in switches to the other

struct aMovingBox {
    int id, location, target;
    bool playerOnly;  // its pair is the player's alone (else the companions share it)
};
constexpr aMovingBox kFirstMovingBoxes[] = {
    {30287, 30048, 30049, true}, {30288, 30049, 30048, true}, {30289, 30049, 30050, true},
    {30290, 30050, 30049, true}, {30291, 30050, 30051, true}, {30292, 30051, 30050, true},
};
constexpr aMovingBox kOtherMovingBoxes[] = {
    {30026, 30018, 30019, false}, {30027, 30019, 30018, false}, {30028, 30077, 30078, false},
    {30029, 30078, 30077, false}, {30257, 30051, 30055, false}, {30259, 30055, 30056, false},
    {30260, 30056, 30055, false}, {30261, 30057, 30058, false}, {30262, 30058, 30057, false},
    {30263, 30059, 30060, false}, {30264, 30060, 30059, false},
};

// ---- ordinary areas, by their settings

enum aShape { kBox, kSphere };
struct aIdRun {
    int first, last;
};
struct aAreaGroup {
    aShape shape;
    bool bound;  // acts in the views listed for it below (else everywhere)
    int triggers;
    int kind;
    bool startsOff;
    bool looksAt;
    std::initializer_list<aIdRun> ids;
};
const aAreaGroup kGroups[] = {
    {kBox, false, 3, 2, false, false,
     {{30001, 30007}, {30011, 30015}, {30017, 30017}, {30023, 30024}, {30033, 30034}, {30030, 30030},
      {30035, 30041}, {30043, 30044}, {30031, 30032}, {30046, 30047}, {30271, 30273}, {30300, 30301},
      {30226, 30232}, {30234, 30237}, {30239, 30249}, {30251, 30251}, {30276, 30276}}},
    {kBox, false, 3, 2, true, false, {{30045, 30045}}},
    {kBox, false, 3, 1, true, false, {{30270, 30270}}},
    {kBox, false, 3, 2, false, true, {{30123, 30123}}},
    {kBox, false, 7, 2, false, false, {{30016, 30016}, {30022, 30022}, {30025, 30025}, {30238, 30238}, {30250, 30250}}},
    {kBox, false, 7, 2, true, false, {{30042, 30042}, {30233, 30233}}},
    {kBox, false, 7, 2, true, true, {{30122, 30122}}},
    {kBox, false, 7, 2, false, true, {{30113, 30116}, {30119, 30119}}},
    {kBox, false, 2, 1, false, false, {{30018, 30018}}},
    {kBox, false, 1, 1, false, false, {{30020, 30021}, {30213, 30225}}},
    {kBox, false, 1, 1, true, false, {{30258, 30258}}},
    {kBox, true, 1, 1, false, false, {{30008, 30008}}},
    {kBox, true, 2, 1, false, false, {{30019, 30019}}},
    {kBox, true, 1, 2, false, false, {{30265, 30266}, {30269, 30269}}},
    {kBox, true, 1, 2, true, false, {{30293, 30293}}},
    {kBox, true, 3, 2, false, false, {{30009, 30010}, {30275, 30275}, {30278, 30279}}},
    {kBox, true, 3, 2, false, true, {{30274, 30274}}},
    {kBox, true, 7, 2, false, false,
     {{30069, 30069}, {30103, 30105}, {30110, 30110}, {30277, 30277}, {30280, 30280}, {30282, 30282}}},
    {kBox, true, 7, 2, true, false, {{30201, 30201}, {30068, 30068}}},
    {kBox, true, 7, 2, false, true,
     {{30048, 30051}, {30053, 30056}, {30070, 30071}, {30074, 30076}, {30059, 30060}, {30062, 30062},
      {30078, 30081}, {30083, 30083}, {30095, 30098}, {30085, 30085}, {30087, 30090}, {30092, 30092},
      {30063, 30067}, {30117, 30117}, {30058, 30058}, {30252, 30252}, {30211, 30211}, {30205, 30205},
      {30203, 30203}, {30209, 30209}, {30207, 30207}}},
    {kBox, true, 7, 2, true, true, {{30061, 30061}, {30101, 30101}}},
    {kBox, true, 8, 1, false, false, {{30267, 30268}, {30281, 30281}}},
    {kSphere, false, 17, 2, true, false,
     {{30199, 30199}, {30125, 30128}, {30130, 30134}, {30145, 30148}, {30151, 30153}, {30136, 30139},
      {30155, 30158}, {30160, 30160}, {30180, 30182}, {30187, 30187}, {30172, 30175}, {30178, 30178},
      {30162, 30162}, {30164, 30167}, {30169, 30169}, {30140, 30144}, {30190, 30193}, {30196, 30196},
      {30135, 30135}}},
    {kSphere, true, 17, 2, true, false, {{30202, 30202}}},
    {kSphere, true, 17, 2, false, false, {{30212, 30212}, {30206, 30206}, {30204, 30204}, {30210, 30210}, {30208, 30208}}},
};

// The views of the bound areas: view, then the areas acting in it.
struct aBinding {
    std::initializer_list<int> views;
    std::initializer_list<int> areas;
};
const aBinding kBindings[] = {
    {{30001}, {30048}},
    {{30004}, {30019, 30049, 30050, 30211, 30212}},
    {{30011}, {30053}},
    {{30012}, {30201, 30202}},
    {{30014}, {30051}},
    {{30016}, {30054, 30055, 30056}},
    {{30018}, {30252}},
    {{30020}, {30061, 30062}},
    {{30021}, {30059, 30060, 30205, 30206}},
    {{30022}, {30063, 30066}},
    {{30023}, {30065, 30067}},
    {{30024}, {30064}},
    {{30025}, {30076, 30203, 30204}},
    {{30026}, {30068, 30069, 30070}},
    {{30027}, {30071, 30074, 30075}},
    {{30028}, {30079, 30080}},
    {{30029}, {30078, 30083, 30207, 30208}},
    {{30030}, {30081}},
    {{30031}, {30089}},
    {{30032}, {30088, 30090, 30092}},
    {{30033}, {30085, 30087}},
    {{30034}, {30095}},
    {{30035}, {30097, 30098}},
    {{30036}, {30096, 30101}},
    {{30039, 30046}, {30009}},
    {{30040}, {30010}},
    {{30043}, {30274, 30275}},
    {{30048}, {30008}},
    {{30049}, {30293}},
    {{30050}, {30277, 30278}},
    {{30051}, {30279}},
    {{30052, 30055, 30056, 30057, 30058, 30059, 30060}, {30269}},
    {{30053}, {30280, 30281}},
    {{30058}, {30265, 30268}},
    {{30060}, {30266, 30267, 30282}},
    {{30070}, {30105}},
    {{30071}, {30103, 30110}},
    {{30072}, {30104, 30209, 30210}},
    {{30073}, {30117}},
    {{30078}, {30058}},
};

std::map<int, std::vector<int>> ViewsOfAreas() {
    std::map<int, std::vector<int>> views;
    for (const aBinding& b : kBindings)
        for (int area : b.areas)
            for (int view : b.views) views[area].push_back(view);
    return views;
}

void DeclareMovingBox(aStoryApi& s, const aMovingBox& m) {
    s.LocAddMovBox(m.id, m.location, kCentre[0], kCentre[1], kCentre[2], kBoxSize[0], kBoxSize[1], kBoxSize[2], 0.0f);
    if (m.playerOnly) s.MovAddDat(m.id, kPlayer, m.target);
    else s.AccAddDat(m.id, kPlayer, m.target);
}

void DeclareBackStrip(aStoryApi& s) {
    s.AddObj(kBackStrip, 1);
    s.ObjAddAcc(kBackStrip, 0x3FC00000, 0, 540, 800, 600, 1, 8, 0, 0, 10000, 39599, 39999);
    s.ObjAccSetKey(kBackStrip, 0, -2);
}

void DeclareArea(aStoryApi& s, const aAreaGroup& g, int id, const std::vector<int>* views) {
    const float* c = kCentre;
    const int view = views && !views->empty() ? views->front() : 0;
    if (g.shape == kSphere) {
        const float y = c[1] + kSpotHeight;
        if (view) s.LocAddAccSph(id, view, g.triggers, g.kind, c[0], y, c[2], kSpotRadius);
        else s.AddAccSph(id, g.triggers, g.kind, c[0], y, c[2], kSpotRadius);
    } else if (view) {
        s.LocAddAccBox(id, view, g.triggers, g.kind, c[0], c[1], c[2], kBoxSize[0], kBoxSize[1], kBoxSize[2], 0.0f);
    } else {
        s.AddAccBox(id, g.triggers, g.kind, c[0], c[1], c[2], kBoxSize[0], kBoxSize[1], kBoxSize[2], 0.0f);
    }
    s.AccAddDat(id, kPlayer, 0);
    if (views)
        for (size_t k = 1; k < views->size(); ++k) s.AccAddLoc(id, (*views)[k]);
    if (g.looksAt) s.AccAddLookAtPoint(id, c[0], c[1], c[2]);
    if (g.startsOff) s.AccSetOff(id);
}

}  // namespace

void DeclareAreas(aStoryApi& s) {
    for (const aMovingBox& m : kFirstMovingBoxes) DeclareMovingBox(s, m);
    const std::map<int, std::vector<int>> views = ViewsOfAreas();
    bool first = true;
    for (const aAreaGroup& g : kGroups) {
        for (const aIdRun& r : g.ids)
            for (int id = r.first; id <= r.last; ++id) {
                const auto it = views.find(id);
                DeclareArea(s, g, id, g.bound && it != views.end() ? &it->second : nullptr);
                if (id == kBackStripAfter) DeclareBackStrip(s);
            }
        // The other moving boxes come among the ordinary areas, after the first group.
        if (first)
            for (const aMovingBox& m : kOtherMovingBoxes) DeclareMovingBox(s, m);
        first = false;
    }
}

}  // namespace space03
