// The kit's world: one hall for each story space, a room of it for each of the space's camera
// locations, with the collision model's floors, walls and props, the location and automatic
// camera files that see the rooms, and the visibility caches of the backgrounds.
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "engine3d/globals/math.h"
#include "engine3d/loader/model_writer.h"
#include "game/engine/3d/Visibility.h"
#include "game/engine/control/aCameraHandler.h"
#include "kit.h"

namespace kit {
namespace {

using Bytes = std::vector<unsigned char>;
using modelwriter::Box;
using modelwriter::kCollision;
using modelwriter::kNoCull;
using modelwriter::Out;

bool StorySpace(const std::string& space) { return !space.empty() && space[0] >= '0' && space[0] <= '9'; }

std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

std::string Lines(std::initializer_list<std::string> lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\r\n";
    return out;
}

// The axes of a camera standing at `at` and looking at `target`: ahead, across (level, to the
// right) and up, each of length 1.
void ViewAxes(const float at[3], const float target[3], float f[3], float r[3], float u[3]) {
    for (int i = 0; i < 3; ++i) f[i] = target[i] - at[i];
    const float fl = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
    for (int i = 0; i < 3; ++i) f[i] /= fl;
    const float rl = std::sqrt(f[0] * f[0] + f[2] * f[2]);
    r[0] = -f[2] / rl, r[1] = 0, r[2] = f[0] / rl;
    u[0] = r[1] * f[2] - r[2] * f[1], u[1] = r[2] * f[0] - r[0] * f[2], u[2] = r[0] * f[1] - r[1] * f[0];
}

// A floor's extent, with the margin round it, as an area standing on it (its middle at the
// floor's height).
Shape FloorArea(const Floor& f, float margin) {
    Shape a;
    a.centre[0] = (f.low[0] + f.high[0]) / 2, a.centre[1] = f.height, a.centre[2] = (f.low[1] + f.high[1]) / 2;
    a.half[0] = (f.high[0] - f.low[0]) / 2 + margin, a.half[2] = (f.high[1] - f.low[1]) / 2 + margin;
    return a;
}

// The extent (x, z) that holds both, at the first one's height.
Floor Joined(const Floor& a, const Floor& b) {
    Floor j = a;
    for (int k = 0; k < 2; ++k) j.low[k] = std::min(a.low[k], b.low[k]), j.high[k] = std::max(a.high[k], b.high[k]);
    return j;
}

// The floor cut along its sides into equal parts no longer than `most`, row by row along z.
std::vector<Floor> CutInto(const Floor& f, float most) {
    std::vector<Floor> parts;
    const int nx = std::max(1, int(std::ceil((f.high[0] - f.low[0]) / most)));
    const int nz = std::max(1, int(std::ceil((f.high[1] - f.low[1]) / most)));
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < nz; ++j) {
            Floor p = f;
            p.low[0] = f.low[0] + (f.high[0] - f.low[0]) * float(i) / float(nx);
            p.high[0] = f.low[0] + (f.high[0] - f.low[0]) * float(i + 1) / float(nx);
            p.low[1] = f.low[1] + (f.high[1] - f.low[1]) * float(j) / float(nz);
            p.high[1] = f.low[1] + (f.high[1] - f.low[1]) * float(j + 1) / float(nz);
            parts.push_back(p);
        }
    return parts;
}

// The part (x, z) of the floor within the box, at the floor's height; empty when none is.
bool Within(const Floor& f, const Floor& box, Floor* in) {
    *in = f;
    for (int k = 0; k < 2; ++k) in->low[k] = std::max(f.low[k], box.low[k]), in->high[k] = std::min(f.high[k], box.high[k]);
    return in->low[0] < in->high[0] && in->low[1] < in->high[1];
}

}  // namespace

bool ParsePlace(const std::string& text, float out[3]) {
    int used = 0;
    if (std::sscanf(text.c_str(), "%f %f %f%n", &out[0], &out[1], &out[2], &used) != 3 || size_t(used) != text.size())
        return false;
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(out[i]) || std::fabs(out[i]) > kMaxPlace) return false;
    return true;
}

bool ParseLight(const std::string& text, std::string* camera, float at[3], float* range, float* fade) {
    const size_t space = text.find(' ');
    if (space == 0 || space == std::string::npos) return false;
    // "x y z range", then a fade only where the range is -1.
    std::string place = text.substr(space + 1), fadeText;
    size_t last = place.rfind(' ');
    if (last == std::string::npos) return false;
    if (std::count(place.begin(), place.end(), ' ') == 4) {
        fadeText = place.substr(last + 1);
        if (fadeText.empty()) return false;  // a trailing blank
        place.resize(last);
        last = place.rfind(' ');
    }
    if (!ParsePlace(place.substr(0, last), at)) return false;
    float r[3], f[3] = {-1, 0, 0};
    if (!ParsePlace(place.substr(last + 1) + " 0 0", r) || (r[0] < 0 && r[0] != -1)) return false;
    if (!fadeText.empty() && (r[0] != -1 || !ParsePlace(fadeText + " 0 0", f) || f[0] <= 0)) return false;
    if (camera) *camera = text.substr(0, space);
    *range = r[0];
    if (fade) *fade = f[0];
    return true;
}

bool ParseView(const std::string& text, std::string* camera, Shape* area) {
    const size_t space = text.find(' ');
    if (space == 0 || space == std::string::npos) return false;
    Shape s;
    if (!ParseCollider("0" + text.substr(space), &s)) return false;
    if (camera) *camera = text.substr(0, space);
    if (area) *area = s;
    return true;
}

bool ParseStreet(const std::string& text, std::vector<std::array<float, 2>>* points) {
    std::vector<std::array<float, 2>> line;
    size_t at = 0;
    while (at < text.size()) {
        // Two numbers at a time: "x z".
        size_t cut = at;
        for (int spaces = 0; cut < text.size(); ++cut)
            if (text[cut] == ' ' && ++spaces == 2) break;
        float p[3];
        if (!ParsePlace(text.substr(at, cut - at) + " 0", p) || line.size() == 8) return false;
        line.push_back({p[0], p[1]});
        at = cut + 1;
        if (cut < text.size() && at == text.size()) return false;  // a trailing blank
    }
    if (line.size() < 2) return false;
    for (size_t i = 1; i < line.size(); ++i) {
        const bool alongX = line[i][1] == line[i - 1][1], alongZ = line[i][0] == line[i - 1][0];
        if (alongX == alongZ) return false;  // across both axes, or no leg at all
    }
    if (points) *points = line;
    return true;
}

const std::vector<Entry>& Streets() {
    // From the end of the walk out of the stage's back door (the first scene's door) to a bend,
    // along the town to above the restaurant, and down to the middle of the line before its
    // front door, on its raised entrance.
    // The estate's: from the grill door's ground north, west to behind the manor's front door,
    // and south up onto the ground before the door to where the manor's front door leaves him:
    // its walls run on to within a few units of the door, so that a walk down the way ends at
    // the door, in its area, whatever way it drifts.
    // The town's way from the motel's yard's west side onto the way's line and west up to the grill
    // door's area on the town's side (the short first leg along the yard's west wall leaves the
    // way's north wall out inside the yard, so that a walk south along that wall comes to the
    // way's bend).
    // The harbour's two, from the place where the wooden arm given at the final talk's spot stands
    // the player (the quay's height: the talk's rule places him there, and the water's end area
    // below lies out of his reach): north to the bend above the spot, west and north up onto
    // the landing where the chapter's call puts the player at the harbour (the bend far enough
    // south for the ramp up from the quay's height to lie on that last leg, and south of the
    // raised floor of the camera lines north of the quay, which would stand at his head's height
    // over a leg beside it); and south and west past the lines that cross the quay, up onto the
    // floor of the saw's area.
    // The shore's two: from its kneeling spot west and north up onto the cover's floor; and from
    // the cover's spot north over the line where the shore's view comes in, then east along the
    // harbour's north side up onto the landing where the chapter's call puts the player.
    // The town's street from before the stage's front door north, and west past the stage's
    // outside to the motel's yard, up into it along its north side: the motel's ramps and
    // terraces in the kit leave its yard open from east to west only there.
    // The shore's way under water, on the yard's ground: from where the mask used at the water
    // places the diver east to the area that hands control back at the cover's place, which the
    // way's end wall holds him in.
    // The town's way from the sets' north-west corner, where their exit north of the crane
    // leaves the player in the town, north out of the sets, west above the town and south down
    // onto the stage's ground east of its front door (the sets' west side beyond it is the
    // town's line back to the sets).
    static const std::vector<Entry> streets = {{"street", "11", "-129.332 -211.042 -129.332 -240 -363.5 -240 -363.5 -383.42"},
                                               {"street", "11", "-1035 0 -1035 -15.03 -1447.93 -15.03"},
                                               {"street", "11", "-193.43 -1158.42 -193.43 -1030 -326.938 -1030 -326.938 -852"},
                                               {"street", "11", "-193.43 -1158.42 -193.43 -1178.23 -450.34 -1178.23"},
                                               {"street", "02", "-1449.12 -16.1 -1449.12 90 -1596.1 90 -1596.1 -60.6"},
                                               {"street", "11", "-1248.89 -1002.55 -1271.59 -1002.55 -1271.59 -933.73"},
                                               {"street", "11", "-1271.59 -933.73 -1271.59 -857.7 -326.938 -857.7"},
                                               {"street", "11", "-128.381 94.6 -128.381 390 -495 390"},
                                               {"street", "11", "74 140 74 230 -100 230 -100 80"},
                                               {"street", "11", "-1253.76 -1182.99 -1196.84 -1182.99"}};
    return streets;
}

const std::vector<Entry>& UnrunViews() {
    // Under water at the shore: where the mask used at the water places the diver (on the ground
    // below, where he sinks to) and the area that hands control back at the cover's place.
    // The graveyard's first view, which the chapter's call shows as he comes into the sets' exit
    // to the graveyard (their area 40029, on the graveyard's ground), leaving him where he stands;
    // the view its area 100014 shows as he comes into it from that first view (the run of the
    // rules never has that view showing there).
    // The restaurant's entrance, which the chapter's call shows as the town's line hands him over
    // and the front door's walk out shows him in: from the line to the door, on the raised floor.
    // The landing's other view by door 4 (and its second look), which the rules show as he leaves
    // the door's camera area (30025) west of x -730: by its west, north or south side. The run
    // of the rules leaves the area at the origin, east of that line. The landing round the area
    // but for its east side, as deep as half the area beyond each side.
    // The restaurant's entrance area's view, which stays as he leaves that area (50001) eastwards
    // or northwards (its rule switches the automatic cameras back on only south of z -430): the
    // main room east of the area, up to the room's east wall.
    static const std::vector<Entry> views = {{"view", "11", "a11s01c06 -1253.76 -34 -1182.99 4 10 4"},
                                             {"view", "05", "a05s00c01 -363 152.29 -394 11 9.5 15"},
                                             {"view", "05", "a05s01c01 -340 153 -417.09 11 9.5 17.5"},
                                             {"view", "11", "a11s01c06 -1196.84 -31.9 -1185.44 13.8823 10 13.8823"},
                                             {"view", "10", "a10s00c01 673.84 127 -118.47 3.57855 9.5 36.9796"},
                                             {"view", "10", "a10s00c08 864.64 132.01 -156.53 48.6928 20 49.9254"},
                                             {"view", "03", "a03s13c02 -738 181.8 -168 12 10 18"},
                                             {"view", "03", "a03s13c02l01 -738 181.8 -168 12 10 18"}};
    return views;
}

const std::vector<PlacedView>& PlacedViews() {
    static const std::vector<PlacedView> views = {{"09", "a09s00c01", {411, 205, -220}, {411, 123, -132}}};
    return views;
}

const std::vector<ShownView>& ShownViews() {
    // The stage's outside as space 6's door lets him out, the water's scene at the kneeling
    // spot, the harbour's final talk.
    static const std::vector<ShownView> views = {{"11", "a06s00c01", true, {-126.87f, 130.5f, 82.57f}},
                                                 {"11", "a11s01c07"},
                                                 {"11", "a11s04c07", true, {-194.5f, 1.38f, -1161.6f}}};
    return views;
}

bool LocationFileOnly(const std::string& space, const std::string& camera) {
    return std::any_of(PlacedViews().begin(), PlacedViews().end(), [&](const PlacedView& v) { return space == v.space && camera == v.camera; }) ||
           std::any_of(ShownViews().begin(), ShownViews().end(),
                       [&](const ShownView& v) { return v.there && space == v.space && camera == v.camera; });
}

bool PageBearsTheName(const Manifest& manifest, const std::string& space, const std::string& camera) {
    const std::string name = Lower(camera);
    return std::any_of(manifest.entries.begin(), manifest.entries.end(), [&](const Entry& e) {
        return e.kind == "page" && e.space == space && Lower(std::filesystem::path(e.name).stem().string()) == name;
    });
}

const std::vector<Entry>& UnrunPlaces() {
    static const std::vector<Entry> places = {{"place", "10", "1188.9 150.3 96.3"}, {"place", "11", "-194.539 1.3781 -1158.42"}};
    return places;
}

const std::vector<Guide>& Guides() {
    // The nook's north side runs along z 2 (the lock's point) west to below where the first
    // floor's ramps over it come within the guide's height; its east side along x -628 south
    // across the yard. Both lie clear of the motel's areas on the ground but the nook's own.
    // The sets' guide runs along the north side of the ramp up to the crane's foot (its foot at
    // x 146.38, its head at the foot's floor at x 188.74, z -40.1 to -30.1) and on west to the
    // yard's west wall: a walk north-west across the sets from their middle ends in the corner
    // the two make, and a walk east-north-east from that corner slides along it up the ramp onto
    // the crane's foot. It stands clear of the sets' areas on the ground but the crane's view's.
    // The shed door's guide stands on the motel's ground (the town's door into the lobby lies in
    // that yard) from the door's panel (z 70.8) north to z 380, its west face 4 units east of the
    // door's area's middle: a figure against it stands in the area across, and the door's walk
    // out of the lobby, which ends at x -642.46 just north of the area, passes clear of it.
    // The restaurant's climbing spot stands in the open at the back of its yard (x -469.88 to
    // -463.88, z -453.36 to -448.36), some 14 units east of the wall a walk south along the
    // yard's west side follows: its guide runs along the spot's south side from the yard's west
    // wall to the spot's middle, its north face 4 units (a figure's reach) south of the spot's
    // middle line, so that the walk south ends against it in line with the spot and a walk east
    // along it comes into the spot. East of it the ground leads on south to the lever's viewing
    // spot.
    // The restaurant's main room stands on a floor (at 142.29) as wide as all its colliders,
    // well beyond its areas, and until the kitchen is lit the space has no automatic cameras of
    // its own: the view its areas last showed stays wherever he walks on. Its walls: the floor's
    // east, south and north edges (the north one open where the street climbs onto it), the
    // entrance hall's sides (x -371 and -350, from the door to z -432, past where its rules
    // switch the automatic cameras on as he leaves it: leaving it sideways keeps the door's
    // view) and the porch between the street's walls and the door, the building's front on
    // either side of the hall, the pocket east of the hall north of the back right area, the
    // part west of the hall (by the floor's west edge and south of it), and the room's
    // south-west corner, walled from the room east of it (x -385, the back area's west edge
    // within a body's reach) up to the kitchen door's opening. North of the kitchen door the
    // floor's west edge stays open: he walks out there onto the yard's ground at the back.
    // The church's north wall stands inside the north edges of the floors at the nave's west end
    // (z 89.46, from the church's west end at x 1016) and of the nave (z 94) and of the floor by
    // the body (x 1182.9 to 1194.9, z 90.3 to 102.3): its pieces west of the climb's ramp (x 1171
    // to 1183, whose foot is at z 87.5) and east of that floor, and that floor's north side and
    // east side, begun 2 units east of the ramp (a gap no figure passes).
    // The office stands on its floor in the sets, which no yard wall closes (the sets' ground is
    // all round it): its walls hold the player before the entrance door where its first view sees
    // him whole, within the exit lines that take him back to the sets (90022 along the south, 90505
    // on the east), and the office and back room behind the door. The front runs along the door's
    // panel (z -106), open 14 wide round it (x 400 to 414, the panel 10 wide in the middle: the
    // door's walks in and out pass through at x 406). East of the door a wall runs south from the
    // front to the east line's north end. West of it blocks by the front reach to x 386 and,
    // farther south, 390, and a wall runs on south along x 374 to the west line 90506's north
    // end. The ground between the walls and the exit lines stays open: the sets' walk up onto the
    // floor comes from the south-west to their exit to the office (40028) across it. The first
    // view looks from behind him and a little to his right, from far enough back to hold all of
    // it. Behind the front the rooms are walled at x 376 and 442, clear of their areas, and along
    // the floor's north edge.
    // The graveyard's ground takes in the sets' east part (the two lie on one ground, which no
    // yard wall divides): its walls hold the player east of the sets but through the gate line
    // back to them (100013, whose story fence 100976 stands behind it): along x 666 north of the
    // gate to the graveyard's north edge and south of it to the sets' south edge, then west along
    // that edge, leaving open the way south to the graveyard's far exit (100012) beyond the sets.
    static const std::vector<Guide> guides = {{"03", {0, {-680, 2}, {-626, 4}}},
                                              {"03", {0, {-628, -130}, {-626, 2}}},
                                              {"03", {0, {-638.1f, 71}, {-636.1f, 380}}},
                                              {"04", {0, {60, -30.1f}, {188.74f, -28.1f}}},
                                              {"05", {0, {-500, -456.86f}, {-464, -454.86f}}},
                                              {"05", {142.29f, {-328, -526.2f}, {-326, -371.9f}}},
                                              {"05", {142.29f, {-425.7f, -522.2f}, {-326, -520.2f}}},
                                              {"05", {142.29f, {-353.5f, -373.9f}, {-326, -371.9f}}},
                                              {"05", {142.29f, {-425.7f, -373.9f}, {-373.5f, -371.9f}}},
                                              {"05", {142.29f, {-373, -432}, {-371, -399.6f}}},
                                              {"05", {142.29f, {-350, -432}, {-348, -399.6f}}},
                                              {"05", {142.29f, {-425.7f, -401.6f}, {-373, -399.6f}}},
                                              {"05", {142.29f, {-355.5f, -401.6f}, {-326, -399.6f}}},
                                              {"05", {142.29f, {-373.5f, -399.6f}, {-371.5f, -391.4f}}},
                                              {"05", {142.29f, {-355.5f, -399.6f}, {-353.5f, -391.4f}}},
                                              {"05", {142.29f, {-348, -442}, {-326, -440}}},
                                              {"05", {142.29f, {-425.7f, -434}, {-423.7f, -401.6f}}},
                                              {"05", {142.29f, {-423.7f, -434}, {-373, -432}}},
                                              {"05", {142.29f, {-387, -526.2f}, {-385, -465.4f}}},
                                              {"05", {142.29f, {-425.7f, -479}, {-387, -477}}},
                                              {"10", {150, {1016, 87.46f}, {1056, 89.46f}}},
                                              {"10", {150, {1054, 89.46f}, {1056, 94}}},
                                              {"10", {150, {1056, 92}, {1169, 94}}},
                                              {"10", {150, {1197, 92}, {1329, 94}}},
                                              {"10", {150.3f, {1185, 100.3f}, {1194.9f, 102.3f}}},
                                              {"10", {150.3f, {1192.9f, 90.3f}, {1194.9f, 102.3f}}},
                                              {"10", {0, {666, -78}, {668, 347.7f}}},
                                              {"10", {0, {666, -418.8f}, {668, -160}}},
                                              {"10", {0, {594.9f, -418.8f}, {668, -416.8f}}},
                                              {"09", {0, {372, -107}, {400, -105}}},
                                              {"09", {0, {414, -107}, {442, -105}}},
                                              {"09", {0, {430, -142}, {432, -105}}},
                                              {"09", {0, {372, -115}, {386, -105}}},
                                              {"09", {0, {372, -127}, {390, -115}}},
                                              {"09", {0, {372, -137}, {374, -127}}},
                                              {"09", {0, {376, -105}, {378, -6.4f}}},
                                              {"09", {0, {440, -105}, {442, -6.4f}}},
                                              {"09", {0, {376, -8.4f}, {442, -6.4f}}}};
    return guides;
}

