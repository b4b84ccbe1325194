// The collision areas of the motel: the moving boxes that change the view at a camera cut, the
// ordinary boxes and spheres of the rules (doors, stairs, action spots) and their look-at
// points, each at a place of its own (Places below). The rules key on ids, kinds, flags,
// bindings, start states and the order of declaration only. The back strip's object is declared
// among them.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>
#include <span>
#include <vector>

#include "game/engine/3d/character/M3dMover.h"
#include "game/script/03/aGameZone_03.h"

namespace space03 {
namespace {

constexpr int kBackStrip = 35009;
constexpr int kBackStripAfter = 30273;  // the area after which the back strip's object comes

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

// ---- places

// The motel's floors: the ground, the landing by doors 3 and 4, and the four floors above the
// ground (the scaffolding climbs from the ground to the top, where the lift runs).
constexpr float kGround = 145, kLanding = 171.8f, kFirst = 181, kSecond = 213, kThird = 245, kTop = 279;
// On the ground the player walks a little below the areas' feet, where the story's own walks
// there end (door 5's passage, sequences 3516 and 3518); on the others on the floor itself.
constexpr float kGroundWalked = 140;
// A box stands on its floor, 20 high; its look-at point lies 4 above the floor. A spot over it
// (a look marker, the talk's, an action spot) is a small sphere the player's watch area finds
// when he faces it: at the eyes of a player standing on that floor, above his body's reach, so
// that it reports itself for as long as he faces it.
constexpr float kBoxHeight = 20, kLookHeight = 4;
constexpr float kEyes = M3dMover::kHeadHeight;
constexpr int kSpotRadius = 1;

struct aPlace {
    float x, floor, z;
    float sizeX = 10, sizeZ = 10, rotation = 0;
};

// The doors: the panel (the door's own area, off while the door stands open) at the point the
// player turns to, a side area on either side of it, each on the side its passage starts
// from: the first side's passage ends at the first stand point, so its area lies towards the
// second stand point, and the other way round.
struct aDoor {
    int panel, firstSide, secondSide;
    float floor, at[2], firstStand[2], secondStand[2];
};
constexpr aDoor kDoors[] = {
    {30213, 30226, 30227, kGround, {-590.0f, 1.0f}, {-591.0f, -8.0f}, {-593.0f, 8.4f}},
    {30214, 30228, 30229, kFirst, {-633.8f, 16.0f}, {-633.0f, 8.0f}, {-631.0f, 25.0f}},
    {30215, 30230, 30231, kLanding, {-750.7f, -157.7f}, {-749.0f, -165.7f}, {-747.0f, -150.4f}},
    {30216, 30232, 30233, kLanding, {-727.0f, -167.5f}, {-716.0f, -170.0f}, {-734.0f, -169.3f}},
    {30217, 30234, 30235, kGround, {-569.0f, -73.0f}, {-561.0f, -74.0f}, {-577.7f, -74.0f}},
    {30218, 30236, 30237, kGround, {-517.6f, -155.4f}, {-507.0f, -158.0f}, {-525.8f, -154.8f}},
    {30219, 30238, 30239, kGround, {-569.0f, -188.5f}, {-558.6f, -188.0f}, {-575.8f, -186.0f}},
    {30220, 30240, 30241, kGround, {-668.5f, -173.0f}, {-674.0f, -180.0f}, {-672.6f, -163.0f}},
    {30221, 30242, 30243, kFirst, {-618.0f, -188.6f}, {-625.0f, -185.0f}, {-609.0f, -190.0f}},
    {30222, 30244, 30245, kSecond, {-618.0f, -188.6f}, {-626.0f, -185.0f}, {-609.0f, -190.0f}},
    {30223, 30246, 30247, kFirst, {-595.0f, 1.5f}, {-592.0f, -5.0f}, {-592.0f, 10.0f}},
    {30224, 30248, 30249, kSecond, {-570.0f, -188.6f}, {-558.0f, -187.0f}, {-577.0f, -186.0f}},
    {30225, 30250, 30251, kFirst, {-570.0f, -188.6f}, {-558.0f, -187.0f}, {-577.0f, -186.0f}},
};
// A side area's middle, from the panel along the way through, and its depth along it: from
// beside the panel to about the stand point.
constexpr float kSideFromPanel = 5, kSideDepth = 8;

// The areas whose rules fix where they are: the lobby inside the street door (where the
// streets' walk-in ends, at -642.5, 46.9) with door 1 across it and the corridor behind it; the courtyard along the west
// side, between the streets' two lines at z 9.15 and -215.1, and the two exits just beyond
// those lines; the scaffolding's ladders, camera cuts and the lift at the top; the roof.
struct aFixed {
    int id;
    aPlace at;
};
constexpr aFixed kFixed[] = {
    // Door 1 between the lobby and the corridor. The ACTION key at its lobby side switches the
    // lobby's camera area off, and leaving that area north of z 3.3 brings the automatic cameras
    // on. So the panel stands south of the point the player turns to: he, stopped at it from the
    // lobby (his body's radius, 4, from its face), stands at z 2.9, and the lobby side, a strip
    // along its face, reaches no one north of z 3.05. The walk through from the lobby ends 2.5
    // short of its stand point, at z -5.5, clear of the panel (closed behind him there), which is
    // thin for that; a player pressed against it from the corridor does not reach the lobby
    // side. The corridor side lies from beside the panel to about the stand point.
    {30213, {-590.0f, kGround, -1.2f, 16, 0.2f}},
    {30226, {-590.0f, kGround, -1.0f, 8, 0.1f}},
    {30227, {-590.0f, kGround, -8.2f, 8, 8}},
    // The lobby: its camera area from door 1 to the street door (the north part is seen from
    // 30005, the south from 30003); the porch of 30014 (north of it, view 30006) and the stairs'
    // foot of 30015 (east of it the open lobby) to the west; the street door's action area and
    // its closed panel.
    {30016, {-617.0f, kGround, 27.0f, 66, 46}},
    {30014, {-668.0f, kGround, 36.0f, 12, 20}},
    {30015, {-690.0f, kGround, 30.0f, 16, 24}},
    {30271, {-642.0f, kGround, 58.0f, 12, 8}},
    // The lobby's south-west corner, a nook south of its camera area: the nook's camera area
    // (view 30004) and the pair of look areas of the lock there, on the same spot, the one that
    // holds the lock's rule on while he faces north, to the point the lock's walk turns him to.
    {30012, {-638.0f, kGround, -11.0f, 20, 26}},
    {30049, {-636.0f, kGround, -6.5f, 12, 16}},
    {30050, {-636.0f, kGround, -6.5f, 12, 16}},
    {30270, {-641.6f, kGround, 66.0f, 20, 2}},
    // The corridor behind door 1, where the door's walk from the lobby ends (view 30045).
    {30005, {-591.0f, kGround, -24.0f, 28, 40}},
    // The courtyard, walked from the north line down to the south one: its first view (30039),
    // the pair that changes 30039 and 30040 over, and the area whose view (30041) shows the
    // courtyard's end, left eastwards into the motel (view 30040); the exits beyond the lines.
    // The courtyard's end reaches south to just short of the south exit: leaving it anywhere
    // but eastwards keeps its view, so no ground between it and the exit lies outside it.
    {30007, {-790.0f, kGround, -30.0f, 30, 20}},
    {30009, {-790.0f, kGround, -70.0f, 24, 14}},
    {30010, {-790.0f, kGround, -100.0f, 24, 14}},
    {30001, {-770.0f, kGround, -180.5f, 62, 91}},
    {30272, {-801.31f, kGround, -232.0f, 23, 4}},
    {30273, {-794.18f, kGround, 26.0f, 40, 4}},
    // The scaffolding: the ladder from the ground (its foot, and where the climb arrives on the
    // first floor), the block of 30008, the view cuts between its floors, the film's area, the
    // ladder from the third floor to the top and the top's area.
    {30274, {-584.0f, kGround, -176.0f}},
    {30275, {-584.0f, kGround + 17, -182.0f}},
    {30008, {-572.0f, kFirst, -198.0f, 10, 4}},
    {30293, {-600.0f, kSecond, -198.0f}},
    {30277, {-600.0f, kThird, -186.0f}},
    {30278, {-600.0f, kThird + 17, -194.0f}},
    {30279, {-595.0f, kTop, -176.0f}},
    // The lift's call, where it arrives at the top floor's west end.
    {30300, {-612.0f, kTop, -124.0f}},
    // The roof: its edge (the fall), the view of 30059, the walk to the roof's end and its turn,
    // and the blocks of 30058 and 30060.
    {30269, {-650.0f, kTop, -60.0f, 20, 10}},
    {30265, {-560.0f, kTop, -40.0f}},
    {30268, {-560.0f, kTop, -52.0f, 20, 2}},
    {30266, {-590.0f, kTop, -25.0f}},
    {30282, {-580.0f, kTop, -10.0f}},
    {30267, {-575.0f, kTop, 2.0f, 20, 2}},
    // The landing by doors 3 and 4: the camera area of door 4's view (30017), in front of the
    // door and west along the landing past the line (x -730) west of which leaving it shows the
    // landing's other view (30018); the door's side there lies inside it, so that the view,
    // where the door's opening is shown, is up when the player uses it.
    {30025, {-734.0f, kLanding, -168.0f, 16, 18}},
    // The bathroom behind door 4 (view 30016), east of its second side: the look area at the
    // door, from the door's side (where, facing the door, it gives way to that side) east to
    // its marker, with the walk through from the landing ending at its west end; the two other
    // things to look at to the north and south of it, each more than a body's width from it:
    // every area that reports him still inside shares one time limit, so a player touching two
    // of them has only the reports of the one met first handled.
    {30055, {-710.0f, kLanding, -169.0f, 20, 12}},
    {30054, {-705.0f, kLanding, -187.0f, 10, 6}},
    {30056, {-705.0f, kLanding, -151.0f, 10, 6}},
    // The first floor above the lobby: the ladder and its block of view 30053 behind door 11,
    // the talk by the companion's place.
    {30280, {-612.0f, kFirst, -8.0f}},
    {30281, {-612.0f, kFirst, -16.0f, 10, 2}},
    {30201, {-666.0f, kFirst, -14.0f}},
    // The room of the first conversation behind door 2: its camera area (view 30014) over the
    // room, the stand points the conversation puts him on and the talk spot inside it; the look
    // area of the picture on its north side, whose ACTION opens the picture's view (30083),
    // where a click starts the conversation.
    {30022, {-667.0f, kFirst, -8.0f, 20, 36}},
    {30051, {-668.0f, kFirst, 4.0f, 8, 8}},
};

// The room behind door 7 on the ground, east of the door, and the way in front of the door
// outside it. The room's camera area at the door (view 30037) holds the end of the walk in from
// the door; leaving it west of x -566.7 (back out through the door) brings the motel's cameras
// on, leaving it into the room those of the room's own file, which show the room's first view
// (30034) some way east of the walk's end, before he comes to its look area beyond. The two other camera areas (views
// 30035 and 30036), each with the look areas that act in its view, lie south and north-east of
// it. The two look areas of the south view lie one after the other from west to east, more than
// a body's width apart: every area that reports him still inside shares one time limit, so a
// player touching both would have only the reports of the one met first handled, and the
// second would never show its icon. The camera area outside (view 30043), which the ACTION key
// at the door's outer side switches off, holds the end of the walk back out. These are dealt
// after the grid, so that the stand-in places of the others stay where they were.
constexpr aFixed kDoorSevenRoom[] = {
    {30003, {-577.0f, kGround, -187.0f, 8, 12}},
    {30040, {-562.0f, kGround, -189.0f, 12, 10}},
    {30095, {-532.0f, kGround, -188.0f, 16, 22}},
    {30041, {-545.0f, kGround, -224.0f, 30, 10}},
    {30097, {-555.0f, kGround, -224.0f, 10, 10}},
    {30098, {-536.0f, kGround, -224.0f, 8, 10}},
    {30039, {-530.0f, kGround, -165.0f, 16, 8}},
    {30096, {-534.0f, kGround, -165.0f, 8, 8}},
    {30101, {-526.0f, kGround, -165.0f, 8, 8}},
};

// The room behind door 5 on the ground, east of the door, where the walk in ends at (-561, -74):
// its camera area by the door (view 30020), which the door's passage switches off and on again
// as it closes behind him, so that the walk's end in it shows the room's view. A body leaving it
// westwards, back towards the door, is west of x -565.3, the line its rule tells such a leave
// by. Dealt after the grid as door 7's room is.
constexpr aFixed kDoorFiveRoom[] = {
    {30030, {-554.5f, kGround, -74.0f, 16, 12}},
};

// The room behind door 12 on the second floor, east of the door, where the walk in ends at
// (-558, -187): north of the door's side in the room, beside the door's panel, the camera area
// of the room's third view (30072) and in it the look area whose ACTION key turns him to the
// cupboard and opens its page (39656); he faces its marker from against the panel, facing east.
// Dealt after the grid as door 7's room is, and declared after all the others, so that the
// floor's areas come in the order of the doors' own.
constexpr aFixed kDoorTwelveRoom[] = {
    {30038, {-565.05f, kSecond, -175.5f, 7.9f, 9}},
    {30104, {-564.05f, kSecond, -175.0f, 5.9f, 6}},
};

// The room behind door 13 on the first floor, east of the door, where the walk in ends at
// (-558, -187) in the door's side there: the camera areas of the room's other two views, 30075
// in its south part and 30074 along its east side (leaving either shows its first view, 30073,
// again), north of the latter the look area of its first view, whose ACTION key opens the
// cards' page (39669), and in the room's south-east corner the look area of the page of the
// cards' stand (39671), whose marker over its middle he faces as he comes into it. Each lies
// more than a body's width from the others and from the walk's end. Three look areas of the
// room's other pages are thin strips along its walls, so that a body against a wall reaches one
// and no other area that shows an icon, and faces its marker looking at the wall: the colour
// slots' (39665) on the north wall west of the walk in, and south of the door's side, where
// the channel of the ramp down from the floor above takes the room's west part (its wall at x
// -562.9), 30115's (39667) on that wall and 30114's (39666) on the south wall west of the
// cards' stand's. The fourth, 30116's (39668), lies across the east side between the two areas
// there, deep enough that he faces its marker from some way off as he comes into it from the
// west. Dealt after the grid as door 7's room is.
constexpr aFixed kDoorThirteenRoom[] = {
    {30046, {-559.5f, kFirst, -205.0f, 5, 4}},
    {30047, {-549.0f, kFirst, -195.0f, 4, 4}},
    {30113, {-562.0f, kFirst, -175.1f, 4, 1}},
    {30114, {-560.0f, kFirst, -212.5f, 2, 1}},
    {30115, {-562.3f, kFirst, -202.0f, 1, 2}},
    {30116, {-545.0f, kFirst, -195.0f, 8, 4}},
    {30117, {-549.0f, kFirst, -182.5f, 4, 3}},
    {30119, {-546.0f, kFirst, -209.0f, 8, 6}},
};

// The room behind door 9 on the first floor, west of the door, where the walk in ends at
// about (-622.5, -185): its camera area by the door (view 30025) across the room's east part
// from wall to wall, which the door's passage from the east switches off and on again as it
// closes behind him, and which a body leaving it west of x -619.4 leaves into the room, where
// the room's own automatic cameras come on; against its north and south walls, inside it, where
// the automatic cameras stay off (the reach the look area's ACTION key plays ends in a page the
// automatic cameras would replace), the look area and the action spot of the first view. In the
// room's north-west part the camera area of its second view (30026), that view's pair of look
// areas in the corner (his facing switches between them: the one whose marker stands beyond the
// west wall while he faces west, the other's beyond the north wall) and its other look area on
// the north wall; in its south-west part, which its third view (30027) shows, that view's look
// areas on the west and south walls. Each look area is a thin strip along its wall (the pair a
// square in the corner, within reach of a body there), reached against the wall facing it.
// Dealt after the grid as door 7's room is.
constexpr aFixed kDoorNineRoom[] = {
    {30033, {-624.5f, kFirst, -186.6f, 9, 28}},
    {30034, {-641.0f, kFirst, -176.5f, 6, 3}},
    {30068, {-649.5f, kFirst, -174.1f, 3, 3}},
    {30069, {-649.5f, kFirst, -174.1f, 3, 3}},
    {30070, {-637.0f, kFirst, -173.6f, 4, 2}},
    {30071, {-650.5f, kFirst, -194.5f, 1, 2}},
    {30074, {-637.0f, kFirst, -204.1f, 2, 1}},
    {30075, {-649.0f, kFirst, -204.1f, 4, 1}},
    {30076, {-624.0f, kFirst, -173.1f, 4, 1}},
    {30203, {-627.0f, kFirst, -204.1f, 2, 1}},
};

// The solid box 30018, which no rule and no view places, would take its cell of the grid on the
// ground north of door 5, where the way up onto door 13's part of the first floor runs past the
// door: it stands at the grid's south-east corner instead, where no way leads, and takes its cell
// all the same, so that the stand-in places of the others stay where they were.
constexpr aFixed kOutOfTheWay[] = {
    {30018, {-500.0f, kGround, -190.0f}},
};

// The camera cuts of the scaffolding: the box that leads up out of a floor's view and the one
// that leads back down, from midway between the floors up.
struct aCut {
    int up, down;
    float lower, upper;
};
constexpr aCut kCuts[] = {{30287, 30288, kFirst, kSecond}, {30289, 30290, kSecond, kThird}, {30291, 30292, kThird, kTop}};

// The spots over the boxes they belong to: the talk's, the five action spots, and the look
// markers (area + 77) over their look areas.
constexpr int kLookMarkerOffset = 77;
constexpr int kSpotsOver[][2] = {{30202, 30201}, {30204, 30203}, {30206, 30205}, {30208, 30207}, {30210, 30209}, {30212, 30211}};

// The stand-in grid for the others, in declaration order, on the ground inside the motel's
// bounds east of the courtyard and south of the lobby, each cell away from the fixed places.
constexpr float kGridWest = -760, kGridEast = -500, kGridNorth = -30, kGridSouth = -200, kGridStep = 20;
constexpr float kGridClear = 14;  // a cell's least distance from a fixed area on the ground

struct aPlaces {
    std::map<int, aPlace> at;
    std::vector<aPlace> cells;
    size_t nextCell = 0;
};

void Direction(const float from[2], const float to[2], float out[2]) {
    const float dx = to[0] - from[0], dz = to[1] - from[1], length = std::hypot(dx, dz);
    out[0] = dx / length, out[1] = dz / length;
}

aPlaces FixedPlaces() {
    aPlaces p;
    for (const aDoor& d : kDoors) {
        float through[2];
        Direction(d.firstStand, d.secondStand, through);
        const float rotation = std::fabs(through[0]) > std::fabs(through[1]) ? 90.0f : 0.0f;
        p.at[d.panel] = {d.at[0], d.floor, d.at[1], 16, 2, rotation};
        for (const auto& [side, stand] : {std::pair{d.firstSide, d.secondStand}, std::pair{d.secondSide, d.firstStand}}) {
            float way[2];
            Direction(d.at, stand, way);
            p.at[side] = {d.at[0] + way[0] * kSideFromPanel, d.floor, d.at[1] + way[1] * kSideFromPanel, 8, kSideDepth, rotation};
        }
    }
    for (const aFixed& f : kFixed) p.at[f.id] = f.at;
    for (const aCut& c : kCuts) {
        const float middle = (c.lower + c.upper) / 2;
        p.at[c.up] = {-590.0f, middle, -194.0f, 10, 4};
        p.at[c.down] = {-590.0f, middle, -202.0f, 10, 4};
    }
    for (float z = kGridNorth; z >= kGridSouth; z -= kGridStep)
        for (float x = kGridWest; x <= kGridEast; x += kGridStep) {
            bool clear = true;
            for (const auto& [id, q] : p.at)
                clear = clear && !(q.floor == kGround && std::hypot(q.x - x, q.z - z) < kGridClear);
            if (clear) p.cells.push_back({x, kGround, z});
        }
    return p;
}

// The place of an area, its cell of the grid given in declaration order when none is fixed; one
// of door 5's, door 7's, door 9's, door 12's or door 13's room takes its cell all the same and
// stands in the room, and one put out of the way takes its cell and stands there.
aPlace PlaceOf(aPlaces& p, int id) {
    if (const auto it = p.at.find(id); it != p.at.end()) return it->second;
    aPlace cell = p.nextCell < p.cells.size() ? p.cells[p.nextCell++] : p.cells.back();
    for (const auto& room : {std::span<const aFixed>(kDoorSevenRoom), std::span<const aFixed>(kDoorTwelveRoom),
                             std::span<const aFixed>(kDoorFiveRoom), std::span<const aFixed>(kDoorThirteenRoom),
                             std::span<const aFixed>(kDoorNineRoom),
                             std::span<const aFixed>(kOutOfTheWay)})
        for (const aFixed& f : room)
            if (f.id == id) cell = f.at;
    p.at[id] = cell;
    return cell;
}

// The look areas in thin strips along a wall (behind doors 13 and 9) and the way out through
// their wall: their markers stand beyond the wall, 4 out from the strip's middle, so that a
// body against the wall faces its marker from some way off. Over the strip's own middle, half a
// body's width ahead of his eyes, a marker would lie at the edge of the watch's height, seen and
// lost again as his head moves.
struct aWallStrip {
    int area;
    float out[2];  // x, z
};
constexpr aWallStrip kWallStrips[] = {
    {30113, {0, 4}},  {30114, {0, -4}}, {30115, {-4, 0}}, {30068, {-4, 0}}, {30069, {0, 4}},
    {30070, {0, 4}},  {30071, {-4, 0}}, {30074, {0, -4}}, {30075, {0, -4}}, {30076, {0, 4}},
};

// A spot's centre: over the look-at point of the box it belongs to (beyond the wall for a strip
// along one).
void SpotAt(aPlaces& p, int id, float out[3]) {
    int over = id - kLookMarkerOffset;
    for (const auto& s : kSpotsOver)
        if (s[0] == id) over = s[1];
    const auto it = p.at.find(over);
    const aPlace q = it != p.at.end() ? it->second : PlaceOf(p, id);
    out[0] = q.x, out[1] = (q.floor == kGround ? kGroundWalked : q.floor) + kEyes, out[2] = q.z;
    for (const aWallStrip& w : kWallStrips)
        if (w.area == over) out[0] += w.out[0], out[2] += w.out[1];
}

std::map<int, std::vector<int>> ViewsOfAreas() {
    std::map<int, std::vector<int>> views;
    for (const aBinding& b : kBindings)
        for (int area : b.areas)
            for (int view : b.views) views[area].push_back(view);
    return views;
}

void DeclareMovingBox(aStoryApi& s, aPlaces& p, const aMovingBox& m) {
    const aPlace q = PlaceOf(p, m.id);
    s.LocAddMovBox(m.id, m.location, q.x, q.floor + kBoxHeight / 2, q.z, q.sizeX, kBoxHeight, q.sizeZ, q.rotation);
    if (m.playerOnly) s.MovAddDat(m.id, kPlayer, m.target);
    else s.AccAddDat(m.id, kPlayer, m.target);
}

void DeclareBackStrip(aStoryApi& s) {
    s.AddObj(kBackStrip, 1);
    s.ObjAddAcc(kBackStrip, 0x3FC00000, 0, 540, 800, 600, 1, 8, 0, 0, 10000, 39599, 39999);
    s.ObjAccSetKey(kBackStrip, 0, -2);
}

void DeclareArea(aStoryApi& s, aPlaces& p, const aAreaGroup& g, int id, const std::vector<int>* views) {
    const int view = views && !views->empty() ? views->front() : 0;
    float look[3] = {0, 0, 0};
    if (g.shape == kSphere) {
        float c[3];
        SpotAt(p, id, c);
        if (view) s.LocAddAccSph(id, view, g.triggers, g.kind, c[0], c[1], c[2], kSpotRadius);
        else s.AddAccSph(id, g.triggers, g.kind, c[0], c[1], c[2], kSpotRadius);
    } else {
        const aPlace q = PlaceOf(p, id);
        const float y = q.floor + kBoxHeight / 2;
        if (view) s.LocAddAccBox(id, view, g.triggers, g.kind, q.x, y, q.z, q.sizeX, kBoxHeight, q.sizeZ, q.rotation);
        else s.AddAccBox(id, g.triggers, g.kind, q.x, y, q.z, q.sizeX, kBoxHeight, q.sizeZ, q.rotation);
        look[0] = q.x, look[1] = q.floor + kLookHeight, look[2] = q.z;
    }
    s.AccAddDat(id, kPlayer, 0);
    if (views)
        for (size_t k = 1; k < views->size(); ++k) s.AccAddLoc(id, (*views)[k]);
    if (g.looksAt) s.AccAddLookAtPoint(id, look[0], look[1], look[2]);
    if (g.startsOff) s.AccSetOff(id);
}

}  // namespace

void DeclareAreas(aStoryApi& s) {
    aPlaces places = FixedPlaces();
    for (const aMovingBox& m : kFirstMovingBoxes) DeclareMovingBox(s, places, m);
    const std::map<int, std::vector<int>> views = ViewsOfAreas();
    bool first = true;
    std::vector<std::pair<const aAreaGroup*, int>> last;
    for (const aAreaGroup& g : kGroups) {
        for (const aIdRun& r : g.ids)
            for (int id = r.first; id <= r.last; ++id) {
                if (std::any_of(std::begin(kDoorTwelveRoom), std::end(kDoorTwelveRoom), [&](const aFixed& f) { return f.id == id; })) {
                    PlaceOf(places, id);
                    last.push_back({&g, id});
                    continue;
                }
                const auto it = views.find(id);
                DeclareArea(s, places, g, id, g.bound && it != views.end() ? &it->second : nullptr);
                if (id == kBackStripAfter) DeclareBackStrip(s);
            }
        // The other moving boxes come among the ordinary areas, after the first group.
        if (first)
            for (const aMovingBox& m : kOtherMovingBoxes) DeclareMovingBox(s, places, m);
        first = false;
    }
    // The room behind door 12 comes after the doors' own areas on its floor.
    for (const auto& [g, id] : last) {
        const auto it = views.find(id);
        DeclareArea(s, places, *g, id, g->bound && it != views.end() ? &it->second : nullptr);
    }
}

}  // namespace space03