const std::vector<RaisedFloor>& RaisedFloors() {
    // The graves' row: from the row's west wall to its east wall (their middles, x 1023.73 and
    // 1254.34), from the south side of the row's area before the graves (z 246) to past the
    // north side of the graves' spots (z 279.73), under the back wall at 273.72. Its ramp comes
    // up from the south, from the graveyard's floor east of the end of the terrace's ramp from
    // the ground at x 1134.7.
    static const std::vector<RaisedFloor> floors = {{"10", {150, {1023.73f, 246}, {1254.34f, 280}}, 2, 1150}};
    return floors;
}

const std::vector<WalledRamp>& WalledRamps() {
    // The motel's second floor by door 12 (its closed panel at x -570, z -188.6, 16 long): its
    // ramp runs down south from the floor's south edge at z -202.6. The channel's wall ends a
    // little north of that edge, so that a walk west along the near wall's end meets it; the far
    // wall goes on onto the floor as far as the panel's south end, so that a walk up the ramp
    // drifting east ends in the corner the two make.
    static const std::vector<WalledRamp> ramps = {{"03", {-570, 213, -188.6f}, -198, 6}};
    return ramps;
}

const std::vector<RampLane>& RampLanes() {
    // The motel's first floor by door 13 (its closed panel at x -570, z -188.6): its ramp climbs
    // south from the ground, its foot by the corridor behind door 1. The lane's middle keeps a
    // figure on it clear of door 5's closed panel (x -570 to -568, z -81 to -65) and of the side
    // area west of it (from x -578), along the west part of the floor's north side.
    // The restaurant's main room (its floor at 142.29 from x -425.71 east): its ramp climbs east
    // from the yard's ground at the back along the north part of its west side, north of the
    // kitchen's floor (to z -443.29) and of the floor above the climbing spot (to z -436.54),
    // under whose edges a ramp up the middle of the side would run.
    static const std::vector<RampLane> lanes = {{"03", {-570, 181, -188.6f}, -583}, {"05", {-410, 142.29f, -380}, -420}};
    return lanes;
}

const std::vector<RamplessFloor>& RamplessFloors() {
    // The motel's first floor by door 9 (its closed panel at x -618, z -188.6), which the
    // walkway joins to door 13's part.
    static const std::vector<RamplessFloor> floors = {{"03", {-625, 181, -188.6f}}};
    return floors;
}

const std::vector<Walkway>& Walkways() {
    // The motel's first floor: from door 9's part (its east edge about x -603) east past the
    // scaffolding's ladder head onto door 13's part (its west edge about x -585), as wide as
    // the place the ladder's climb leaves the player on.
    static const std::vector<Walkway> ways = {{"03", {181, {-605, -194}, {-583, -182}}}};
    return ways;
}

const std::vector<Descent>& Descents() {
    // The estate's fishing place (its area's middle at x -1730, z 58, the story's floor there at
    // 201.46, where its arrival areas lie): from the way's west leg some way down its ramp from
    // the house (about 224.6 there), west to a landing that reaches north of the solid block by
    // the water south of the place (20024, to about z 61), whose west wall holds a walk west in
    // line with the place's spot by the water. The opening lies well south of the bend: a walk
    // west along the way behind the house that drifts south ends at the bend's wall and slides
    // some 15 units down the leg's west wall, past which a walk down the leg from the bend keeps.
    static const std::vector<Descent> descents = {{"02", -1604.1f, 40, 56, {201.46f, {-1725.5f, 40}, {0, 98}}, "a02s01c02"}};
    return descents;
}

const std::vector<ClosedRoom>& ClosedRooms() {
    // The motel's room behind door 13 on the first floor (its closed panel at x -570, z -188.6):
    // from the panel's east face to the floor's east edge, from its south edge to its north
    // edge. Its first view (30073); the view of the camera area along its east side (30074:
    // area 30047, x -551 to -547, z -197 to -193) and of the one in its south part (30075: area
    // 30046, x -562 to -557, z -207 to -203), each over what lies within a little more than a
    // body's half width of its area, so that as he first touches the area (his middle that far
    // from it) the view's part already holds him, and hardly more.
    // The room behind door 9 on the first floor (its closed panel at x -618, z -188.6): from
    // the panel's west face some 32 west and across. Its first view (30025); the view of the
    // camera area in its north-west part (30026: area 30034, x -644 to -638, z -178 to -175,
    // widened so), and that of its south-west part, which the automatic cameras show there
    // (30027, over the look areas there).
    static const std::vector<ClosedRoom> rooms = {
        {"03",
         {181, {-569, -213}, {-541, -174.6f}},
         {-196.6f, -180.6f},
         false,
         {{"a03s12c01", {-569, -213}, {-541, -174.6f}},
          {"a03s12c02", {-551, -197}, {-547, -193}, 4.2f},
          {"a03s12c03", {-562, -207}, {-557, -203}, 4.2f}}},
        {"03",
         {181, {-651, -204.6f}, {-619, -172.6f}},
         {-196.6f, -180.6f},
         true,
         {{"a03s05c01", {-651, -204.6f}, {-619, -172.6f}},
          {"a03s05c02", {-651, -183}, {-633, -172.6f}},
          {"a03s05c03", {-651, -204.6f}, {-633.5f, -192}}}}};
    return rooms;
}

bool ClosedRoomCamera(const std::string& space, const std::string& camera) {
    for (const ClosedRoom& room : ClosedRooms())
        if (space == room.space)
            for (const ClosedRoomView& v : room.views)
                if (camera == v.camera) return true;
    return false;
}

// Whether a scene's own file (SceneCameraFiles()) holds the camera.
bool InSceneFile(const std::string& space, const std::string& camera) {
    for (const SceneCameras& s : SceneCameraFiles())
        if (space == s.space && std::any_of(s.cameras.begin(), s.cameras.end(), [&](const auto& c) { return c.first == camera; }))
            return true;
    return false;
}

bool InSceneFileOnly(const std::string& space, const std::string& camera) {
    return ClosedRoomCamera(space, camera) && InSceneFile(space, camera);
}

const std::vector<Climb>& Climbs() {
    // The steeple: from the nave's floor north of the steeple's foot (its area's middle at
    // x 1176.98, z 80.27, some 1.5 above that floor) up to its top's terrace at 290.6, over the
    // terraces half way up (the ramp passes some 27 below the lowest of them) and out over the
    // graveyard north of the church, high above its ground.
    static const std::vector<Climb> climbs = {{"10", 1177, {150, 80.27f}, 290.6f}};
    return climbs;
}

const std::vector<SceneCameras>& SceneCameraFiles() {
    // The motel's room behind door 7: its first view over its look area, the others over their
    // camera areas. The room behind door 9: its views, which stand as its closed room places
    // them.
    static const std::vector<SceneCameras> files = {
        {"10", ".\\data\\cameras\\10_camera_s03.A3D", {{"a10s03c02", {100318, 100319}}, {"a10s03c04", {100314, 100315}}}},
        {"03", ".\\data\\cameras\\03_cameras_09.A3D",
         {{"a03s09c01", {30095}}, {"a03s09c02", {30041}}, {"a03s09c03", {30039}}, {"a03s09c04", {30040}}}},
        {"03", ".\\data\\cameras\\03_cameras_05.A3D",
         {{"a03s05c01", {30033, 30076, 30203}}, {"a03s05c02", {30034, 30068, 30069, 30070}}, {"a03s05c03", {30071, 30074, 30075}}}}};
    return files;
}

bool IsPlace(const std::string& camera) { return camera.size() > 6 && (camera[6] == 'c' || camera[6] == 'C'); }

bool WaysWatched(const std::string& space) {
    // The motel, whose storeys and ground round its places the overall look showed him on a few
    // pixels tall.
    return space == "03";
}

const std::vector<ScenePrefixCameras>& ScenePrefixCameraFiles() {
    static const std::vector<ScenePrefixCameras> files = {{"06", ".\\data\\cameras\\06_camera01.A3D", "a06s01"},
                                                          {"06", ".\\data\\cameras\\06_camera02.A3D", "a06s02"},
                                                          {"06", ".\\data\\cameras\\06_camera03.A3D", "a06s03"}};
    return files;
}

std::string Lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

const ScenePrefixCameras* ScenePrefixFileOf(const std::string& space, const std::string& file) {
    for (const ScenePrefixCameras& s : ScenePrefixCameraFiles())
        if (space == s.space && Lower(file) == Lower(s.file)) return &s;
    return nullptr;
}

bool ParseCollider(const std::string& text, Shape* out) {
    const size_t space = text.find(' ');
    if (space == 0 || space == std::string::npos || space > 10) return false;
    const std::string id = text.substr(0, space);
    if (id.find_first_not_of("-0123456789") != std::string::npos) return false;
    std::string rest = text.substr(space + 1);
    // The centre, then the extents.
    size_t cut = 0;
    for (int spaces = 0; cut < rest.size(); ++cut)
        if (rest[cut] == ' ' && ++spaces == 3) break;
    if (cut >= rest.size()) return false;
    Shape s;
    s.id = std::atoi(id.c_str());
    if (!ParsePlace(rest.substr(0, cut), s.centre) || !ParsePlace(rest.substr(cut + 1), s.half)) return false;
    for (float h : s.half)
        if (h < 0) return false;
    if (out) *out = s;
    return true;
}

bool Hall::Reached(const Floor& f, const Shape& c) {
    const float bottom = c.centre[1] - c.half[1], top = c.centre[1] + c.half[1];
    if (!f.Holds(c.centre[0], c.centre[2]) || f.height > top + 1) return false;
    if (bottom <= f.height + kReach) return true;
    // A small one about his height (a probe the rules test whether he faces, a body that stops
    // him) is met by the watch ahead of his eyes, which looks as far up from his eyes as his body
    // reaches up from his feet, or by his head: it needs no floor of its own.
    const bool small = c.half[0] <= kSmall && c.half[1] <= kSmall && c.half[2] <= kSmall;
    return small && bottom <= f.height + kEyes + kReach;
}

const Floor* Hall::FloorUnder(float x, float y, float z) const {
    const Floor* best = nullptr;
    auto consider = [&](const Floor& f) {
        if (f.Holds(x, z) && f.height <= y + kStep && (!best || f.height > best->height)) best = &f;
    };
    if (yard) consider(ground);
    for (const Floor& p : platforms) consider(p);
    for (const Floor& t : terraces) consider(t);
    return best;
}

namespace {

bool Overlap(const Floor& a, const Floor& b) {
    return a.low[0] < b.high[0] && b.low[0] < a.high[0] && a.low[1] < b.high[1] && b.low[1] < a.high[1];
}

// A ramp up onto a terrace (or a floor) from its side `side`: along x for sides 0 and 1, along z
// for 2 and 3, climbing towards the axis's high end on an even side and towards its low end on
// an odd one. Its head lies at `headAt` along the axis, its foot `run` before it; across, it
// reaches from `low` to `high`; it rises from the height `foot` to `head`.
Hall::Ramp RampTo(size_t terrace, int side, float headAt, float run, float low, float high, float foot, float head) {
    const int i = side / 2;
    Hall::Ramp r;
    r.terrace = terrace;
    r.side = side;
    r.extent.height = head;
    r.extent.low[1 - i] = low, r.extent.high[1 - i] = high;
    if (side % 2 == 0) r.extent.low[i] = headAt - run, r.extent.high[i] = headAt;
    else r.extent.low[i] = headAt, r.extent.high[i] = headAt + run;
    r.foot = foot, r.head = head;
    return r;
}

// The terraces of a yard: the colliders a player on the ground or a platform cannot touch and
// whose contact is reported, lowest first, each joining a terrace near it across (within a
// platform's margin) whose height lies within reach below it, or else starting one at its bottom. Each terrace gets a straight ramp down to the
// ground from the middle of one of its sides: the side whose ramp stays on the ground and
// crosses the fewest other terraces and places. A terrace that the climb up a ladder lifts the
// player onto, and above which the rules then put him on a platform, needs none (the crane's
// arrival area on top: about the climb's rise above the end of the walk to the ladder's foot
// under it across, and the place on top a little above it): its ramp would only run across the
// ground below and stop walks under its low end.
void LayTerraces(Hall& h, const std::vector<Shape>& colliders, const std::vector<std::array<float, 3>>& places,
                 float lowest, const std::vector<std::array<float, 3>>& walks) {
    auto reached = [](const Floor& f, const Shape& c) { return Hall::Reached(f, c); };
    std::vector<Shape> high;
    for (const Shape& c : colliders) {
        // One that reports no contact is only in the way: nothing stands within reach of it.
        if (c.silent || c.centre[1] - c.half[1] < lowest || reached(h.ground, c)) continue;
        if (std::none_of(h.platforms.begin(), h.platforms.end(), [&](const Floor& p) { return reached(p, c); })) high.push_back(c);
    }
    std::stable_sort(high.begin(), high.end(), [](const Shape& a, const Shape& b) {
        return a.centre[1] - a.half[1] < b.centre[1] - b.half[1];
    });
    for (const Shape& c : high) {
        // A small one within reach of a terrace laid for those below it (a mark at the eyes of
        // a player standing there) needs none of its own, whose ramp would cross the ground.
        const bool small = c.half[0] <= Hall::kSmall && c.half[1] <= Hall::kSmall && c.half[2] <= Hall::kSmall;
        if (small && std::any_of(h.terraces.begin(), h.terraces.end(), [&](const Floor& t) { return reached(t, c); })) continue;
        const float bottom = c.centre[1] - c.half[1];
        Floor around;
        around.height = bottom;
        for (int i = 0; i < 2; ++i) {
            const int axis = i == 0 ? 0 : 2;
            around.low[i] = c.centre[axis] - c.half[axis] - Hall::kPlatformHalf;
            around.high[i] = c.centre[axis] + c.half[axis] + Hall::kPlatformHalf;
        }
        Floor* home = nullptr;
        for (Floor& t : h.terraces)
            if (bottom <= t.height + Hall::kReach && Overlap(t, around)) {
                home = &t;
                break;
            }
        if (!home) {
            h.terraces.push_back(around);
            continue;
        }
        for (int i = 0; i < 2; ++i) home->low[i] = std::min(home->low[i], around.low[i]), home->high[i] = std::max(home->high[i], around.high[i]);
    }
    Floor& g = h.ground;
    for (size_t t = 0; t < h.terraces.size(); ++t) {
        const Floor& top = h.terraces[t];
        const bool climbedOnto = std::any_of(walks.begin(), walks.end(), [&](const std::array<float, 3>& w) {
            return top.Holds(w[0], w[2]) && std::fabs(top.height - (w[1] + kClimbRise)) <= Hall::kReach;
        });
        const bool putOn = std::any_of(places.begin(), places.end(), [&](const std::array<float, 3>& p) {
            return top.Holds(p[0], p[2]) && p[1] > top.height + Hall::kStep && p[1] <= top.height + Hall::kReach;
        });
        if (climbedOnto && putOn) continue;
        if (std::any_of(RamplessFloors().begin(), RamplessFloors().end(), [&](const RamplessFloor& r) {
                return r.space == h.space && std::fabs(top.height - r.at[1]) < 0.05f && top.Holds(r.at[0], r.at[2]);
            }))
            continue;
        const float run = (top.height - g.height) / Hall::kSlope, halfWidth = Hall::kRampHalfWidth;
        // The ramp on each of the four sides: -x, +x, -z, +z.
        Hall::Ramp best;
        int bestScore = -1;
        for (int side = 0; side < 4; ++side) {
            const int i = side / 2;  // across x or z
            const float mid = (top.low[1 - i] + top.high[1 - i]) / 2;
            const Hall::Ramp ramp = RampTo(t, side, side % 2 == 0 ? top.low[i] : top.high[i], run, mid - halfWidth,
                                           mid + halfWidth, g.height, top.height);
            const Floor& f = ramp.extent;
            int score = 0;
            if (f.low[0] < g.low[0] + Hall::kYardMargin || f.high[0] > g.high[0] - Hall::kYardMargin ||
                f.low[1] < g.low[1] + Hall::kYardMargin || f.high[1] > g.high[1] - Hall::kYardMargin)
                score += 1000;
            for (size_t o = 0; o < h.terraces.size(); ++o) score += o != t && Overlap(f, h.terraces[o]) ? 10 : 0;
            for (const auto& p : places) score += f.Holds(p[0], p[2]) ? 100 : 0;
            if (bestScore < 0 || score < bestScore) best = ramp, bestScore = score;
        }
        // The ground holds the ramp's foot and room to walk onto it.
        for (int i = 0; i < 2; ++i)
            g.low[i] = std::min(g.low[i], best.extent.low[i] - Hall::kYardMargin),
            g.high[i] = std::max(g.high[i], best.extent.high[i] + Hall::kYardMargin);
        h.ramps.push_back(best);
    }
}

// The highest terrace of a hall that holds a place across and lies no higher than a step above
// it, and no lower than `below` under it; -1 when none does.
int TerraceAt(const Hall& h, const std::array<float, 3>& p, float below) {
    int best = -1;
    for (size_t t = 0; t < h.terraces.size(); ++t) {
        const Floor& f = h.terraces[t];
        if (f.Holds(p[0], p[2]) && f.height <= p[1] + Hall::kStep && f.height >= p[1] - below &&
            (best < 0 || f.height > h.terraces[best].height))
            best = int(t);
    }
    return best;
}

// Where one of the story's walks leads from a terrace through a doorway up onto a higher one
// that overlaps it (a companion's walk in through the church door: the kit lays the floor
// inside more than a step above the floor before it), a ramp climbs from the doorway along the
// walk's main axis into the higher one; without it a figure walking that way goes on under the
// higher floor, or, where the higher one lies less than a step above (the restaurant's kitchen
// a unit above its main room), is stopped at its edge. The doorway is a solid stand-in (the
// closed door) that stands across the walk's way on both terraces (below a step, any area
// standing there); the ramp runs across its middle, as wide as the doorway. Its foot lies
// at the higher terrace's edge on the lower one, so that the floor before the door stays flat
// (the story's walks before it keep their ground), and the higher terrace is left open above
// the ramp: it becomes the floors beside the ramp and beyond its head.
void LayRampsBetweenTerraces(Hall& h, const std::vector<Shape>& colliders, const std::vector<std::array<float, 3>>& walks) {
    constexpr float kSteepest = 0.5f, kNear = 80;  // the steepest rise a figure still walks up; how far apart the walk's points lie
    constexpr float kFlush = 0.05f;  // floors this near in height meet without an edge
    for (size_t a = 0; a < walks.size(); ++a)
        for (size_t b = 0; b < walks.size(); ++b) {
            const auto &from = walks[a], &to = walks[b];
            // The walk's start may lie above the lower terrace: the story's floor there is the
            // higher one's, which the kit's terraces below the areas there leave lower.
            const int lower = TerraceAt(h, from, Hall::kWallHeight), higher = TerraceAt(h, to, Hall::kStep);
            if (lower < 0 || higher < 0 || lower == higher) continue;
            const Floor L = h.terraces[lower], H = h.terraces[higher];
            if (H.height - L.height <= kFlush || H.Holds(from[0], from[2]) || !Overlap(L, H)) continue;
            const float dx = to[0] - from[0], dz = to[2] - from[2];
            if (std::hypot(dx, dz) > kNear) continue;
            const int i = std::fabs(dx) >= std::fabs(dz) ? 0 : 1;  // along x or z
            const bool up = (i == 0 ? dx : dz) > 0;                 // towards the axis's high end
            float across = 0, halfWidth = Hall::kRampHalfWidth;
            bool door = false;
            // Below a step only a walk straight through the doorway (along one axis, within a
            // ramp's width) has its edge in its way.
            const bool withinStep = H.height - L.height <= Hall::kStep;
            if (withinStep && std::fabs(i == 0 ? dz : dx) > Hall::kRampHalfWidth) continue;
            for (const Shape& c : colliders) {
                if (!c.silent && !withinStep) continue;
                const float along = c.centre[i == 0 ? 0 : 2], at = c.centre[i == 0 ? 2 : 0];
                const float half = c.half[i == 0 ? 2 : 0];
                const float t = (along - (i == 0 ? from[0] : from[2])) / (i == 0 ? dx : dz);
                const float crossing = (i == 0 ? from[2] : from[0]) + t * (i == 0 ? dz : dx);
                if (t > 0 && t < 1 && std::fabs(crossing - at) <= half && L.Holds(c.centre[0], c.centre[2]) &&
                    H.Holds(c.centre[0], c.centre[2]))
                    across = at, halfWidth = std::max(halfWidth, half), door = true;
            }
            if (!door) continue;
            // A walk from the same floor on into the higher one goes up the ramp laid already.
            const float lo = std::min(from[i == 0 ? 0 : 2], to[i == 0 ? 0 : 2]), hi = std::max(from[i == 0 ? 0 : 2], to[i == 0 ? 0 : 2]);
            if (std::any_of(h.ramps.begin(), h.ramps.end(), [&](const Hall::Ramp& r) {
                    return r.foot == L.height && r.head == H.height && r.extent.low[1 - i] <= across &&
                           across <= r.extent.high[1 - i] && r.extent.low[i] >= lo && r.extent.high[i] <= hi;
                }))
                continue;
            // The ramp's foot at the higher terrace's edge facing the walk's start, on the lower
            // one; its head inside, with the higher terrace's floor going on beyond it.
            const float edge = up ? H.low[i] : H.high[i], length = H.high[i] - H.low[i];
            const float rise = H.height - L.height, run = std::min(rise / Hall::kSlope, length - Hall::kPlatformHalf);
            const float low = across - halfWidth, high = across + halfWidth;
            if (!door || run <= 0 || rise / run > kSteepest || edge < L.low[i] || edge > L.high[i] || low < H.low[1 - i] ||
                high > H.high[1 - i])
                continue;
            h.ramps.push_back(RampTo(size_t(higher), up ? 2 * i : 2 * i + 1, up ? edge + run : edge - run, run, low, high,
                                     L.height, H.height));
            // The higher terrace: the floors on either side of the ramp, and beyond its head.
            Floor side0 = H, side1 = H, beyond = H;
            side0.high[1 - i] = low, side1.low[1 - i] = high;
            beyond.low[1 - i] = low, beyond.high[1 - i] = high;
            if (up) beyond.low[i] = edge + run;
            else beyond.high[i] = edge - run;
            h.terraces[size_t(higher)] = beyond;
            for (const Floor& f : {side0, side1})
                if (f.high[1 - i] - f.low[1 - i] > 0.01f) h.terraces.push_back(f);
        }
}

// A wall box from its extent's low to high corner.
Shape WallBox(float x0, float x1, float y0, float y1, float z0, float z1) {
    Shape s;
    s.centre[0] = (x0 + x1) / 2, s.centre[1] = (y0 + y1) / 2, s.centre[2] = (z0 + z1) / 2;
    s.half[0] = (x1 - x0) / 2, s.half[1] = (y1 - y0) / 2, s.half[2] = (z1 - z0) / 2;
    return s;
}

// Grows a floor to lie under every collider within a standing player's reach of its height,
// with the yard's margin around each.
void GrowUnder(Floor& f, const std::vector<Shape>& colliders) {
    for (const Shape& c : colliders) {
        if (c.centre[1] + c.half[1] + 1 < f.height || c.centre[1] - c.half[1] > f.height + Hall::kReach) continue;
        f.low[0] = std::min(f.low[0], c.centre[0] - c.half[0] - Hall::kYardMargin);
        f.high[0] = std::max(f.high[0], c.centre[0] + c.half[0] + Hall::kYardMargin);
        f.low[1] = std::min(f.low[1], c.centre[2] - c.half[2] - Hall::kYardMargin);
        f.high[1] = std::max(f.high[1], c.centre[2] + c.half[2] + Hall::kYardMargin);
    }
}

// The storeys above and below the ground storey that have areas within reach of their floor:
// a floor under those areas, walled around, and the stair shaft beyond the east walls (the
// start's storey's ground reaches as far east as the others'). From the shaft's landing at the
// ground's south end the inner ramp climbs north to the upper storey's landing and the outer
// one goes down north to the lower storey's; a wall runs between them, the upper landing has a
// rail over the lower one, and the inner band under the upper ramp is closed off at the lower
// landing.
void LayOtherStoreys(Hall& h, const std::vector<Shape>& colliders) {
    Floor& g = h.ground;
    std::vector<Floor> storeys;
    for (float dy : {Hall::kStoreyHeight, -Hall::kStoreyHeight}) {
        Floor s;
        s.height = g.height + dy;
        s.low[0] = s.low[1] = 1e30f;
        s.high[0] = s.high[1] = -1e30f;
        GrowUnder(s, colliders);
        if (s.low[0] <= s.high[0]) storeys.push_back(s);
    }
    if (storeys.empty()) return;
    const float t = Hall::kSlab, w = 2 * Hall::kStairHalfWidth, run = Hall::kStoreyHeight / Hall::kSlope;
    float east = g.high[0];
    for (const Floor& s : storeys) east = std::max(east, s.high[0]);
    g.high[0] = east;
    // The landings: on the ground by its south wall, and on the others a ramp's run north of it.
    const float footHigh = g.high[1] - Hall::kYardMargin, footLow = footHigh - w;
    const float headHigh = footLow - run, headLow = headHigh - w;
    h.opening[0] = footLow, h.opening[1] = footHigh;
    const float inner = east + 2 * t, divider = inner + w, outer = divider + 2 * t, shaftEnd = outer + w;
    float bottom = g.height, top = g.height;
    for (Floor& s : storeys) {
        s.high[0] = east;
        s.low[1] = std::min(s.low[1], headLow - Hall::kYardMargin);
        s.high[1] = std::max(s.high[1], headHigh + Hall::kYardMargin);
        const bool up = s.height > g.height;
        bottom = std::min(bottom, s.height), top = std::max(top, s.height);
        const size_t terrace = h.terraces.size();
        h.terraces.push_back(s);
        // The storey's walls, its east wall open onto its landing.
        const float y0 = s.height, y1 = s.height + Hall::kWallHeight;
        h.walls.push_back(WallBox(s.low[0] - 2 * t, s.low[0], y0, y1, s.low[1] - 2 * t, s.high[1] + 2 * t));
        h.walls.push_back(WallBox(s.high[0], s.high[0] + 2 * t, y0, y1, s.low[1] - 2 * t, headLow));
        h.walls.push_back(WallBox(s.high[0], s.high[0] + 2 * t, y0, y1, headHigh, s.high[1] + 2 * t));
        h.walls.push_back(WallBox(s.low[0], s.high[0], y0, y1, s.low[1] - 2 * t, s.low[1]));
        h.walls.push_back(WallBox(s.low[0], s.high[0], y0, y1, s.high[1], s.high[1] + 2 * t));
        // Its landing, and the ramp to it.
        Floor landing;
        landing.height = s.height;
        landing.low[0] = east, landing.high[0] = up ? divider : shaftEnd;
        landing.low[1] = headLow, landing.high[1] = headHigh;
        h.platforms.push_back(landing);
        // Up towards -z onto the upper landing, or up towards +z from the lower one.
        h.ramps.push_back(RampTo(terrace, up ? 3 : 2, up ? headHigh : footLow, footLow - headHigh, up ? inner : outer,
                                 up ? divider : shaftEnd, std::min(s.height, g.height), std::max(s.height, g.height)));
        if (up) {
            // The rail on the upper landing's outer side.
            h.walls.push_back(WallBox(divider, outer, s.height, s.height + Hall::kWallHeight, headLow, headHigh));
        } else {
            // Under the upper ramp, north of the lower landing.
            h.walls.push_back(WallBox(inner, divider, s.height, s.height + Hall::kWallHeight, headHigh, headHigh + 2 * t));
        }
    }
    Floor landing;
    landing.height = g.height;
    landing.low[0] = east, landing.high[0] = shaftEnd;
    landing.low[1] = footLow, landing.high[1] = footHigh;
    h.platforms.push_back(landing);
    // The shaft: the wall between the ramps, its outer wall and its two ends.
    const float y0 = bottom, y1 = top + Hall::kWallHeight;
    h.walls.push_back(WallBox(divider, outer, y0, y1, headHigh, footLow));
    h.walls.push_back(WallBox(shaftEnd, shaftEnd + 2 * t, y0, y1, headLow - 2 * t, footHigh + 2 * t));
    h.walls.push_back(WallBox(inner, shaftEnd, y0, y1, footHigh, footHigh + 2 * t));
    h.walls.push_back(WallBox(inner, shaftEnd, y0, y1, headLow - 2 * t, headLow));
}

// The storey of a space whose start lies among its colliders across but above the lowest of
// them: a ground at the start's height under the colliders a player standing on it touches,
// with a margin, and under the hall's first room; its far end down the hall is a room's end,
// so that each room of the hall lies wholly on it or wholly off it.
void LayStorey(Hall& h, const std::vector<Shape>& colliders) {
    Floor g;
    g.height = h.start[1];
    const float first = h.start[2] + Hall::kStartMargin;
    g.low[0] = h.start[0] - Hall::kHalfWidth, g.high[0] = h.start[0] + Hall::kHalfWidth;
    g.low[1] = first - Hall::kRoomLength, g.high[1] = h.BackEnd();
    GrowUnder(g, colliders);
    const float rooms = std::ceil((first - g.low[1]) / Hall::kRoomLength);
    if (rooms <= float(h.rooms.size())) g.low[1] = first - Hall::kRoomLength * rooms;
    h.yard = h.storey = true;
    h.ground = g;
    LayOtherStoreys(h, colliders);
}

// How low a space's colliders may lie and still be in the story's way: those far below the
// middle of the rest are not.
float LowestInTheWay(const std::vector<Shape>& colliders) {
    constexpr float kOutOfTheWay = 150;
    std::vector<float> bottoms;
    for (const Shape& c : colliders) bottoms.push_back(c.centre[1] - c.half[1]);
    std::sort(bottoms.begin(), bottoms.end());
    return bottoms.empty() ? 0 : bottoms[bottoms.size() / 2] - kOutOfTheWay;
}

// The extent across of the colliders in the story's way; empty (low above high) when none.
Floor CollidersExtent(const std::vector<Shape>& colliders) {
    const float lowest = LowestInTheWay(colliders);
    Floor f;
    f.low[0] = f.low[1] = 1e30f;
    f.high[0] = f.high[1] = -1e30f;
    for (const Shape& c : colliders) {
        if (c.centre[1] - c.half[1] < lowest) continue;
        f.low[0] = std::min(f.low[0], c.centre[0] - c.half[0]), f.high[0] = std::max(f.high[0], c.centre[0] + c.half[0]);
        f.low[1] = std::min(f.low[1], c.centre[2] - c.half[2]), f.high[1] = std::max(f.high[1], c.centre[2] + c.half[2]);
    }
    return f;
}

// The yard of a space: where its colliders and the places the rules put the player at are
// (those far below the rest, out of the story's way, are left out).
void LayYard(Hall& h, const std::vector<Shape>& colliders, std::vector<std::array<float, 3>> places,
             const std::vector<std::array<float, 3>>& chapterPlaces, const std::vector<std::array<float, 3>>& walks) {
    if (colliders.empty()) return;
    const float lowest = LowestInTheWay(colliders);
    Floor f;
    f.height = 1e30f;
    f.low[0] = f.low[1] = 1e30f;
    f.high[0] = f.high[1] = -1e30f;
    auto take = [&](float x, float z, float hx, float hz) {
        f.low[0] = std::min(f.low[0], x - hx), f.high[0] = std::max(f.high[0], x + hx);
        f.low[1] = std::min(f.low[1], z - hz), f.high[1] = std::max(f.high[1], z + hz);
    };
    // The story's floors lie about halfway up the areas standing on them (a person's reach is
    // less than their height): the ground lies at the lowest collider's middle, where a player
    // standing on it touches every collider whose bottom is within his reach; those standing
    // higher get terraces.
    float bottom = 1e30f;
    for (const Shape& c : colliders) {
        if (c.centre[1] - c.half[1] < lowest) continue;
        take(c.centre[0], c.centre[2], c.half[0], c.half[2]);
        bottom = std::min(bottom, c.centre[1] - c.half[1]);
        f.height = std::min(f.height, c.centre[1]);
    }
    // The chapters' places given to this space are its too.
    for (const auto& p : chapterPlaces) places.push_back(p);
    // A place below every collider is where the story parks a hidden character.
    constexpr float kParked = 10;
    // The story's floor is where its sequences walk the player, whichever space's: one that
    // walks him among these colliders below their middles (the sound stage's floor lies at the
    // bottom of its areas) has the ground there, so that he walks on it and not under it.
    for (const auto& w : walks)
        if (f.Holds(w[0], w[2]) && w[1] < f.height && w[1] >= bottom - kParked) f.height = w[1];
    std::erase_if(places, [&](const std::array<float, 3>& p) { return p[1] < lowest || p[1] < bottom - kParked; });
    for (const auto& p : places) {
        take(p[0], p[2], 0, 0);
        f.height = std::min(f.height, p[1]);
    }
    // A space whose start lies among its colliders walks from there: its hall is its world. Among
    // them is near them in the story's own measure (the manor's hall above the rooms its colliders
    // mark, a storey or two lower), not the size of the kit's yard.
    Floor around = f;
    for (int i = 0; i < 2; ++i) around.low[i] -= Hall::kStartNear, around.high[i] += Hall::kStartNear;
    const bool near = around.Holds(h.start[0], h.start[2]) && std::fabs(h.start[1] - f.height) < Hall::kStartNearHeight;
    // One whose code puts him among them on a storey above their lowest walks on that storey.
    if (near && h.placed && h.start[1] > f.height) {
        LayStorey(h, colliders);
        return;
    }
    if (near) return;
    for (int i = 0; i < 2; ++i) f.low[i] -= Hall::kYardMargin, f.high[i] += Hall::kYardMargin;
    h.yard = true;
    h.ground = f;
    // The higher places, highest first: one platform for the places near each other.
    std::sort(places.begin(), places.end(), [](const auto& a, const auto& b) { return a[1] > b[1]; });
    for (const auto& p : places) {
        if (p[1] <= f.height + Hall::kStep) continue;
        bool near = false;
        for (const Floor& q : h.platforms)
            near = near || (std::fabs(q.low[0] + Hall::kPlatformHalf - p[0]) < 2 * Hall::kPlatformHalf &&
                            std::fabs(q.low[1] + Hall::kPlatformHalf - p[2]) < 2 * Hall::kPlatformHalf);
        if (near) continue;
        Floor q;
        q.height = p[1];
        q.low[0] = p[0] - Hall::kPlatformHalf, q.high[0] = p[0] + Hall::kPlatformHalf;
        q.low[1] = p[2] - Hall::kPlatformHalf, q.high[1] = p[2] + Hall::kPlatformHalf;
        h.platforms.push_back(q);
    }
    LayTerraces(h, colliders, places, lowest, walks);
    LayRampsBetweenTerraces(h, colliders, walks);
}

// A climb (Climbs()) in its yard: the ramp from the floor under its foot, the landing and the
// bridge onto the terrace at its top's height, in place of that terrace's ramp from the ground,
// and the rails. Nothing when the yard has no such floor or terrace.
void LayClimb(Hall& h, const Climb& c) {
    const Floor* under = h.FloorUnder(c.x, c.foot[0], c.foot[1]);
    if (!h.yard || !under) return;
    const Floor from = *under;
    size_t t = h.terraces.size();
    for (size_t i = 0; i < h.terraces.size(); ++i)
        if (std::fabs(h.terraces[i].height - c.top) < 0.05f) t = i;
    if (t == h.terraces.size()) return;
    const Floor top = h.terraces[t];
    const float hw = kClimbHalfWidth, rail = 2 * Hall::kSlab, start = from.high[1];
    const float head = start + (c.top - from.height) / kClimbSlope, end = head + kClimbLanding;
    // The bridge beside the ramp, on its east side, and its rail against the ramp inside it.
    const float west = c.x + hw, east = c.x + 3 * hw;
    if (west < top.low[0] || east > top.high[0] || head <= top.high[1]) return;
    h.ramps.erase(std::remove_if(h.ramps.begin(), h.ramps.end(), [&](const Hall::Ramp& r) { return r.terrace == t; }), h.ramps.end());
    h.ramps.push_back(RampTo(t, 2, head, head - start, c.x - hw, c.x + hw, from.height, c.top));
    Floor landing, bridge;
    landing.height = bridge.height = c.top;
    landing.low[0] = c.x - hw, landing.high[0] = east, landing.low[1] = head, landing.high[1] = end;
    bridge.low[0] = west, bridge.high[0] = east, bridge.low[1] = top.high[1], bridge.high[1] = head;
    h.terraces.push_back(landing);
    h.terraces.push_back(bridge);
    const float y0 = c.top, y1 = c.top + Hall::kWallHeight;
    // Round the landing but where the ramp and the bridge meet it.
    h.walls.push_back(WallBox(c.x - hw - rail, east + rail, y0, y1, end, end + rail));
    h.walls.push_back(WallBox(c.x - hw - rail, c.x - hw, y0, y1, head, end));
    h.walls.push_back(WallBox(east, east + rail, y0, y1, top.high[1], end));
    // The bridge's west rail, inside it, clear of the ramp below.
    h.walls.push_back(WallBox(west, west + rail, y0, y1, top.high[1], head));
    // Round the terrace but where the bridge meets it.
    h.walls.push_back(WallBox(top.low[0] - rail, top.high[0] + rail, y0, y1, top.low[1] - rail, top.low[1]));
    h.walls.push_back(WallBox(top.low[0] - rail, top.low[0], y0, y1, top.low[1], top.high[1] + rail));
    h.walls.push_back(WallBox(top.high[0], top.high[0] + rail, y0, y1, top.low[1], top.high[1] + rail));
    h.walls.push_back(WallBox(top.low[0], west, y0, y1, top.high[1], top.high[1] + rail));
    h.walls.push_back(WallBox(east + rail, top.high[0], y0, y1, top.high[1], top.high[1] + rail));
}

// A ramp laid along a named lane (RampLanes()): the ramp from the ground onto the terrace that
// holds the point moves across its side to the lane, whose middle lies on that side. Nothing when
// the yard has no such terrace or ramp, or the lane's middle lies off the side.
void LayRampLane(Hall& h, const RampLane& l) {
    if (!h.yard) return;
    for (Hall::Ramp& r : h.ramps) {
        if (r.terrace >= h.terraces.size() || std::fabs(r.foot - h.ground.height) > 0.05f) continue;
        const Floor& t = h.terraces[r.terrace];
        if (std::fabs(t.height - l.at[1]) > 0.05f || !t.Holds(l.at[0], l.at[2])) continue;
        const int c = r.side / 2 == 0 ? 1 : 0;  // the axis across the ramp (z for one along x)
        const float half = (r.extent.high[c] - r.extent.low[c]) / 2;
        if (l.across < t.low[c] || l.across > t.high[c]) return;
        r.extent.low[c] = l.across - half, r.extent.high[c] = l.across + half;
        return;
    }
}

// A walled ramp (WalledRamps()) in its yard: the walls along its sides, the pocket before its
// foot and the channel beside it. Nothing when the yard has no such terrace or ramp.
void LayWalledRamp(Hall& h, const WalledRamp& w) {
    if (!h.yard) return;
    const Hall::Ramp* ramp = nullptr;
    for (const Hall::Ramp& r : h.ramps)
        if (r.terrace < h.terraces.size() && (r.side == 2 || r.side == 3) && std::fabs(r.foot - h.ground.height) < 0.05f) {
            const Floor& t = h.terraces[r.terrace];
            if (std::fabs(t.height - w.at[1]) < 0.05f && t.Holds(w.at[0], w.at[2])) ramp = &r;
        }
    if (!ramp) return;
    const Floor e = ramp->extent;
    const float d = ramp->side == 2 ? 1.0f : -1.0f;  // the way up along z
    const float foot = d > 0 ? e.low[1] : e.high[1], head = d > 0 ? e.high[1] : e.low[1];
    const float y0 = h.ground.height, y1 = ramp->head + Hall::kWallHeight, low = y0 + kStopHeight;
    const float railEnd = head - d * kRailShort, pocket = foot - d * kPocket;
    const auto wall = [&](float x0, float x1, float top, float z0, float z1) {
        h.walls.push_back(WallBox(x0, x1, y0, top, std::min(z0, z1), std::max(z0, z1)));
    };
    const float nearX = e.low[0] - kRail, channelX = nearX - kChannel - kRail;
    wall(nearX, e.low[0], y1, foot, railEnd);
    wall(e.high[0], e.high[0] + kRail, y1, pocket, head + d * w.farOn);
    // Across under the ramp where its side walls end, up to just below it.
    wall(nearX, e.high[0] + kRail, ramp->head - kRailShort * Hall::kSlope - 3 * Hall::kSlab, railEnd - d * kRail, railEnd);
    wall(channelX, e.high[0] + kRail, low, pocket - d * kRail, pocket);
    wall(channelX, channelX + kRail, low, pocket, w.channelEnd);
}

// The ramps from the yards' grounds down onto the lower yards they lie in (Hall::groundRamps):
// on the side, of those whose ramp lies on the lower ground within its walls' margin, that faces
// the lower yard's middle most.
void LayGroundRamps(std::map<std::string, Hall>& halls) {
    for (auto& [space, h] : halls) {
        if (!h.yard || h.storey) continue;
        const Floor& g = h.ground;
        for (const auto& [other, o] : halls) {
            const Floor& low = o.ground;
            const float rise = g.height - low.height;
            if (&o == &h || !o.yard || o.storey || rise <= Hall::kStep || rise >= Hall::kWallHeight || !Overlap(g, low)) continue;
            const float run = rise / Hall::kSlope;
            const float toward[2] = {(low.low[0] + low.high[0] - g.low[0] - g.high[0]) / 2,
                                     (low.low[1] + low.high[1] - g.low[1] - g.high[1]) / 2};
            Hall::Ramp best;
            float bestFacing = -1e30f;
            for (int side = 0; side < 4; ++side) {
                const int i = side / 2;
                const Hall::Ramp r = RampTo(0, side, side % 2 == 0 ? g.low[i] : g.high[i], run, g.low[1 - i], g.high[1 - i],
                                            low.height, g.height);
                bool within = true;
                for (int k = 0; k < 2; ++k)
                    within = within && r.extent.low[k] >= low.low[k] + Hall::kYardMargin && r.extent.high[k] <= low.high[k] - Hall::kYardMargin;
                const float facing = side % 2 == 0 ? -toward[i] : toward[i];
                if (!within || facing <= bestFacing) continue;
                best = r, bestFacing = facing;
            }
            if (bestFacing > -1e30f) h.groundRamps.push_back(best);
        }
    }
}

// A terrace of one yard that lies over another yard's ground, no more than a step above it
// (the town's line back to the sets, laid on the sets' ground beside their exit to the town),
// would stand in the other yard as an edge its figure cannot walk over: it is lowered onto that
// ground, the two floors flush, and its ramp from its own ground ends at that height. Only a
// terrace whose one ramp climbs from its own ground is lowered (not one a ramp joins to another).
void LowerTerracesOntoGrounds(std::map<std::string, Hall>& halls) {
    for (auto& entry : halls) {
        Hall& h = entry.second;
        if (!h.yard || h.storey) continue;
        for (size_t t = 0; t < h.terraces.size(); ++t) {
            Floor& top = h.terraces[t];
            const auto own = [&](const Hall::Ramp& r) { return r.terrace == t; };
            const bool plain = std::any_of(h.ramps.begin(), h.ramps.end(), own) &&
                               std::all_of(h.ramps.begin(), h.ramps.end(), [&](const Hall::Ramp& r) { return !own(r) || r.foot == h.ground.height; });
            if (!plain) continue;
            for (const auto& [other, o] : halls) {
                if (&o == &h || !o.yard || o.storey) continue;
                const float above = top.height - o.ground.height;
                const bool over = o.ground.Holds(top.low[0], top.low[1]) && o.ground.Holds(top.high[0], top.high[1]);
                if (!over || above <= 0 || above > Hall::kStep) continue;
                top.height = o.ground.height;
                for (Hall::Ramp& r : h.ramps)
                    if (r.terrace == t) r.head = top.height;
                break;
            }
        }
    }
}

// Whether the floor lies within a step of the room's floor's height and meets its extent.
bool MeetsRoom(const Floor& f, const Floor& room) {
    return std::fabs(f.height - room.height) < Hall::kStep && f.low[0] < room.high[0] && room.low[0] < f.high[0] &&
           f.low[1] < room.high[1] && room.low[1] < f.high[1];
}

// Takes [low, high] out of a list of intervals.
void Subtract(std::vector<std::pair<float, float>>& spans, float low, float high) {
    std::vector<std::pair<float, float>> left;
    for (const auto& [a, b] : spans) {
        if (low > a) left.push_back({a, std::min(b, low)});
        if (high < b) left.push_back({std::max(a, high), b});
    }
    std::erase_if(left, [](const std::pair<float, float>& s) { return s.second - s.first <= 0.01f; });
    spans = left;
}

// A raised floor (RaisedFloors()) in its yard, as a terrace, with its ramp from the highest floor
// below its ramp's side more than a step lower. Nothing when the yard has none there.
void LayRaisedFloor(Hall& h, const RaisedFloor& r) {
    if (!h.yard) return;
    const Floor& e = r.extent;
    const int i = r.rampSide / 2;
    const bool lowSide = r.rampSide % 2 == 0;
    const float edge = lowSide ? e.low[i] : e.high[i], out = lowSide ? -1.0f : 1.0f;
    float beside[2];
    beside[i] = edge + out, beside[1 - i] = r.rampAt;
    const Floor* under = h.FloorUnder(beside[0], e.height - 2 * Hall::kStep - 0.01f, beside[1]);
    if (!under) return;
    const float below = under->height, run = (e.height - below) / Hall::kSlope;
    h.terraces.push_back(e);
    const Hall::Ramp ramp = RampTo(h.terraces.size() - 1, r.rampSide, edge, run, r.rampAt - Hall::kRampHalfWidth,
                                   r.rampAt + Hall::kRampHalfWidth, below, e.height);
    h.ramps.push_back(ramp);
    // Its sides, from the floor below up to its own: a figure on the floor below walks into them
    // (he would walk on under a slab this high) but where the ramp comes up.
    const float t = Hall::kSlab, y0 = below, y1 = e.height;
    for (int side = 0; side < 4; ++side) {
        const int a = side / 2;  // the side's axis: its place along it is fixed
        const float at = side % 2 == 0 ? e.low[a] - 2 * t : e.high[a];
        std::vector<std::pair<float, float>> spans = {{e.low[1 - a] - 2 * t, e.high[1 - a] + 2 * t}};
        if (side == r.rampSide) Subtract(spans, ramp.extent.low[1 - a], ramp.extent.high[1 - a]);
        for (const auto& [from, to] : spans) {
            const float x0 = a == 0 ? at : from, x1 = a == 0 ? at + 2 * t : to;
            const float z0 = a == 0 ? from : at, z1 = a == 0 ? to : at + 2 * t;
            h.walls.push_back(WallBox(x0, x1, y0, y1, z0, z1));
        }
    }
}

// A street of the hall's space through the other spaces' yards (see Hall::streetFloors).
void LayStreet(Hall& h, const std::vector<std::array<float, 2>>& line, const std::map<std::string, Hall>& halls, int number) {
    // Each gap and wall laid here is marked with the street's number (Hall::gapStreet).
    struct Mark {
        Hall& h;
        int number;
        ~Mark() {
            h.gapStreet.resize(h.gaps.size(), number);
            h.wallStreet.resize(h.streetWalls.size(), number);
        }
    } mark{h, number};
    // The floors a player may stand on: the other spaces' yards' and this space's raised ones.
    std::vector<const Floor*> floors;
    for (const auto& [space, o] : halls) {
        if (!o.yard) continue;
        if (&o != &h) floors.push_back(&o.ground);
        for (const Floor& f : o.platforms) floors.push_back(&f);
        for (const Floor& f : o.terraces) floors.push_back(&f);
    }
    auto highestUnder = [&](float x, float z, float below) {
        const Floor* best = nullptr;
        for (const Floor* f : floors)
            if (f->Holds(x, z) && f->height <= below && (!best || f->height > best->height)) best = f;
        return best;
    };
    const Floor* first = highestUnder(line[0][0], line[0][1], 1e30f);
    // A street on its space's own ground, where no raised floor lies (the diver's way under water
    // at the shore), keeps to that ground: it climbs onto nothing above it.
    const bool ownGround = !first && h.yard && h.ground.Holds(line[0][0], line[0][1]);
    if (ownGround) first = &h.ground;
    if (!first) return;
    const float height = first->height, hw = Hall::kStreetHalfWidth, t = Hall::kSlab;
    // The yards at about its height: the street ends at their edges, where their own floors and
    // walls take over.
    std::vector<const Floor*> yards;
    for (const auto& [space, o] : halls)
        if (&o != &h && o.yard && std::fabs(o.ground.height - height) < Hall::kWallHeight) yards.push_back(&o.ground);
    // Each leg's extent across: from a half width before its first point to a half width past
    // its last, so that the legs overlap at the bends.
    struct Leg {
        int along;  // 0 along x, 1 along z
        Floor extent;
    };
    std::vector<Leg> legs;
    for (size_t i = 1; i < line.size(); ++i) {
        Leg leg;
        leg.along = line[i][1] == line[i - 1][1] ? 0 : 1;
        const int a = leg.along, c = 1 - a;
        leg.extent.height = height;
        leg.extent.low[a] = std::min(line[i][a], line[i - 1][a]) - hw, leg.extent.high[a] = std::max(line[i][a], line[i - 1][a]) + hw;
        leg.extent.low[c] = line[i][c] - hw, leg.extent.high[c] = line[i][c] + hw;
        legs.push_back(leg);
        h.gaps.push_back(leg.extent);
    }
    // A stretch along one axis at a given place across, outside the yards (and, for a wall,
    // outside the other legs).
    auto outside = [&](int along, float across, float low, float high, const Leg* wallOf, bool throughYards = false) {
        std::vector<std::pair<float, float>> spans = {{low, high}};
        for (const Floor* y : yards)
            if (!throughYards && across >= y->low[1 - along] && across <= y->high[1 - along])
                Subtract(spans, y->low[along], y->high[along]);
        if (wallOf)
            for (const Leg& o : legs)
                if (&o != wallOf && across > o.extent.low[1 - along] + 0.01f && across < o.extent.high[1 - along] - 0.01f)
                    Subtract(spans, o.extent.low[along], o.extent.high[along]);
        return spans;
    };
    auto box = [](int along, float across0, float across1, float low, float high, float y0, float y1) {
        Shape s;
        const float lo[2] = {along == 0 ? low : across0, along == 0 ? across0 : low};
        const float hi[2] = {along == 0 ? high : across1, along == 0 ? across1 : high};
        s.centre[0] = (lo[0] + hi[0]) / 2, s.centre[1] = (y0 + y1) / 2, s.centre[2] = (lo[1] + hi[1]) / 2;
        s.half[0] = (hi[0] - lo[0]) / 2, s.half[1] = (y1 - y0) / 2, s.half[2] = (hi[1] - lo[1]) / 2;
        return s;
    };
    // The climb: the last point stands on a floor higher than a step above the street; the ramp
    // runs up the last leg onto the first floor of about that height that the leg comes to. The
    // last leg is walled on to its end then, through the yard it climbs in, so that a player
    // keeps to the ramp and comes out of the street in front of what its end leads to.
    const std::array<float, 2>& end = line.back();
    const Floor* top = ownGround ? nullptr : highestUnder(end[0], end[1], height + Hall::kStreetClimb);
    bool climbs = false;
    float lowest = height, highest = height;  // the last leg's floors
    if (top && top->height > height + Hall::kStep) {
        const Leg& last = legs.back();
        const int a = last.along, c = 1 - a;
        const float way = end[a] > line[line.size() - 2][a] ? 1.0f : -1.0f, mid = end[c];
        float entry = line[line.size() - 2][a], head = 0;
        for (const Floor* f : floors) {
            if (std::fabs(f->height - top->height) > Hall::kStep || mid < f->low[c] || mid > f->high[c]) continue;
            const float near = way > 0 ? f->low[a] : f->high[a];
            // It lies on the leg's way, and nearer to its start than the one found so far.
            if ((near - line[line.size() - 2][a]) * way < 0 || (near - end[a]) * way > 0) continue;
            if (!climbs || (near - entry) * way < 0) entry = near, head = f->height, climbs = true;
        }
        if (climbs) {
            const float beforeX = a == 0 ? entry - way : mid, beforeZ = a == 1 ? entry - way : mid;
            // The ramp sets off from the floor before it: another yard's that carries the street
            // there, or the street's own where the floors under it lie lower (a street laid
            // above its space's ground, over the water at the harbour).
            const Floor* foot = highestUnder(beforeX, beforeZ, head - Hall::kStep);
            const float footHeight = foot && foot->height >= height - Hall::kStep ? foot->height : height;
            const float run = (head - footHeight) / Hall::kSlope;
            h.streetRamps.push_back(RampTo(0, 2 * a + (way > 0 ? 0 : 1), entry, run, mid - hw, mid + hw, footHeight, head));
            lowest = std::min(lowest, footHeight), highest = std::max(highest, std::max(head, top->height));
            // The last leg passes at the height of its head too: walls at that height (of a
            // yard, of another street) are open where it comes up to them. Climbing onto another
            // space's ground, the street comes into that yard as into one at its own height: its
            // floor and walls take over there.
            Floor gap = last.extent;
            gap.height = head;
            h.gaps.push_back(gap);
            for (const auto& [space, o] : halls)
                if (&o != &h && o.yard && std::fabs(o.ground.height - head) <= Hall::kStep && o.ground.Holds(end[0], end[1]))
                    yards.push_back(&o.ground);
        }
    }
    for (const Leg& leg : legs) {
        const int a = leg.along, c = 1 - a;
        const float mid = (leg.extent.low[c] + leg.extent.high[c]) / 2;
        for (const auto& [low, high] : outside(a, mid, leg.extent.low[a], leg.extent.high[a], nullptr)) {
            Floor f = leg.extent;
            f.low[a] = low, f.high[a] = high;
            h.streetFloors.push_back(f);
        }
        for (const Floor* y : yards)
            if (Floor f; mid >= y->low[c] && mid <= y->high[c] && Within(leg.extent, *y, &f)) {
                f.height = y->height;
                h.streetCrossings.push_back(f);
            }
        const bool climbing = climbs && &leg == &legs.back();
        const float y0 = climbing ? lowest : height, y1 = (climbing ? highest : height) + Hall::kWallHeight;
        // Its two sides, and its two ends, each wall outside the street.
        for (int side = 0; side < 2; ++side) {
            const float edge = side == 0 ? leg.extent.low[c] : leg.extent.high[c];
            for (const auto& [from, to] : outside(a, edge, leg.extent.low[a], leg.extent.high[a], &leg, climbing))
                h.streetWalls.push_back(box(a, side == 0 ? edge - 2 * t : edge, side == 0 ? edge : edge + 2 * t, from, to, y0, y1));
            const float tip = side == 0 ? leg.extent.low[a] : leg.extent.high[a];
            for (const auto& [from, to] : outside(c, tip, leg.extent.low[c], leg.extent.high[c], &leg))
                h.streetWalls.push_back(box(c, side == 0 ? tip - 2 * t : tip, side == 0 ? tip : tip + 2 * t, from, to, y0, y1));
        }
    }
}

// A descent (Descents()) from the hall's street at its edge: nothing when no street of the hall
// holds the way's start above the landing.
void LayDescent(Hall& h, const Descent& d) {
    const float mid = (d.low + d.high) / 2, t = Hall::kSlab;
    // The street's height at the opening's middle: on its ramp there, else on its floor.
    float top = -1e30f;
    for (const Floor& f : h.streetFloors)
        if (f.Holds(d.edge, mid)) top = std::max(top, f.height);
    for (const Hall::Ramp& r : h.streetRamps) {
        if (!r.extent.Holds(d.edge, mid)) continue;
        const int i = r.side / 2;
        const float at = i == 0 ? d.edge : mid, length = r.extent.high[i] - r.extent.low[i];
        const float up = r.side % 2 == 0 ? at - r.extent.low[i] : r.extent.high[i] - at;  // from the foot
        top = std::max(top, r.foot + (r.head - r.foot) * up / length);
    }
    if (top <= d.landing.height) return;
    const float bottom = d.landing.height, run = (top - bottom) / Hall::kSlope, foot = d.edge - run;
    // The street's walls along its west side are open across the way.
    std::vector<Shape> walls;
    std::vector<int> wallStreet;
    for (size_t k = 0; k < h.streetWalls.size(); ++k) {
        const Shape& w = h.streetWalls[k];
        const bool side = w.half[2] > w.half[0] && w.centre[0] >= d.edge - 2 * t - 0.01f && w.centre[0] <= d.edge + 0.01f &&
                          w.centre[1] - w.half[1] <= top + Hall::kStep && w.centre[1] + w.half[1] > top;
        std::vector<std::pair<float, float>> spans = {{w.centre[2] - w.half[2], w.centre[2] + w.half[2]}};
        if (side) Subtract(spans, d.low, d.high);
        for (const auto& [from, to] : spans) {
            Shape piece = w;
            piece.centre[2] = (from + to) / 2, piece.half[2] = (to - from) / 2;
            walls.push_back(piece);
            wallStreet.push_back(h.wallStreet[k]);
        }
    }
    h.streetWalls = walls;
    h.wallStreet = wallStreet;
    // The ramp up east from the landing's edge to the street's, and the landing.
    h.streetRamps.push_back(RampTo(0, 0, d.edge, run, d.low, d.high, bottom, top));
    Floor landing = d.landing;
    landing.high[0] = foot;
    h.streetFloors.push_back(landing);
    // The walls: along the ramp's sides, and round the landing but where the ramp comes down.
    const float y0 = bottom, y1 = top + Hall::kWallHeight, x0 = landing.low[0], z0 = landing.low[1], z1 = landing.high[1];
    const Shape pieces[] = {WallBox(foot, d.edge, y0, y1, d.low - 2 * t, d.low), WallBox(foot, d.edge, y0, y1, d.high, d.high + 2 * t),
                            WallBox(x0 - 2 * t, x0, y0, y1, z0 - 2 * t, z1 + 2 * t), WallBox(x0, foot + 2 * t, y0, y1, z0 - 2 * t, z0),
                            WallBox(x0, foot + 2 * t, y0, y1, z1, z1 + 2 * t)};
    for (const Shape& w : pieces) h.streetWalls.push_back(w), h.wallStreet.push_back(-1);
    std::vector<std::pair<float, float>> east = {{z0, z1}};
    Subtract(east, d.low, d.high);
    for (const auto& [from, to] : east) h.streetWalls.push_back(WallBox(foot, foot + 2 * t, y0, y1, from, to)), h.wallStreet.push_back(-1);
    // The view over it: from over the ramp, far enough back to see the landing across, to the
    // landing's middle.
    Hall::Overlook o;
    o.camera = d.camera;
    const float across = (z0 + z1) / 2;
    o.at[0] = foot + 2 * Hall::kViewBack, o.at[1] = bottom + Hall::kViewHeight, o.at[2] = across;
    o.target[0] = (x0 + foot) / 2, o.target[1] = bottom + Hall::kEyes / 2, o.target[2] = across;
    h.overlooks.push_back(o);
}

}  // namespace

std::vector<Hall> Layout(const Manifest& manifest) {
    std::map<std::string, Hall> halls;
    for (const Entry& e : manifest.entries) {
        if (!StorySpace(e.space)) continue;
        Hall& h = halls[e.space];
        h.space = e.space;
        if (e.kind == "camera") h.rooms.push_back(e.name);
        if (std::string camera; e.kind == "light") {
            Hall::Light l;
            if (ParseLight(e.name, &camera, l.at, &l.range, &l.fade)) h.lights[camera].push_back(l);
        }
        std::string camera;
        if (Shape area; e.kind == "view" && ParseView(e.name, &camera, &area)) h.views[camera].push_back(area);
        if (Shape area; e.kind == "passview" && ParseView(e.name, &camera, &area)) h.passages[camera].push_back(area);
        if (e.kind == "shown") h.shown.insert(e.name);
        // A location the story draws pictures of its own in ("a03s08c01l01.eki") is one it shows.
        if (e.kind == "image" && e.name.size() > 9) h.shown.insert(Lower(e.name.substr(0, 9)));
        if (float at[3]; e.kind == "start" && !h.placed && ParsePlace(e.name, at)) {
            for (int i = 0; i < 3; ++i) h.start[i] = at[i];
            h.placed = true;
        }
    }
    // A hall's back end lies behind the player's first place in its space, or farther back where
    // one of the space's own walks along the hall ends: the manor's walk out of its front door
    // ends outside it, behind the place in the hall where the story's start puts him.
    for (const Entry& e : manifest.entries) {
        const auto h = halls.find(e.space);
        float at[3];
        if (e.kind != "walk" || h == halls.end() || !h->second.placed || !ParsePlace(e.name, at)) continue;
        const float* start = h->second.start;
        if (std::fabs(at[0] - start[0]) < Hall::kHalfWidth && std::fabs(at[1] - start[1]) < Hall::kStep)
            h->second.back = std::max(h->second.back, at[2]);
    }
    // A space whose code puts the player nowhere is entered by a chapter's call with the player
    // where he stood: its hall begins where the story's start puts him.
    const auto story = halls.find("01");
    std::map<std::string, std::vector<Shape>> colliders;
    std::map<std::string, std::vector<std::array<float, 3>>> places;
    std::vector<std::array<float, 3>> walks;
    for (const Entry& e : manifest.entries) {
        Shape c;
        std::array<float, 3> at;
        if (e.kind == "collider" && ParseCollider(e.name, &c)) {
            c.silent = e.type == kSilentCollider;
            colliders[e.space].push_back(c);
        }
        if (e.kind == "place" && ParsePlace(e.name, at.data())) places[e.space].push_back(at);
        if (e.kind == "walk" && ParsePlace(e.name, at.data())) walks.push_back(at);
    }
    // A chapter's place belongs to the space whose colliders' extent across holds it, the
    // smallest such one where several do: the spaces' yards share one world, and a place of a
    // small space inside a wide one (the house in the town) is where that space's rules have
    // the player, not a floor the wide one stands on.
    std::map<std::string, std::vector<std::array<float, 3>>> chapterPlaces;
    for (const auto& p : places["GL"]) {
        const std::string* best = nullptr;
        float bestArea = 0;
        for (const auto& [space, h] : halls) {
            const Floor e = CollidersExtent(colliders[space]);
            if (e.low[0] > e.high[0] || !e.Holds(p[0], p[2])) continue;
            const float area = (e.high[0] - e.low[0]) * (e.high[1] - e.low[1]);
            if (!best || area < bestArea) best = &space, bestArea = area;
        }
        if (best) chapterPlaces[*best].push_back(p);
    }
    std::vector<Hall> out;
    for (auto& [space, h] : halls) {
        if (!h.placed && story != halls.end() && story->second.placed) {
            for (int i = 0; i < 3; ++i) h.start[i] = story->second.start[i];
            h.back = story->second.back;
        }
        LayYard(h, colliders[space], places[space], chapterPlaces[space], walks);
    }
    for (const RampLane& l : RampLanes())
        if (const auto h = halls.find(l.space); h != halls.end()) LayRampLane(h->second, l);
    for (const Walkway& w : Walkways())
        if (const auto h = halls.find(w.space); h != halls.end() && h->second.yard) h->second.terraces.push_back(w.floor);
    for (const Climb& c : Climbs())
        if (const auto h = halls.find(c.space); h != halls.end()) LayClimb(h->second, c);
    for (const WalledRamp& w : WalledRamps())
        if (const auto h = halls.find(w.space); h != halls.end()) LayWalledRamp(h->second, w);
    LayGroundRamps(halls);
    LowerTerracesOntoGrounds(halls);
    for (const RaisedFloor& r : RaisedFloors())
        if (const auto h = halls.find(r.space); h != halls.end()) LayRaisedFloor(h->second, r);
    for (const Guide& g : Guides())
        if (const auto h = halls.find(g.space); h != halls.end() && h->second.yard) {
            const Floor& e = g.extent;
            const Floor* under = e.height > 0 ? h->second.FloorUnder((e.low[0] + e.high[0]) / 2, e.height, (e.low[1] + e.high[1]) / 2)
                                              : &h->second.ground;
            if (!under) continue;
            const float y = under->height;
            h->second.guides.push_back(WallBox(e.low[0], e.high[0], y, y + Hall::kGuideHeight, e.low[1], e.high[1]));
        }
    // The streets, through the yards laid.
    int streets = 0;
    for (const Entry& e : manifest.entries) {
        std::vector<std::array<float, 2>> line;
        if (const auto h = halls.find(e.space); e.kind == "street" && h != halls.end() && ParseStreet(e.name, &line))
            LayStreet(h->second, line, halls, streets++);
    }
    // Where a space's streets cross another yard more than once (the town's into the motel's
    // yard at its west wall and out at its east wall by the north one), he walks that yard from
    // one to the other: the two farthest apart are joined by a way reaching a piece's least
    // length (kWayPiece) to each side of the line between their middles, along one and then the
    // other axis, round the corner nearer to one of the yard's (along its walls, which lead a
    // walker there). A leg that ends less than that short of one of the yard's walls reaches it:
    // a strip along the wall too narrow for a piece of its own is walked as well (the stage's
    // ground, some 100 units across, is the way from side to side).
    for (auto& [space, h] : halls) {
        std::vector<Floor> crossings;
        for (const auto& [otherSpace, o] : halls) {
            if (&o == &h || !o.yard) continue;
            std::vector<std::array<float, 2>> mids;
            for (const Floor& c : h.streetCrossings) {
                const float mid[2] = {(c.low[0] + c.high[0]) / 2, (c.low[1] + c.high[1]) / 2};
                if (c.height == o.ground.height && o.ground.Holds(mid[0], mid[1])) mids.push_back({mid[0], mid[1]});
            }
            float farthest = 0;
            std::array<float, 2> a{}, b{};
            for (size_t i = 0; i < mids.size(); ++i)
                for (size_t k = i + 1; k < mids.size(); ++k)
                    if (const float d = std::hypot(mids[i][0] - mids[k][0], mids[i][1] - mids[k][1]); d > farthest)
                        farthest = d, a = mids[i], b = mids[k];
            if (farthest == 0) continue;
            const Floor& ground = o.ground;
            const auto toCorner = [&ground](float x, float z) {
                return std::min(std::fabs(x - ground.low[0]), std::fabs(x - ground.high[0])) +
                       std::min(std::fabs(z - ground.low[1]), std::fabs(z - ground.high[1]));
            };
            const std::array<float, 2> corner = toCorner(a[0], b[1]) <= toCorner(b[0], a[1]) ? std::array<float, 2>{a[0], b[1]}
                                                                                             : std::array<float, 2>{b[0], a[1]};
            for (const auto& [from, to] : {std::make_pair(a, corner), std::make_pair(corner, b)}) {
                Floor leg;
                for (int k = 0; k < 2; ++k) {
                    leg.low[k] = std::min(from[k], to[k]) - Hall::kWayPiece, leg.high[k] = std::max(from[k], to[k]) + Hall::kWayPiece;
                    if (leg.low[k] - ground.low[k] < Hall::kWayPiece) leg.low[k] = ground.low[k];
                    if (ground.high[k] - leg.high[k] < Hall::kWayPiece) leg.high[k] = ground.high[k];
                }
                if (Floor f; Within(ground, leg, &f)) crossings.push_back(f);
            }
        }
        h.streetCrossings.insert(h.streetCrossings.end(), crossings.begin(), crossings.end());
    }
    // Where two streets meet (the estate's and the town's at the grill door, the shore's two and
    // the harbour's on its landing), each one's walls are open where a leg of the other passes
    // through them at a height they stand across.
    for (auto& [space, h] : halls) {
        std::vector<Shape> walls;
        std::vector<int> wallStreet;
        for (size_t k = 0; k < h.streetWalls.size(); ++k) {
            const Shape& w = h.streetWalls[k];
            const int along = w.half[0] > w.half[2] ? 0 : 1, axis = 2 * along, other = 2 - axis;
            std::vector<std::pair<float, float>> spans = {{w.centre[axis] - w.half[axis], w.centre[axis] + w.half[axis]}};
            for (const auto& [otherSpace, o] : halls)
                for (size_t n = 0; n < o.gaps.size(); ++n) {
                    const Floor& g = o.gaps[n];
                    if (o.gapStreet[n] != h.wallStreet[k] && g.height >= w.centre[1] - w.half[1] - Hall::kStep &&
                        g.height < w.centre[1] + w.half[1] && w.centre[other] >= g.low[1 - along] && w.centre[other] <= g.high[1 - along])
                        Subtract(spans, g.low[along], g.high[along]);
                }
            for (const auto& [low, high] : spans) {
                Shape piece = w;
                piece.centre[axis] = (low + high) / 2, piece.half[axis] = (high - low) / 2;
                walls.push_back(piece);
                wallStreet.push_back(h.wallStreet[k]);
            }
        }
        h.streetWalls = walls;
        h.wallStreet = wallStreet;
    }
    for (const Descent& d : Descents())
        if (const auto h = halls.find(d.space); h != halls.end()) LayDescent(h->second, d);
    for (const ClosedRoom& room : ClosedRooms()) {
        const auto h = halls.find(room.space);
        if (h == halls.end()) continue;
        // The walls round the room, outside its floor, open in the doorway.
        const Floor& f = room.floor;
        const float t = 2, y0 = f.height, y1 = f.height + Hall::kWallHeight;
        h->second.walls.push_back(WallBox(f.low[0], f.high[0], y0, y1, f.high[1], f.high[1] + t));
        h->second.walls.push_back(WallBox(f.low[0], f.high[0], y0, y1, f.low[1] - t, f.low[1]));
        const float door0 = room.doorEast ? f.high[0] : f.low[0] - t, wall0 = room.doorEast ? f.low[0] - t : f.high[0];
        h->second.walls.push_back(WallBox(wall0, wall0 + t, y0, y1, f.low[1] - t, f.high[1] + t));
        h->second.walls.push_back(WallBox(door0, door0 + t, y0, y1, f.low[1] - t, room.doorway[0]));
        h->second.walls.push_back(WallBox(door0, door0 + t, y0, y1, room.doorway[1], f.high[1] + t));
        for (size_t v = 0; v < room.views.size(); ++v) {
            Hall::Overlook o;
            o.camera = room.views[v].camera;
            ClosedRoomViewPlace(room, v, o.at, o.target, &o.heightAngle);
            h->second.overlooks.push_back(o);
        }
    }
    for (const PlacedView& v : PlacedViews())
        if (const auto h = halls.find(v.space); h != halls.end()) {
            Hall::Overlook o;
            o.camera = v.camera;
            std::copy(v.at, v.at + 3, o.at);
            std::copy(v.target, v.target + 3, o.target);
            h->second.overlooks.push_back(o);
        }
    // A shown view sees him where its call puts him (the stage's outside, the final talk's two
    // standing side by side there), from near.
    for (const ShownView& v : ShownViews()) {
        const auto h = halls.find(v.space);
        const Floor* floor = h != halls.end() && v.there ? h->second.FloorUnder(v.at[0], v.at[1], v.at[2]) : nullptr;
        if (!floor) continue;
        // The place, and the floors round it that its watch looks down onto.
        Floor box;
        box.height = floor->height;
        const float reach = Hall::kShownReach + Hall::kWatchReach;
        box.low[0] = v.at[0] - reach, box.high[0] = v.at[0] + reach, box.low[1] = v.at[2] - reach, box.high[1] = v.at[2] + reach;
        std::vector<Shape> parts;
        h->second.FloorsWithin(box, &parts);
        std::vector<const Shape*> seen;
        for (const Shape& p : parts) seen.push_back(&p);
        Hall::Overlook o;
        o.camera = v.camera;
        h->second.PlaceOver(*floor, h->second.ground, seen, o.at, o.target, true);
        h->second.overlooks.push_back(o);
    }
    // The town's floors in a yard that watches its own ground (the motel's gates and street
    // door on the motel's ground) stand in that yard's open ground, where he walks on from them
    // without a rule handing him over: the ground round each of them is the town's way too.
    for (auto& [space, h] : halls) {
        if (!h.yard || h.storey || h.streetFloors.empty()) continue;
        for (const auto& [other, o] : halls) {
            if (&o == &h || !o.yard || o.storey || !WaysWatched(o.space)) continue;
            for (const Floor& t : h.terraces) {
                const float mid[2] = {(t.low[0] + t.high[0]) / 2, (t.low[1] + t.high[1]) / 2};
                if (std::fabs(t.height - o.ground.height) > Hall::kStep || !o.ground.Holds(mid[0], mid[1])) continue;
                Floor box;
                box.height = o.ground.height;
                for (int i = 0; i < 2; ++i)
                    box.low[i] = std::max(t.low[i] - 1.5f * Hall::kWayPiece, o.ground.low[i]), box.high[i] = std::min(t.high[i] + 1.5f * Hall::kWayPiece, o.ground.high[i]);
                for (const Floor& c : CutInto(box, Hall::kWayPiece)) h.groundWays.push_back(c);
            }
        }
    }
    for (auto& [space, h] : halls)
        if (h.yard && !h.storey && (!h.streetFloors.empty() || WaysWatched(h.space))) h.WayViews();
    for (auto& [space, h] : halls)
        if (!h.rooms.empty()) out.push_back(h);
    return out;
}

void Hall::RoomCentre(int room, float out[3]) const {
    out[0] = start[0];
    out[1] = start[1];
    out[2] = start[2] + kStartMargin - kRoomLength * (float(room) + 0.5f);
}

bool Hall::ViewPlace(int room, float at[3], float target[3]) const {
    // The first room's camera stays at the hall's start, where the story's start puts him, but
    // in the yard of a space whose code puts him nowhere: he comes in where he stood, and its
    // first view sees the areas the rules show it in, as the others do.
    if (room < 0 || size_t(room) >= rooms.size() || (room == 0 && (placed || !yard))) return false;
    for (const Overlook& o : overlooks)
        if (o.camera == rooms[size_t(room)]) {
            std::copy(o.at, o.at + 3, at);
            std::copy(o.target, o.target + 3, target);
            return true;
        }
    const auto v = views.find(rooms[size_t(room)]);
    if (v == views.end()) return false;
    // A space that is its hall alone (the estate, entered where the manor's front door leaves
    // him) has its areas about the hall's floor's height on that floor, which goes on beyond
    // the hall's walls as far as they lie; nothing else bounds the camera's place there.
    Floor open;
    open.height = start[1];
    open.low[0] = open.low[1] = -kMaxPlace;
    open.high[0] = open.high[1] = kMaxPlace;
    // The floor most of the areas stand on (the first of those that as many do).
    std::vector<std::pair<const Floor*, const Shape*>> on;
    for (const Shape& a : v->second) {
        if (!yard) {
            if (a.centre[1] - a.half[1] <= open.height + kReach && a.centre[1] + a.half[1] >= open.height)
                on.push_back({&open, &a});
        } else if (const Floor* f = FloorUnder(a.centre[0], a.centre[1], a.centre[2])) {
            on.push_back({f, &a});
        }
    }
    const Floor* floor = nullptr;
    size_t most = 0;
    for (const auto& entry : on) {
        const Floor* f = entry.first;
        const size_t n = size_t(std::count_if(on.begin(), on.end(), [&](const auto& o) { return o.first == f; }));
        if (n > most) floor = f, most = n;
    }
    if (!floor) return false;
    // A storey's camera stays within that floor's walls; a yard's within the yard's.
    const Floor& within = !yard || storey ? *floor : ground;
    // A yard's view sees its areas on every floor they stand on (the rules show it wherever he
    // touches one), each at its own floor; a storey's sees those on its floor, within its walls.
    const bool several = yard && !storey && std::any_of(on.begin(), on.end(), [&](const auto& o) { return o.first != floor; });
    std::vector<Shape> standing;
    std::vector<const Shape*> areas;
    for (const auto& [f, a] : on)
        if (several) {
            standing.push_back(*a);
            standing.back().centre[1] = f->height;
        } else if (f == floor) {
            areas.push_back(a);
        }
    for (const Shape& a : standing) areas.push_back(&a);
    PlaceOver(*floor, within, areas, at, target, several);
    return true;
}

void Hall::PlaceOver(const Floor& onFloor, const Floor& within, const std::vector<const Shape*>& areas, float at[3],
                     float target[3], bool ownFloors, float height) const {
    const Floor* floor = &onFloor;
    float low[2] = {1e30f, 1e30f}, high[2] = {-1e30f, -1e30f}, lowest = floor->height;
    for (const Shape* a : areas) {
        for (int i = 0; i < 2; ++i)
            low[i] = std::min(low[i], a->centre[2 * i]), high[i] = std::max(high[i], a->centre[2 * i]);
        if (ownFloors) lowest = std::min(lowest, a->centre[1]);
    }
    const auto floorOf = [&](const Shape* a) { return ownFloors ? a->centre[1] : floor->height; };
    // The middle of a person standing amid them (a yard's areas may have their middles at its
    // ground, where the story's floor lies about halfway up them).
    target[0] = (low[0] + high[0]) / 2, target[1] = (floor->height + lowest) / 2 + kEyes / 2, target[2] = (low[1] + high[1]) / 2;
    // How much of the areas a camera standing at c sees well inside its picture.
    const bool touches = yard && !storey;
    const float touch = touches ? kWatchReach : 0;
    const float tanHalf = std::tan(22.5f * 3.14159265f / 180.0f) * 0.7f, aspect = 1.333333f;
    auto seen = [&](const float c[3]) {
        float f[3], r[3], u[3];
        ViewAxes(c, target, f, r, u);
        auto in = [&](const float p[3]) {
            const float d[3] = {p[0] - c[0], p[1] - c[1], p[2] - c[2]};
            const float z = d[0] * f[0] + d[1] * f[1] + d[2] * f[2];
            const float x = d[0] * r[0] + d[1] * r[1] + d[2] * r[2], h = d[0] * u[0] + d[1] * u[1] + d[2] * u[2];
            return z > 1 && std::fabs(h) <= z * tanHalf && std::fabs(x) <= z * tanHalf * aspect;
        };
        // A person standing in each area's middle from his feet to the top of his head (a
        // hundred for each area), and the corners of its floor; in a yard, where he touches
        // them, 4 units out, his feet and the top of his head.
        int n = 0;
        for (const Shape* a : areas) {
            const float feet[3] = {a->centre[0], floorOf(a), a->centre[2]};
            const float head[3] = {a->centre[0], floorOf(a) + kTall, a->centre[2]};
            n += in(feet) && in(head) ? 100 : 0;
            for (float dx : {-1.0f, 1.0f})
                for (float dz : {-1.0f, 1.0f}) {
                    const float corner[3] = {a->centre[0] + dx * (a->half[0] + touch), floorOf(a),
                                             a->centre[2] + dz * (a->half[2] + touch)};
                    const float top[3] = {corner[0], corner[1] + kTall, corner[2]};
                    n += in(corner) + (touches && in(top));
                }
        }
        return n;
    };
    // Nearest first, from behind the areas down the hall's way first, then from the other
    // sides and corners, and back beyond the areas: the first place within the walls
    // that sees all of them, or else the one that sees the most.
    constexpr float kInside = 2;
    const int all = (touches ? 108 : 104) * int(areas.size());
    int best = -1;
    const float farthest = 8 * kViewBack * height / kViewHeight;
    for (float back = kViewBack / 2; back <= farthest && best < all; back += kViewBack / 4)
        for (int side = 0; side < 8 && best < all; ++side) {
            const float angle = float(side) * 3.14159265f / 4, dx = std::sin(angle), dz = std::cos(angle);
            // How far the areas reach towards the camera's side.
            float reach = 0;
            for (const Shape* a : areas)
                reach = std::max(reach, (a->centre[0] - target[0]) * dx + (a->centre[2] - target[2]) * dz +
                                            std::fabs(a->half[0] * dx) + std::fabs(a->half[2] * dz));
            const float c[3] = {target[0] + (reach + back) * dx, floor->height + height, target[2] + (reach + back) * dz};
            if (c[0] < within.low[0] + kInside || c[0] > within.high[0] - kInside || c[2] < within.low[1] + kInside ||
                c[2] > within.high[1] - kInside)
                continue;
            // On the start's storey, where one file holds all the views, the automatic camera
            // takes the nearest view that sees him: none stands nearer his place at the start
            // than the first view (kCameraBack behind it), or that view gives way at once.
            if (storey && placed && std::hypot(c[0] - start[0], c[1] - start[1] - kChest, c[2] - start[2]) < kStartClear) continue;
            if (const int n = seen(c); n > best) best = n, at[0] = c[0], at[1] = c[1], at[2] = c[2];
        }
    if (best < 0) {
        // No room back from them: straight above their middle's edge of the floor.
        at[0] = std::clamp(target[0], within.low[0] + kInside, within.high[0] - kInside);
        at[1] = floor->height + height;
        at[2] = std::clamp(target[2] + kViewBack, within.low[1] + kInside, within.high[1] - kInside);
    }
}

std::map<std::string, std::vector<Shape>> Hall::WatchedAreas() const {
    const auto same = [](const Shape& a, const Shape& b) {
        for (int i = 0; i < 3; ++i)
            if (std::fabs(a.centre[i] - b.centre[i]) > 0.01f || std::fabs(a.half[i] - b.half[i]) > 0.01f) return false;
        return true;
    };
    const auto listed = [&](const std::map<std::string, std::vector<Shape>>& in, const std::string& camera, const Shape& a) {
        const auto v = in.find(camera);
        return v != in.end() && std::any_of(v->second.begin(), v->second.end(), [&](const Shape& b) { return same(a, b); });
    };
    // Two areas whose reaches touch are watched together.
    const auto touch = [](const Shape& a, const Shape& b) {
        return std::fabs(a.centre[0] - b.centre[0]) <= a.half[0] + b.half[0] + 2 * kWatchReach &&
               std::fabs(a.centre[2] - b.centre[2]) <= a.half[2] + b.half[2] + 2 * kWatchReach;
    };
    std::map<std::string, std::vector<Shape>> watched;
    const int fallback = FallbackRoom();
    for (size_t room = 1; room < rooms.size(); ++room) {
        const std::string& camera = rooms[room];
        if (int(room) == fallback) continue;
        const auto v = views.find(camera);
        if (v == views.end() || std::any_of(overlooks.begin(), overlooks.end(), [&](const Overlook& o) { return o.camera == camera; }))
            continue;
        std::vector<Shape> own;
        for (const Shape& a : v->second) {
            bool shared = false;
            for (const auto& [other, areas] : views) shared = shared || (other != camera && listed(views, other, a));
            if (!shared && !listed(passages, camera, a) && FloorUnder(a.centre[0], a.centre[1], a.centre[2])) own.push_back(a);
        }
        // Areas of one view far apart: one watch over all of them would see him between them
        // too, so only the group of touching areas that covers the most ground is watched.
        std::vector<Shape> best;
        float bestGround = -1;
        std::vector<bool> taken(own.size(), false);
        for (size_t first = 0; first < own.size(); ++first) {
            if (taken[first]) continue;
            std::vector<Shape> group{own[first]};
            taken[first] = true;
            for (size_t g = 0; g < group.size(); ++g)
                for (size_t i = 0; i < own.size(); ++i)
                    if (!taken[i] && touch(group[g], own[i])) taken[i] = true, group.push_back(own[i]);
            float ground = 0;
            for (const Shape& a : group) ground += (a.half[0] + kWatchReach) * (a.half[2] + kWatchReach);
            if (ground > bestGround) bestGround = ground, best = std::move(group);
        }
        if (!best.empty()) watched[camera] = std::move(best);
    }
    return watched;
}

void Hall::WatchViews() {
    // The automatic camera tests the figure's chest (some 12.5 above his floor) against a
    // camera's narrow frustum (0.9 of its lens); his body touches an area from kWatchReach
    // outside it. A watch stands high above its areas, half as high as the yard's overall look
    // stands above them, so that it is nearer to him there than the overall look, and its narrow
    // lens makes the frustum nearly upright: about as wide on the floors below the areas' as on
    // theirs. The lens's angle is across (x), its aspect the reach's width over its depth.
    // A camera the yard's own placements put near (a descent's landing, a room's wide lens)
    // that sees the watch's box is farther from him than the watch wherever the watch sees
    // him: the watch stands lower. Only for such a camera: the lower the watch, the wider its
    // frustum on the floors below its areas', where the view's picture does not hold him.
    constexpr float kNarrowestLens = 4, kWidestLens = 150;  // degrees
    float overall[3];
    YardLook(overall);
    fallbackRoom = FallbackRoom();
    overlooks.erase(std::remove_if(overlooks.begin(), overlooks.end(), [&](const Overlook& o) { return LocationFileOnly(space, o.camera); }),
                    overlooks.end());
    // The ways' overlooks are the location files' alone: in the automatic files their watches
    // stand in their place.
    std::vector<Overlook> placed;
    for (const Overlook& o : overlooks)
        if (!ways.count(o.camera)) placed.push_back(o);
    // Whether a camera's frustum (its whole lens) holds a point of a 5 x 5 grid over the box at
    // the height y.
    const auto seesBox = [](const Overlook& o, const float low[2], const float high[2], float y) {
        float f[3], r[3], u[3];
        ViewAxes(o.at, o.target, f, r, u);
        const float up = std::tan(o.heightAngle / 2 * 3.14159265f / 180.0f), across = up * (o.aspect > 0 ? o.aspect : 1.333333f);
        for (int i = 0; i <= 4; ++i)
            for (int j = 0; j <= 4; ++j) {
                const float p[3] = {low[0] + (high[0] - low[0]) * float(i) / 4 - o.at[0], y - o.at[1],
                                    low[1] + (high[1] - low[1]) * float(j) / 4 - o.at[2]};
                const float depth = p[0] * f[0] + p[1] * f[1] + p[2] * f[2];
                if (depth > 1 && std::fabs(p[0] * r[0] + p[1] * r[1] + p[2] * r[2]) <= depth * across &&
                    std::fabs(p[0] * u[0] + p[1] * u[1] + p[2] * u[2]) <= depth * up)
                    return true;
            }
        return false;
    };
    // A watch over the box (x, z) round the areas or the piece, whose floor is `top` high: its
    // narrow frustum holds the box at the chest's height. Across its picture the box's x, or its
    // longer side when `longAcross`.
    struct Watch {
        Overlook o;
        float low[2], high[2], chest;
        bool turned;
        float Across() const { return turned ? (high[1] - low[1]) / 2 : (high[0] - low[0]) / 2; }
        float Reach() const { return std::hypot(high[0] - low[0], high[1] - low[1]) / 2; }  // to a corner
        float Height() const { return o.at[1] - chest; }
        // d above the chest, looking down, a hair towards -z (a hundredth of a unit at the
        // chest), so that the picture's up is -z; turned, towards -x.
        void Aim(float d) {
            const float cx = (low[0] + high[0]) / 2, cz = (low[1] + high[1]) / 2, up = turned ? (high[0] - low[0]) / 2 : (high[1] - low[1]) / 2;
            o.heightAngle = 2 * std::atan(Across() / d) * 180.0f / 3.14159265f / 0.9f;
            o.aspect = Across() / up;
            o.at[0] = cx, o.at[1] = chest + d, o.at[2] = cz;
            o.target[0] = turned ? cx - 0.01f : cx, o.target[1] = chest, o.target[2] = turned ? cz : cz - 0.01f;
        }
    };
    // A lens narrower than a few degrees makes no projection.
    const auto lensAt = [](const Watch& w, float lens) { return w.Across() / std::tan(0.45f * lens * 3.14159265f / 180.0f); };
    // Standing at most `most` above the chest, lower for each placed camera near that sees its
    // box, and within what its lens allows.
    const auto watch = [&](const std::string& camera, const float low[2], const float high[2], float top, float most,
                           bool longAcross) {
        Watch w;
        w.o.camera = camera;
        std::copy(low, low + 2, w.low);
        std::copy(high, high + 2, w.high);
        w.chest = top + kChest;
        w.turned = longAcross && high[1] - low[1] > high[0] - low[0];
        const float cx = (low[0] + high[0]) / 2, cz = (low[1] + high[1]) / 2;
        float d = most;
        for (const Overlook& o : placed) {
            // A closed room's camera sees him only where its ray meets the room's floor below
            // it: not on a floor above it, where every point the automatic camera tests lies
            // higher than it stands.
            if (top + 3 > o.at[1] && ClosedRoomCamera(space, o.camera)) continue;
            // Nor one whose frustum holds no point of the box at the chest.
            if (!seesBox(o, low, high, w.chest)) continue;
            const float away = std::hypot(o.at[0] - cx, o.at[1] - w.chest, o.at[2] - cz) - w.Reach();
            d = std::min(d, away / 2);
        }
        w.Aim(std::clamp(d, lensAt(w, kWidestLens), lensAt(w, kNarrowestLens)));
        return w;
    };
    std::vector<Watch> watches;
    for (const auto& [camera, areas] : WatchedAreas()) {
        float low[2] = {1e30f, 1e30f}, high[2] = {-1e30f, -1e30f}, top = -1e30f;
        for (const Shape& a : areas) {
            for (int i = 0; i < 2; ++i) {
                low[i] = std::min(low[i], a.centre[2 * i] - a.half[2 * i] - kWatchReach);
                high[i] = std::max(high[i], a.centre[2 * i] + a.half[2 * i] + kWatchReach);
            }
            top = std::max(top, FloorUnder(a.centre[0], a.centre[1], a.centre[2])->height);
        }
        watches.push_back(watch(camera, low, high, top, (overall[1] - top - kChest) / 2, false));
    }
    // A shown view's place is watched as an area of its own.
    for (const ShownView& v : ShownViews()) {
        const Floor* under = v.there && space == v.space ? FloorUnder(v.at[0], v.at[1], v.at[2]) : nullptr;
        if (!under || std::find(rooms.begin(), rooms.end(), v.camera) == rooms.end()) continue;
        const float reach = kShownReach + kWatchReach;
        const float low[2] = {v.at[0] - reach, v.at[2] - reach}, high[2] = {v.at[0] + reach, v.at[2] + reach};
        watches.push_back(watch(v.camera, low, high, under->height, (overall[1] - under->height - kChest) / 2, false));
    }
    // A way's watch stands as high as a view's would; where it and a view's watch both see him
    // the view's stands lower, so that it is the nearer: that view is the one its areas show.
    std::vector<Watch> wayWatches;
    for (const auto& [camera, piece] : ways) {
        wayWatches.push_back(watch(camera, piece.low, piece.high, piece.height, (overall[1] - piece.height - kChest) / 2, true));
    }
    // Round the story's places (no street's) a way's watch stands higher instead, farther from
    // him than the view's anywhere in the view's box: a view's watch stood lower has a wider
    // lens, which takes him on the floors far below its areas', where its picture does not hold
    // him; a way's stands in place of the overall look alone.
    if (streetFloors.empty())
        for (Watch& w : wayWatches)
            for (const Watch& v : watches) {
                if (v.low[0] > w.high[0] || w.low[0] > v.high[0] || v.low[1] > w.high[1] || w.low[1] > v.high[1]) continue;
                const float need = v.chest - w.chest + std::hypot(v.Height(), v.Reach()) + 1;
                if (need > w.Height()) w.Aim(std::min(need, lensAt(w, kNarrowestLens)));
            }
    for (Watch& v : watches)
        for (const Watch& w : wayWatches) {
            if (v.low[0] > w.high[0] || w.low[0] > v.high[0] || v.low[1] > w.high[1] || w.low[1] > v.high[1]) continue;
            // Anywhere in its box nearer to him than the way's straight above him, on the view's
            // floor (a way's watch over a floor far below it stands lower than that floor, or
            // little above it, and does not see him there).
            const float above = w.o.at[1] - v.chest;
            if (above <= 0) continue;
            const float need = std::sqrt(std::max(0.0f, above * above - v.Reach() * v.Reach())) - 1;
            if (need < v.Height()) v.Aim(std::max(need, lensAt(v, kWidestLens)));
        }
    overlooks.erase(std::remove_if(overlooks.begin(), overlooks.end(), [&](const Overlook& o) { return ways.count(o.camera) > 0; }),
                    overlooks.end());
    for (const std::vector<Watch>* list : {&watches, &wayWatches})
        for (const Watch& w : *list) overlooks.push_back(w.o);
    views.clear();
}

std::vector<Floor> Hall::WayFloors() const {
    std::vector<Floor> floors = streetFloors;
    floors.insert(floors.end(), streetCrossings.begin(), streetCrossings.end());
    floors.insert(floors.end(), terraces.begin(), terraces.end());
    floors.insert(floors.end(), platforms.begin(), platforms.end());
    floors.insert(floors.end(), groundWays.begin(), groundWays.end());
    // A closed room's floor is its own views' (they stand within its walls): no way's.
    for (const ClosedRoom& room : ClosedRooms()) {
        if (space != room.space) continue;
        const Floor& r = room.floor;
        std::vector<Floor> left;
        for (const Floor& f : floors) {
            if (!MeetsRoom(f, r)) {
                left.push_back(f);
                continue;
            }
            // The parts of f west and east of the room, then those north and south of it.
            Floor part = f;
            if (f.low[0] < r.low[0]) part.high[0] = r.low[0], left.push_back(part);
            part = f;
            if (f.high[0] > r.high[0]) part.low[0] = r.high[0], left.push_back(part);
            part.low[0] = std::max(f.low[0], r.low[0]), part.high[0] = std::min(f.high[0], r.high[0]);
            Floor south = part, north = part;
            if (f.low[1] < r.low[1]) south.high[1] = r.low[1], left.push_back(south);
            if (f.high[1] > r.high[1]) north.low[1] = r.high[1], left.push_back(north);
        }
        floors = std::move(left);
    }
    return floors;
}

std::vector<Floor> Hall::GroundWays() const {
    std::vector<Floor> cells;
    Floor box;
    box.low[0] = box.low[1] = 1e30f, box.high[0] = box.high[1] = -1e30f;
    for (const auto* listed : {&views, &passages})
        for (const auto& [camera, areas] : *listed)
            for (const Shape& a : areas) {
                if (FloorUnder(a.centre[0], a.centre[1], a.centre[2]) != &ground) continue;
                for (int i = 0; i < 2; ++i) {
                    box.low[i] = std::min(box.low[i], a.centre[2 * i] - a.half[2 * i] - kWayPiece);
                    box.high[i] = std::max(box.high[i], a.centre[2 * i] + a.half[2 * i] + kWayPiece);
                }
            }
    for (int i = 0; i < 2; ++i) box.low[i] = std::max(box.low[i], ground.low[i]), box.high[i] = std::min(box.high[i], ground.high[i]);
    if (box.low[0] >= box.high[0] || box.low[1] >= box.high[1]) return cells;
    // Where a watch over a group of areas on the ground sees him: the box round their reach.
    std::vector<Floor> seen;
    for (const auto& [camera, areas] : WatchedAreas()) {
        Floor w;
        w.low[0] = w.low[1] = 1e30f, w.high[0] = w.high[1] = -1e30f;
        bool onGround = false;
        for (const Shape& a : areas) {
            onGround = onGround || FloorUnder(a.centre[0], a.centre[1], a.centre[2]) == &ground;
            for (int i = 0; i < 2; ++i) {
                w.low[i] = std::min(w.low[i], a.centre[2 * i] - a.half[2 * i] - kWatchReach);
                w.high[i] = std::max(w.high[i], a.centre[2 * i] + a.half[2 * i] + kWatchReach);
            }
        }
        if (onGround) seen.push_back(w);
    }
    box.height = ground.height;
    for (const Floor& c : CutInto(box, kWayPiece))
        if (!std::any_of(seen.begin(), seen.end(), [&](const Floor& w) {
                return c.low[0] >= w.low[0] && c.high[0] <= w.high[0] && c.low[1] >= w.low[1] && c.high[1] <= w.high[1];
            }))
            cells.push_back(c);
    return cells;
}

void Hall::FloorsWithin(const Floor& box, std::vector<Shape>* out) const {
    for (const Floor& f : WayFloors())
        if (Floor in; Within(f, box, &in)) out->push_back(FloorArea(in, 0));
}

void Hall::WayViews() {
    const int fallback = FallbackRoom();
    std::vector<std::string> spare;
    for (size_t room = 1; room < rooms.size(); ++room) {
        const std::string& camera = rooms[room];
        const bool shown = std::any_of(ShownViews().begin(), ShownViews().end(),
                                       [&](const ShownView& v) { return space == v.space && camera == v.camera; });
        const bool overlooked = std::any_of(overlooks.begin(), overlooks.end(), [&](const Overlook& o) { return o.camera == camera; });
        // A close-up's location ("...p01") shows no place of the yard.
        const bool place = IsPlace(camera);
        // A scene's own file shows its cameras by their places.
        const bool scene = InSceneFile(space, camera) ||
                           std::any_of(ScenePrefixCameraFiles().begin(), ScenePrefixCameraFiles().end(), [&](const ScenePrefixCameras& s) {
            return s.space == space && camera.rfind(s.prefix, 0) == 0;
        });
        // One the rules switch to elsewhere shows what they show there (a walk's end in the
        // motel's lobby); but in the town, whose rules switch to nearly all its locations, the
        // ways take those too, else few would watch its streets.
        const bool switched = streetFloors.empty() && this->shown.count(camera) > 0;
        if (int(room) != fallback && !shown && !overlooked && place && !views.count(camera) && !passages.count(camera) && !scene &&
            !switched)
            spare.push_back(camera);
    }
    // Round the story's places (no street's), only a room that a light of its own lights
    // everywhere: one whose lights reach a little way lights a piece of the ground hardly at all.
    if (streetFloors.empty())
        std::erase_if(spare, [&](const std::string& camera) {
            const auto l = lights.find(camera);
            return l == lights.end() || std::none_of(l->second.begin(), l->second.end(), [](const Light& light) { return light.range < 0; });
        });
    if (spare.empty()) return;
    if (streetFloors.empty()) groundWays = GroundWays();
    const std::vector<Floor> floors = WayFloors();
    if (spare.empty() || floors.empty()) return;
    // Each floor cut along its sides into parts no longer than `most`; then, while they are
    // more than the rooms, the two whose extent together is the smallest (its longer side, and
    // the difference of their heights) made one, at the higher one's height. Of the cuts, the
    // one whose longest piece is the shortest.
    const auto side = [](const Floor& f) { return std::max(f.high[0] - f.low[0], f.high[1] - f.low[1]); };
    struct Piece {
        Floor extent;  // at the height of its highest part
        std::vector<Floor> parts;
    };
    const auto cut = [&](float most) {
        std::vector<Piece> pieces;
        for (const Floor& f : floors)
            for (const Floor& p : CutInto(f, most)) pieces.push_back({p, {p}});
        while (pieces.size() > spare.size()) {
            size_t a = 0, b = 1;
            float best = 1e30f;
            for (size_t i = 0; i < pieces.size(); ++i)
                for (size_t k = i + 1; k < pieces.size(); ++k) {
                    const float cost = side(Joined(pieces[i].extent, pieces[k].extent)) +
                                       std::fabs(pieces[i].extent.height - pieces[k].extent.height);
                    if (cost < best) best = cost, a = i, b = k;
                }
            Floor j = Joined(pieces[a].extent, pieces[b].extent);
            j.height = std::max(pieces[a].extent.height, pieces[b].extent.height);
            pieces[a].extent = j;
            pieces[a].parts.insert(pieces[a].parts.end(), pieces[b].parts.begin(), pieces[b].parts.end());
            pieces.erase(pieces.begin() + std::ptrdiff_t(b));
        }
        float longest = 0;
        for (const Piece& p : pieces) longest = std::max(longest, side(p.extent));
        return std::make_pair(longest, pieces);
    };
    std::vector<Piece> pieces;
    float shortest = 1e30f;
    for (float most = kWayPiece; most < 2 * kWayPiece * 16; most *= 1.25f)
        if (auto [longest, made] = cut(most); longest < shortest) shortest = longest, pieces = std::move(made);
    // A location's lights (the story's) are those that light his figure in its view: each piece
    // is given the spare room whose lights reach most of it, the best such pair first. A light
    // within its range counts twice a light that shines everywhere, and so does one that shines
    // everywhere but fades with the distance, near its place (far off it is dim).
    const auto lit = [&](const std::string& camera, const Piece& piece) {
        const auto l = lights.find(camera);
        float score = 0;
        for (const Floor& f : piece.parts)
            for (const float u : {0.0f, 0.5f, 1.0f})
                for (const float v : {0.0f, 0.5f, 1.0f}) {
                    const float p[3] = {f.low[0] + (f.high[0] - f.low[0]) * u, f.height + kEyes / 2, f.low[1] + (f.high[1] - f.low[1]) * v};
                    float best = 0;
                    for (const Light& light : l == lights.end() ? std::vector<Light>() : l->second) {
                        const float d = std::hypot(p[0] - light.at[0], p[1] - light.at[1], p[2] - light.at[2]);
                        best = std::max(best, light.range < 0 ? (d < light.fade ? 2.0f : 1.0f) : d < light.range ? 2.0f : 0.0f);
                    }
                    score += best;
                }
        return score;
    };
    std::vector<std::string> given(pieces.size());
    std::vector<bool> taken(spare.size(), false);
    for (size_t n = 0; n < pieces.size(); ++n) {
        size_t piece = 0, room = 0;
        float best = -1;
        for (size_t i = 0; i < pieces.size(); ++i)
            for (size_t r = 0; r < spare.size() && given[i].empty(); ++r)
                if (const float score = taken[r] ? -1 : lit(spare[r], pieces[i]); score > best) best = score, piece = i, room = r;
        given[piece] = spare[room];
        taken[room] = true;
    }
    // The cameras stand over the yard's ground or the ways beyond it (through the other yards).
    Floor over = ground;
    for (const Floor& f : floors) over = Joined(over, f);
    // Each part seen with the margin round it, where he may stand on the floors beside the ways
    // (the other spaces' yards at their lines), and the floors' parts within the piece's extent
    // with that margin (below or above its own), which its watch looks down onto too.
    for (size_t i = 0; i < pieces.size(); ++i) {
        std::vector<Shape> parts;
        for (const Floor& f : pieces[i].parts) parts.push_back(FloorArea(f, kWayMargin));
        Floor box = pieces[i].extent;
        for (int k = 0; k < 2; ++k) box.low[k] -= kWayMargin, box.high[k] += kWayMargin;
        FloorsWithin(box, &parts);
        std::vector<const Shape*> seen;
        float top = pieces[i].extent.height;
        for (const Shape& p : parts) seen.push_back(&p), top = std::max(top, p.centre[1]);
        Overlook o;
        o.camera = given[i];
        // A large piece is seen from higher up, and so from nearer; round the story's places
        // (no street's), from above the highest storey its watch looks down onto, so that the
        // view holds him on each without standing far back.
        const float rise = streetFloors.empty() ? top - pieces[i].extent.height : 0;
        PlaceOver(pieces[i].extent, over, seen, o.at, o.target, true, kViewHeight + side(pieces[i].extent) / 4 + rise);
        overlooks.push_back(o);
        // Its watch sees no closed room beside it (the margin stops at the room's wall).
        for (const ClosedRoom& room : ClosedRooms()) {
            const Floor& r = room.floor;
            if (space != room.space || !MeetsRoom(box, r)) continue;
            // Of the four sides, the one whose cut loses the least.
            const float cuts[4] = {box.high[0] - r.low[0], r.high[0] - box.low[0], box.high[1] - r.low[1], r.high[1] - box.low[1]};
            const int k = int(std::min_element(cuts, cuts + 4) - cuts);
            if (k == 0) box.high[0] = r.low[0];
            else if (k == 1) box.low[0] = r.high[0];
            else if (k == 2) box.high[1] = r.low[1];
            else box.low[1] = r.high[1];
        }
        ways[o.camera] = box;
    }
}

int Hall::FallbackRoom() const {
    int first = -1;
    for (size_t room = 1; room < rooms.size(); ++room) {
        if (InSceneFileOnly(space, rooms[room])) continue;
        if (first < 0) first = int(room);
        if (float at[3], target[3]; !ViewPlace(int(room), at, target)) return int(room);
    }
    return first;
}

Floor Hall::OverallExtent() const {
    Floor box;
    box.height = start[1];
    box.low[0] = box.low[1] = 1e30f, box.high[0] = box.high[1] = -1e30f;
    for (const auto& [camera, areas] : views)
        for (const Shape& a : areas)
            for (int i = 0; i < 2; ++i)
                box.low[i] = std::min(box.low[i], a.centre[2 * i] - a.half[2 * i] - kYardMargin),
                box.high[i] = std::max(box.high[i], a.centre[2 * i] + a.half[2 * i] + kYardMargin);
    for (const Floor& f : streetFloors) box = Joined(box, f);
    // The automatic camera takes the look where its narrow frustum (0.9 of its lens) holds him:
    // a tenth of the extent more to each side.
    for (int i = 0; i < 2; ++i) {
        const float grow = (box.high[i] - box.low[i]) / 10;
        box.low[i] -= grow, box.high[i] += grow;
    }
    return box;
}

void Hall::LookOver(const Floor& extent, float at[3]) {
    const float w = extent.high[0] - extent.low[0], d = extent.high[1] - extent.low[1];
    const float reach = std::sqrt(w * w + d * d) / 2 / std::sin(kYardHalfView * 3.14159265f / 180.0f);
    const float p = kYardPitch * 3.14159265f / 180.0f;
    at[0] = (extent.low[0] + extent.high[0]) / 2;
    at[1] = extent.height + reach * std::sin(p);
    at[2] = (extent.low[1] + extent.high[1]) / 2 + reach * std::cos(p);
}

void Hall::YardLook(float at[3]) const { LookOver(ground, at); }

std::string Hall::CameraBlock(int room) const {
    const std::string& name = rooms[size_t(room)];
    if (float at[3], target[3]; ViewPlace(room, at, target)) {
        float heightAngle = 45, aspect = 0;
        for (const Overlook& o : overlooks)
            if (o.camera == name) heightAngle = o.heightAngle, aspect = o.aspect;
        // A placement's axes are its rows (across, up, and back from where it looks), then its place.
        float f[3], r[3], u[3];
        ViewAxes(at, target, f, r, u);
        auto row = [](float a, float b, float c) { return Number(a) + " " + Number(b) + " " + Number(c) + " 0"; };
        return Lines({"CAMERA " + name, "ASPECT " + (aspect > 0 ? Number(aspect) : std::string("1.333333")), "NEARCLIP 1",
                      "FARCLIP 10000", "HEIGHTANGLE " + Number(heightAngle),
                      "MATRIX", row(r[0], r[1], r[2]), row(u[0], u[1], u[2]), row(-f[0], -f[1], -f[2]),
                      Number(at[0]) + " " + Number(at[1]) + " " + Number(at[2]) + " 1", "END_CAMERA " + name});
    }
    // A placement looks along its negative z axis: the camera stands behind the room, above a
    // person's height, and looks down the hall a little downwards over the whole room.
    float at[3] = {start[0], start[1] + kCameraHeight, start[2] - kRoomLength * float(room) + kCameraBack};
    float pitch = kCameraPitch;
    if (yard && !storey && room > 0) {
        YardLook(at);  // the overall look over the yard
        pitch = kYardPitch;
    } else if (!yard && room > 0 && !views.empty() && IsPlace(name)) {
        // A space that is its hall alone (the estate) has its views by its areas and its streets
        // beyond the hall: its other places look over all of them, as a yard's over the yard.
        LookOver(OverallExtent(), at);
        pitch = kYardPitch;
    }
    const float c = std::cos(pitch * 3.14159265f / 180.0f), s = std::sin(pitch * 3.14159265f / 180.0f);
    return Lines({"CAMERA " + name, "ASPECT 1.333333", "NEARCLIP 1", "FARCLIP 10000", "HEIGHTANGLE 45", "MATRIX",
                  "1 0 0 0", "0 " + Number(c) + " " + Number(-s) + " 0", "0 " + Number(s) + " " + Number(c) + " 0",
                  Number(at[0]) + " " + Number(at[1]) + " " + Number(at[2]) + " 1", "END_CAMERA " + name});
}

std::string Hall::CameraFile() const {
    std::string out;
    for (size_t r = 0; r < rooms.size(); ++r) out += CameraBlock(int(r));
    return out;
}

// A piece's mesh name: its kind, space and room, in letters (the first number in a mesh's name
// is its collision layer) and unique (the collision cache keeps each mesh's tree by its name).
std::string PieceName(const char* kind, const std::string& space, size_t room, const char* part) {
    std::string name = std::string(kind) + "_";
    for (char c : space) name += c >= '0' && c <= '9' ? char('a' + (c - '0')) : c;
    name += "_";
    for (size_t r = room;; r /= 26) {
        name += char('a' + r % 26);
        if (r < 26) break;
    }
    return name + part;
}

// A ramp: a slab 2 thick whose top runs from the foot's height at its far end to the head's at
// the terrace's edge, its box turned about the axis across it.
void RampBox(Out& o, const std::string& name, const Hall::Ramp& r) {
    constexpr float kHalfThick = Hall::kSlab;
    const int i = r.side / 2;  // along x or z
    const float sign = r.side % 2 == 0 ? 1.0f : -1.0f;  // the way up
    const float run = r.extent.high[i] - r.extent.low[i], rise = r.head - r.foot;
    const float length = std::sqrt(run * run + rise * rise), c = run / length, s = rise / length;
    // The box's local x runs up the ramp, its y along the slope's normal, its z across.
    float axes[3][3] = {{0, s, 0}, {0, c, 0}, {0, 0, 0}};
    axes[0][i == 0 ? 0 : 2] = sign * c;
    axes[1][i == 0 ? 0 : 2] = -sign * s;
    // Across, so that the axes stay right-handed.
    axes[2][i == 0 ? 2 : 0] = i == 0 ? sign : -sign;
    const float centre[3] = {(r.extent.low[0] + r.extent.high[0]) / 2 - axes[1][0] * kHalfThick,
                             (r.foot + r.head) / 2 - axes[1][1] * kHalfThick,
                             (r.extent.low[1] + r.extent.high[1]) / 2 - axes[1][2] * kHalfThick};
    const float half[3] = {length / 2, kHalfThick, (r.extent.high[1 - i] - r.extent.low[1 - i]) / 2};
    Box(o, name, axes, centre, half, kNoCull | kCollision);
}

Bytes WorldCollisionModel(const std::vector<Hall>& halls, const std::vector<int>& layers,
                          const std::vector<std::string>& frames) {
    struct Piece {
        std::string name;
        float centre[3], half[3];
    };
    std::vector<Piece> pieces;
    std::vector<std::pair<std::string, Hall::Ramp>> ramps;
    // A room that lies on a storey at its floor's height is open to the storey: it has no side
    // walls (the halls that share the place of the story's start lie on the manor's storey too).
    auto onStorey = [&](const float c[3]) {
        for (const Hall& o : halls) {
            const Floor& g = o.ground;
            if (o.storey && std::fabs(g.height - c[1]) < Hall::kStep && c[0] - Hall::kHalfWidth >= g.low[0] &&
                c[0] + Hall::kHalfWidth <= g.high[0] && c[2] - Hall::kRoomLength / 2 >= g.low[1] - 0.01f &&
                c[2] + Hall::kRoomLength / 2 <= g.high[1] + 0.01f)
                return true;
        }
        return false;
    };
    for (const Hall& h : halls) {
        const float halfRoom = Hall::kRoomLength / 2, wall = Hall::kWallHalfHeight, slab = Hall::kSlab;
        for (size_t r = 0; r < h.rooms.size(); ++r) {
            float c[3];
            h.RoomCentre(int(r), c);
            pieces.push_back({PieceName("floor", h.space, r, ""), {c[0], c[1] - slab, c[2]}, {Hall::kHalfWidth, slab, halfRoom}});
            if (!onStorey(c))
                for (float side : {-1.0f, 1.0f})
                    pieces.push_back({PieceName("wall", h.space, r, side < 0 ? "left" : "right"),
                                      {c[0] + side * (Hall::kHalfWidth + slab), c[1] + wall, c[2]},
                                      {slab, wall, halfRoom}});
            // A chest by the right-hand wall, out of the straight way down the hall.
            pieces.push_back({PieceName("chest", h.space, r, ""), {c[0] + Hall::kHalfWidth - 4, c[1] + 2, c[2]}, {2, 2, 2}});
        }
        // The ends: behind the start (and the walks of the space that end behind it), and after
        // the last room.
        const float first = h.start[2] + Hall::kStartMargin, back = h.BackEnd();
        const float last = first - Hall::kRoomLength * float(h.rooms.size());
        // Spaces entered where the story's start left the player share his hall's place: an end
        // that lies inside another hall's rooms would stand across that hall's way.
        auto inside = [&](float z) {
            for (const Hall& o : halls) {
                const float oFirst = o.start[2] + Hall::kStartMargin, oLast = oFirst - Hall::kRoomLength * float(o.rooms.size());
                if (&o != &h && std::fabs(o.start[0] - h.start[0]) < 2 * Hall::kHalfWidth &&
                    std::fabs(o.start[1] - h.start[1]) < Hall::kWallHeight && z < oFirst && z > oLast)
                    return true;
            }
            return false;
        };
        if (!inside(back + slab)) {
            // Open where a street at about the hall's height passes through it.
            std::vector<std::pair<float, float>> spans = {{h.start[0] - Hall::kHalfWidth - 2 * slab, h.start[0] + Hall::kHalfWidth + 2 * slab}};
            for (const Hall& o : halls)
                for (const Floor& gap : o.gaps)
                    if (std::fabs(gap.height - h.start[1]) < Hall::kWallHeight && back + slab >= gap.low[1] && back + slab <= gap.high[1])
                        Subtract(spans, gap.low[0], gap.high[0]);
            for (size_t i = 0; i < spans.size(); ++i)
                pieces.push_back({PieceName("wall", h.space, i, "back"), {(spans[i].first + spans[i].second) / 2, h.start[1] + wall, back + slab},
                                  {(spans[i].second - spans[i].first) / 2, wall, slab}});
        }
        if (!inside(last - slab))
            pieces.push_back({PieceName("wall", h.space, h.rooms.size(), "end"), {h.start[0], h.start[1] + wall, last - slab},
                              {Hall::kHalfWidth + 2 * slab, wall, slab}});
        if (!h.yard) continue;
        // The yard's ground, its four walls and its platforms.
        const Floor& g = h.ground;
        const float cx = (g.low[0] + g.high[0]) / 2, cz = (g.low[1] + g.high[1]) / 2;
        const float hx = (g.high[0] - g.low[0]) / 2, hz = (g.high[1] - g.low[1]) / 2, yardWallHalf = Hall::kWallHeight / 2;
        const float t = slab;
        pieces.push_back({PieceName("yard", h.space, 0, "ground"), {cx, g.height - t, cz}, {hx, t, hz}});
        // A wall of the yard, left out where it runs across another space's yard at about its
        // height (the sets, the office and the graveyard lie on one ground): there the other
        // yard's ground goes on, and the wall would stand across that space's way.
        auto yardWall = [&](const char* part, float x, float z, float halfX, float halfZ) {
            const int along = halfX > halfZ ? 0 : 1;  // the wall runs along x or along z
            const float across = along == 0 ? z : x;
            std::vector<std::pair<float, float>> spans = {{(along == 0 ? x : z) - (along == 0 ? halfX : halfZ),
                                                           (along == 0 ? x : z) + (along == 0 ? halfX : halfZ)}};
            for (const Hall& o : halls) {
                const Floor& f = o.ground;
                if (&o == &h || !o.yard || o.storey || std::fabs(f.height - g.height) >= Hall::kWallHeight) continue;
                if (across <= f.low[1 - along] || across >= f.high[1 - along]) continue;
                std::vector<std::pair<float, float>> left;
                for (const auto& [a, b] : spans) {
                    if (f.low[along] > a) left.push_back({a, std::min(b, f.low[along])});
                    if (f.high[along] < b) left.push_back({std::max(a, f.high[along]), b});
                }
                spans = left;
            }
            // And where a street at about its height passes through it.
            for (const Hall& o : halls)
                for (const Floor& gap : o.gaps)
                    if (std::fabs(gap.height - g.height) < Hall::kWallHeight && across >= gap.low[1 - along] &&
                        across <= gap.high[1 - along])
                        Subtract(spans, gap.low[along], gap.high[along]);
            for (size_t i = 0; i < spans.size(); ++i) {
                const float mid = (spans[i].first + spans[i].second) / 2, half = (spans[i].second - spans[i].first) / 2;
                if (half <= 0) continue;
                const std::string name = PieceName("yard", h.space, i, part);
                if (along == 0) pieces.push_back({name, {mid, g.height + yardWallHalf, z}, {half, yardWallHalf, t}});
                else pieces.push_back({name, {x, g.height + yardWallHalf, mid}, {t, yardWallHalf, half}});
            }
        };
        yardWall("west", g.low[0] - t, cz, t, hz + 2 * t);
        if (h.opening[0] < h.opening[1]) {
            // The storey's east wall is open onto the stair shaft's landing.
            const float zl = g.low[1] - 2 * t, zh = g.high[1] + 2 * t;
            pieces.push_back({PieceName("yard", h.space, 0, "eastnorth"), {g.high[0] + t, g.height + yardWallHalf, (zl + h.opening[0]) / 2},
                              {t, yardWallHalf, (h.opening[0] - zl) / 2}});
            pieces.push_back({PieceName("yard", h.space, 0, "eastsouth"), {g.high[0] + t, g.height + yardWallHalf, (h.opening[1] + zh) / 2},
                              {t, yardWallHalf, (zh - h.opening[1]) / 2}});
        } else {
            yardWall("east", g.high[0] + t, cz, t, hz + 2 * t);
        }
        if (h.storey && last < g.low[1]) {
            // The hall goes on beyond the storey: its north wall leaves the hall's way open.
            const float west = h.start[0] - Hall::kHalfWidth, east = h.start[0] + Hall::kHalfWidth;
            const float wl = g.low[0] - 2 * t, eh = g.high[0] + 2 * t;
            pieces.push_back({PieceName("yard", h.space, 0, "northwest"), {(wl + west) / 2, g.height + yardWallHalf, g.low[1] - t},
                              {(west - wl) / 2, yardWallHalf, t}});
            pieces.push_back({PieceName("yard", h.space, 0, "northeast"), {(east + eh) / 2, g.height + yardWallHalf, g.low[1] - t},
                              {(eh - east) / 2, yardWallHalf, t}});
        } else {
            yardWall("north", cx, g.low[1] - t, hx + 2 * t, t);
        }
        yardWall("south", cx, g.high[1] + t, hx + 2 * t, t);
        auto floorPiece = [&](const char* kind, size_t i, const Floor& p) {
            pieces.push_back({PieceName(kind, h.space, i, ""),
                              {(p.low[0] + p.high[0]) / 2, p.height - t, (p.low[1] + p.high[1]) / 2},
                              {(p.high[0] - p.low[0]) / 2, t, (p.high[1] - p.low[1]) / 2}});
        };
        for (size_t i = 0; i < h.platforms.size(); ++i) floorPiece("platform", i, h.platforms[i]);
        for (size_t i = 0; i < h.terraces.size(); ++i) floorPiece("terrace", i, h.terraces[i]);
        for (size_t i = 0; i < h.ramps.size(); ++i) ramps.push_back({PieceName("ramp", h.space, i, ""), h.ramps[i]});
        for (size_t i = 0; i < h.groundRamps.size(); ++i) ramps.push_back({PieceName("ramp", h.space, i, "ground"), h.groundRamps[i]});
        for (size_t i = 0; i < h.walls.size(); ++i) {
            const Shape& w = h.walls[i];
            pieces.push_back({PieceName("stairs", h.space, i, ""), {w.centre[0], w.centre[1], w.centre[2]}, {w.half[0], w.half[1], w.half[2]}});
        }
        for (size_t i = 0; i < h.guides.size(); ++i) {
            const Shape& w = h.guides[i];
            pieces.push_back({PieceName("guide", h.space, i, ""), {w.centre[0], w.centre[1], w.centre[2]}, {w.half[0], w.half[1], w.half[2]}});
        }
    }
    // The streets: their floors, walls and ramps.
    for (const Hall& h : halls) {
        for (size_t i = 0; i < h.streetFloors.size(); ++i) {
            const Floor& f = h.streetFloors[i];
            pieces.push_back({PieceName("street", h.space, i, "floor"),
                              {(f.low[0] + f.high[0]) / 2, f.height - Hall::kSlab, (f.low[1] + f.high[1]) / 2},
                              {(f.high[0] - f.low[0]) / 2, Hall::kSlab, (f.high[1] - f.low[1]) / 2}});
        }
        for (size_t i = 0; i < h.streetWalls.size(); ++i) {
            const Shape& w = h.streetWalls[i];
            pieces.push_back({PieceName("street", h.space, i, "wall"), {w.centre[0], w.centre[1], w.centre[2]}, {w.half[0], w.half[1], w.half[2]}});
        }
        for (size_t i = 0; i < h.streetRamps.size(); ++i) ramps.push_back({PieceName("street", h.space, i, "ramp"), h.streetRamps[i]});
    }
    Out o;
    o.Raw("modelPCK").Raw("OBS0").I32(int32_t(pieces.size() + ramps.size() + layers.size() + frames.size()));
    for (const Piece& p : pieces) Box(o, p.name, p.centre, p.half, kNoCull | kCollision);
    for (const auto& [name, r] : ramps) RampBox(o, name, r);
    // One small box for each layer the story switches, far below the ground, out of every
    // character's way.
    const float half[3] = {10, 10, 10};
    for (size_t i = 0; i < layers.size(); ++i) {
        const float centre[3] = {30.0f * float(i), -1000.0f, 0};
        Box(o, "layer" + std::to_string(layers[i]), centre, half, kNoCull | kCollision);
    }
    for (size_t i = 0; i < frames.size(); ++i) {
        const float centre[3] = {30.0f * float(i), -1100.0f, 0};
        Box(o, frames[i], centre, half, kNoCull | kCollision);
    }
    return o.b;
}

Bytes VisibilityCache(int width, int height) {
    // The kit's backgrounds are painted at the farthest depth everywhere: every cell lets the
    // characters be seen.
    const std::vector<uint16_t> depth(size_t(width) * size_t(height), 0xFFFF);
    Visibility mask;
    mask.CreateMask(width, height, 1, 10000, width * 2, depth.data());
    const std::vector<uint8_t> bytes = mask.CacheBytes();
    return Bytes(bytes.begin(), bytes.end());
}

void ClosedRoomViewPlace(const ClosedRoom& room, size_t view, float at[3], float target[3], float* heightAngle) {
    // Just inside the west end of the view's part (for the first view the room's, behind door
    // 13 the door's end), below the floor over it, looking steeply down east across that part
    // with a lens wide enough for a person standing in any corner of the room: what stands
    // outside the room, beyond its walls or on the ground before them, shows beyond the room's
    // floor from there. A ray through a person meets the floor beyond him, so a later view's
    // camera at its own part's west end sees no one west of that part, and in its part it is
    // the nearer of those that see him: the automatic cameras, which choose the nearest, show
    // the view the rules show there, and the first view elsewhere in the room.
    constexpr float kInside = 0.5f, kAbove = 30, kLens = 110;
    const ClosedRoomView& v = room.views[view];
    const float across = (v.low[1] + v.high[1]) / 2;
    at[0] = (view == 0 ? room.floor.low[0] : v.West()) + kInside, at[1] = room.floor.height + kAbove, at[2] = across;
    target[0] = (v.low[0] + v.high[0]) / 2, target[1] = room.floor.height + Hall::kEyes / 2, target[2] = across;
    *heightAngle = kLens;
}

Bytes ClosedRoomVisibility(const ClosedRoom& room, size_t view, const std::string& cameraBlock) {
    constexpr int kWidth = 800, kHeight = 600;
    aCameraHandler cameras;
    if (!cameras.ParseText(cameraBlock.data(), cameraBlock.size()) || cameras.GetCount() != 1)
        return VisibilityCache(kWidth, kHeight);
    TMatrix viewProjection, inverse(1.0f);
    std::copy(cameras.Get(0)->viewProjection, cameras.Get(0)->viewProjection + 16, viewProjection.m);
    inverse.InverseExact(viewProjection);
    // A clip-space point (x, y, z, 1) back in the world.
    auto unproject = [&](double x, double y, double z, double out[3]) {
        const float* m = inverse.m;
        double w[4];
        for (int j = 0; j < 4; ++j) w[j] = x * m[j] + y * m[4 + j] + z * m[8 + j] + m[12 + j];
        for (int j = 0; j < 3; ++j) out[j] = w[j] / w[3];
    };
    std::vector<uint16_t> depth(size_t(kWidth) * kHeight, 0);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const double nx = (x + 0.5) / (kWidth / 2.0) - 1, ny = 1 - (y + 0.5) / (kHeight / 2.0);
            double o[3], far[3], d[3];
            unproject(nx, ny, 0, o);
            unproject(nx, ny, 0.5, far);
            for (int i = 0; i < 3; ++i) d[i] = far[i] - o[i];
            // Where the pixel's ray meets the floor: a part of a person standing there, or
            // between there and the camera, shows in it.
            if (!(d[1] < 0) || o[1] < room.floor.height) continue;
            const double t = (room.floor.height - o[1]) / d[1];
            const double on[3] = {o[0] + t * d[0], room.floor.height, o[2] + t * d[2]};
            if (room.views[view].Holds(on[0], on[2])) depth[size_t(y) * kWidth + size_t(x)] = 0xFFFF;
        }
    Visibility mask;
    mask.CreateMask(kWidth, kHeight, 1, 10000, kWidth * 2, depth.data());
    const std::vector<uint8_t> bytes = mask.CacheBytes();
    return Bytes(bytes.begin(), bytes.end());
}

}  // namespace kit
