// Playing one story space by input: the program started in a space (BRACKWOOD_START_SPACE, the
// way the chapter's own call enters it), the game menu's save reached with the pointer, and the
// story variables a save file holds, read back from it.
#pragma once

#include <functional>
#include <utility>
#include <map>
#include <optional>
#include <string>

#include "e2e/player.h"

namespace e2e {

// Starts the program so that the first chapter's start enters the story space.
bool StartInSpace(Player& player, int space);

// Starts the program the way space 11 hands the player over at its door to the stage: the
// chapter's call opens the way (the door's panels off), space 6 is entered with the player
// before the door facing the stage, and its walk 11063 takes him in.
bool StartWalkingOntoTheStage(Player& player);

// Space 11's hand-over onto the stage (StartWalkingOntoTheStage), then the first talk with the
// companion that the walk's end starts, each of its four choice sequences taken to its end by
// the keys, and the topics' list that its end shows closed: the restaurant's key is in the bag.
void WalkOntoTheStageAndTalk(Player& player);
// The first talk with the companion that his walk onto the stage begins, from its first choices
// on: each of its four choice sequences taken to its end by the keys, and the topics' list that
// its end shows closed.
void TakeTheStagesFirstTalk(Player& player);
// After the first talk: without a turn, sideways down the stage past its first scene into the
// south-west corner of its walls, which holds him whatever way the walk there went, backwards
// up the west wall a little and forwards into the area of the first scene's door from the
// north, near its middle; the ACTION key as its open icon shows opens it, and its sequence's
// end has the chapter take him out into space 11 at the stage's front door, facing south. The
// first picture of space 11 (empty when the program stopped).
Picture LeaveTheStageByTheFirstScenesDoor(Player& player);
// After the stage's back door (LeaveTheStageByTheFirstScenesDoor), as he stands facing south
// before the opening in the stage's yard wall: the town's street to the restaurant, walked
// without a turn, so that however slowly the frames come he keeps the heading the game gave
// him. Forwards out of the stage's yard to the wall at the first bend, sideways (to his left)
// along the town to the wall at the second, forwards down into the restaurant's yard and up its
// entrance until the line hands him over to space 5 and the entrance's view shows, then short
// steps on until the front door's open icon shows. That picture; empty or another when he did
// not get there (a failure is recorded).
Picture WalkTheTownsStreetToTheRestaurantsDoor(Player& player);
// The same street back, from where the restaurant's front door lets him out, facing north, just
// across the line into the town: forwards down off the raised entrance to the wall at its bend,
// sideways (to his left) along the town to the wall at the other and forwards into the stage's
// yard, where the back door's panel stops him. The last picture.
Picture WalkTheTownsStreetFromTheRestaurantToTheStagesBackDoor(Player& player);
// From before the stage's back door, facing north, across the stage's ground without a turn to
// its front door: round the walls of the town's way from the sets, whose mouth lies in the north
// wall east of the door, and east along the north wall into the door's area, as the walk from the
// sets comes to it (WalkTheTownFromTheSetsToTheStagesFrontDoor). The picture with the door's open
// icon, or the last one seen (a failure is recorded).
Picture WalkAcrossTheStagesGroundToItsFrontDoor(Player& player);
// From the foot of the grill door's way (WalkDownTheGrillDoorsWayToItsFoot), facing north as the
// estate's front door leaves him (some 20 degrees west of it), walked without a turn: east along
// the way's north wall out of its mouth into the motel's yard, north until the yard's west wall
// holds him and along it to the yard's north wall, and east along that wall until the end of the
// wall of the street past the stage's outside stops him, at the head of that street. The last
// picture.
Picture WalkFromTheGrillDoorsWayToTheStreetPastTheStage(Player& player);
// From there, on without a turn: a few steps sideways south into the street, east along it and
// down its ramp until its end wall holds him, and south down the street into the stage's front
// door's area, where its open icon shows. That picture; another when he did not get there (a
// failure is recorded).
Picture WalkTheStreetPastTheStageToItsFrontDoor(Player& player);
// From where the sets' exit north of the crane leaves him in the town, facing north, walked
// without a turn (the town's one view gives no place to steer by, so each stretch ends at a
// wall): west to the sets' west wall, north along it out of the sets to the end wall of the
// town's way, west along the way to its end wall, south down its ramp onto the stage's ground
// east of the front door and on into the ground, west to the stage's west wall, north to its
// north wall, and east along it in short steps until the front door's open icon shows. That
// picture, or the last one seen (a failure is recorded).
Picture WalkTheTownFromTheSetsToTheStagesFrontDoor(Player& player);
// From the front door's area on the stage's ground, as that walk leaves him against the north
// wall facing north, on without a turn: a few steps east to the middle of the opening before the
// door, north out along the street past the stage's outside to its end wall, west up its ramp and
// through the motel's yard along its north side to the yard's west wall, and south along that
// wall to the town's way, whose south wall stops him at its bend, the foot of the way up to the
// grill door. The last picture.
Picture WalkTheTownFromTheStagesFrontDoorToTheGrillDoorsWay(Player& player);
// From before the stage's back door, facing south as the first scene's door leaves him
// (LeaveTheStageByTheFirstScenesDoor), walked without a turn, each stretch held until a wall
// stops him but for a few timed ones from a wall: east into the stage's ground to its east wall,
// north along it to its north wall, west along that to the east wall of the mouth of the town's
// way from the sets, a few steps south clear of the mouth's walls (timed), a dozen units west
// onto its middle (timed), north up the way to its end wall, east along it to its end, south
// down into the sets' north-west corner and east onto the middle of the town's line back to the
// sets (both timed), and south across it until a view of the sets holds. That picture; another
// when he did not get there (a failure is recorded).
Picture WalkTheTownFromTheStagesBackDoorIntoTheSets(Player& player);
// From where the walk through the estate's open grill door into the town leaves him
// (WalkThroughTheGrillDoorIntoTheTown), facing north: east down the way and out of its mouth
// into the motel's yard, a few steps north clear of the mouth, west to the yard's west wall and
// south along it to the way's south wall at its bend: the foot of the way, where the walk from
// the stage comes to it. The last picture.
Picture WalkDownTheGrillDoorsWayToItsFoot(Player& player);
// From the foot of the way, facing north (as the estate's front door leaves him, some 20 degrees
// west of it): east out of the way's mouth into the motel's yard, north along its west wall
// some 150 units, east across the yard
// until the guide along the shed door's east side holds him, and south along it until the door's
// closed panel holds him in the corner the two make, in the door's area, where its open icon
// shows. That picture; another when he did not get there (a failure is recorded).
Picture WalkFromTheGrillDoorsWayToTheShedDoor(Player& player);
// From the foot of the way, facing north: west up the way across the line to the estate and
// through the grill door, which must be open, to the wall at the west side of the area before
// it (WalkBackThroughTheGrillDoorIntoTheEstate). The last picture.
Picture WalkUpTheGrillDoorsWayIntoTheEstate(Player& player);
// A key held for a walk of that many units (about 14 a second) and a tenth more, with a second to
// spare for each slowdown of the build, in pieces of at most 20 seconds with a picture read after
// each, so that the test keeps pace with the game however long the stretch; a wall ends the walk.
// The last picture.
Picture WalkFarToTheWall(Player& player, const char* key, int units);
// The action icon shown at the bottom right (an area's "AICON_OPE", "AICON_VIE", ...); empty
// when none shows.
std::string ActionIconShown(const Picture& p);
// Whether the open icon is offered.
bool OpenIconShows(const Picture& p);
// Waits until the kit's lit grey figures have stood still for a second (or none shows): a walk
// or turn the game gave him is over and the keys steer him again.
void WaitUntilStill(Player& player);
// Turns him by the angle with the turn keys, which turn him 100 degrees a second: to his right
// for a positive angle, to his left for a negative one; nothing for less than a degree.
void TurnBy(Player& player, double rightDegrees);

// Starts the program (with the environment's values over the test's own) and waits for the
// hall's first view, where a new game begins, and a moment more (fails the test when the view
// does not show).
void StartInTheHall(Player& player, const std::vector<std::pair<std::string, std::string>>& environment = {});

// Starts the program with the player in the manor's dining room, facing along the line through
// the lounge's area, walks a few steps into that area and opens the lounge's page there with the
// action key (fails the test when it does not show).
void OpenTheLounge(Player& player);

// From a new game's start, no test aids: the program started plainly, the hall's first view
// waited for, short steps back (towards the front door behind him) until the door's open icon
// shows, one more into its area, a quarter turn standing to face east along the line through
// the dining room into the lounge's area, and on along it until the action key opens the
// lounge's page (fails the test when it does not show): as after OpenTheLounge, the back key
// walks him back along the line he came in by.
void OpenTheLoungeFromTheStart(Player& player);
// On the lounge's page: the drinks cabinet's page, its second bottle clicked, which puts the
// glass stopper in the bag, the line about it let go by, and back by the pages' strips to the
// dining room's view (fails the test where a page does not show).
void TakeTheStopperFromTheDrinksCabinet(Player& player);

// A view of the manor's cellar shows.
bool CellarViewShows(const Picture& p);
// From the hall's first view of a new game (he stands just inside the front door, facing into
// the house): across the ground storey to the stair shaft beyond its east wall, down its outer
// ramp to the cellar's landing, half a turn there, and west into the cellar to the camera area
// round the cupboards, a few units short of the cupboard's area, facing it (fails the test where
// a view he must come to does not show).
void WalkDownToTheCellarsCupboard(Player& player);
// Short steps on into the cupboard's area, the action key pressed as he walks, until its page
// (12026) shows: that picture, or the last one seen.
Picture OpenTheCellarsCupboard(Player& player);
// On the cupboard's page: its door opened, the flour and the cinnamon taken by clicks, each
// one's line let go by.
void TakeTheFlourAndTheCinnamon(Player& player);

// From the cupboard's page (OpenTheCellarsCupboard), walked without a turn but one: the page
// closed, east to the cellar's east wall, along it to the north wall and back to the opening
// onto the shaft's lower landing, up the outer ramp to the ground storey's landing, west into
// the ground storey to the lounge's line, a quarter turn standing to face east along it, and
// north into the lounge's area, where the action key opens the lounge's page. That picture, or
// the last one seen (a failure is recorded where a step he must come to does not show).
Picture OpenTheLoungeFromTheCellarsCupboard(Player& player);
// The bag opened with the right button (again while the pointer's line or another display keeps
// it shut), showing that many categories, the one in row `category` chosen, then the object in row
// `row` of it (the bag's objects of a category in the order of their ids): with an object held,
// the story hears the two together. The picture after the click; empty when the bag's rows were
// not there.
Picture ChooseFromTheBag(Player& player, int categories, int category, int row);
// The same, and true when the object is then held (no line or menu shows).
bool HoldFromTheBag(Player& player, int categories, int category, int row);

// On the lounge's page: the apples on its table taken, the butter of its close-up page taken,
// each one's line let go by, and back by the pages' strips to the dining room's view.
void TakeTheApplesAndTheButter(Player& player);
// From the lounge's area, the page closed: a second's walk on by the key along the line to the
// kitchen's entry, the action key pressed as he walks until the worktop page (12004) shows. That
// picture, or the last one seen.
Picture OpenTheWorktopFromTheLounge(Player& player, const char* key);
// On the worktop page, as it first shows: the sideboard opened and both its compartments
// emptied (the lemon and the large spoon into the bag, the mixing bowl to the table page), the
// oven opened, which closes the sideboard, and the empty dish taken out onto the worktop.
void EmptyTheSideboardAndTakeTheDish(Player& player);
// From the worktop page after that: the table page, its two sugars taken, and the butter, held
// from the bag (of that many categories, the kitchen's things the first; the butter in row
// `butter`), used on the dish, which is greased.
void TakeTheSugarsAndGreaseTheDish(Player& player, int categories, int butter);

// The lounge's page closed again (OpenTheLounge, then its back strip): he stands in its area,
// still facing along the line he walked in by, so the back key walks him back along that line
// without a turn. Short steps until the front door's open icon shows (the door's area lies
// beside the line, within his reach as he passes it): that picture, or the last one seen.
Picture WalkFromTheLoungeBackToTheFrontDoor(Player& player);
// The action key at the manor's front door: its sequence walks him out into the estate. The
// first picture of the estate's view, once its walk is over (a failure is recorded when no
// view of the estate shows).
Picture LeaveTheManorByTheFrontDoor(Player& player);

// The keys that walk him north (+z), south, east (+x) and west without a turn, as he faces about
// north (the way the manor's front door leaves him in the estate) or south (towards that door);
// the walls a walk ends at take up what it drifts.
struct Compass {
    const char *north, *south, *east, *west;
};
inline constexpr Compass kFacingNorth{"Up", "Down", "A", "D"};
inline constexpr Compass kFacingSouth{"Down", "Up", "D", "A"};
// The estate's ways, walked without a turn, each long stretch ending at a wall that holds him
// however far the held key would take him. From before the manor's front door (where its walk
// out leaves him): north out through the opening behind the house and down the way's ramp to its
// far wall, east along it to the next wall, and south in short steps until the grill door's
// action icon shows. That picture, or the last one seen.
Picture WalkRoundToTheGrillDoor(Player& player, const Compass& keys);
// After the grill door is open and its page closed, as the walk round left him at the north end
// of the area before the door: south until the way's end wall holds him, on the doorway's line,
// then east in short steps through the doorway until a view of the town shows, and on a little
// down the town's way, clear of the door's area and of the town's line back to the estate (the
// two lie a unit apart, so while he touches both each step hands him from one space to the
// other). The last picture.
Picture WalkThroughTheGrillDoorIntoTheTown(Player& player, const Compass& keys);
// Back from there: west through the open door until the wall at the west side of the area
// before it holds him, clear of the door's area (which hands him back to the town) on the
// estate's side. The last picture: the town's last view stays up there, as none of the estate's
// cameras sees the area before the grill door, until a view of the estate's areas comes on
// the way on.
Picture WalkBackThroughTheGrillDoorIntoTheEstate(Player& player, const Compass& keys);
// From the area before the grill door back round the house: north to the way's far wall, west
// along it to its end, and south up the ramp through the opening behind the house until the
// manor's front door, closed behind him, holds him in its area, where its open icon shows. That
// picture, or the last one seen.
Picture WalkRoundBackToTheFrontDoor(Player& player, const Compass& keys);
// The action key at the manor's front door from the estate: he turns to it, his hand opens it,
// he walks in, and the chapter takes him back into the manor. The first picture of a view of the
// house (a failure is recorded when none shows).
Picture EnterTheManorByTheFrontDoor(Player& player);

// Opens the game menu with the right button (going round to it from the bag when the bag holds
// something), chooses "Save game" and its first slot with the pointer, and waits until the
// slot's file is there (written whole: a temporary file, then renamed). The file's content;
// empty when none came in time.
std::string SaveThroughMenu(Player& player);
// The same with something in the bag, where the right button opens the bag: Left twice goes
// round to the game menu (past the telephone), whose "Save game" and first slot are clicked.
std::string SaveThroughTheBag(Player& player);

// The story variables of a saved game: byte, word and double-word variables by id.
struct StoryVariables {
    std::map<int, int> bytes, words, doubleWords;
    bool Empty() const { return bytes.empty(); }
};
// The variable handler's section is found by its layout (for each kind a count, then records
// of id, value and zone, bytes first, then words, then double words, then floats); empty when
// the file holds none.
StoryVariables ReadStoryVariables(const std::string& save);
// The bag's list in a saved game: a count of 1 to 20, then as many object ids, each a bag
// object's (5000 to 5999), then the one held; true when such a list holds the object.
bool BagHolds(const std::string& save, int object);
// The story space a saved game is in; -1 when the file is too short for it or a count is out of
// bounds.
int ActiveSpace(const std::string& save);
// Where the player's figure stands in a saved game and its heading (degrees, as the place a test
// start is given with: 0 faces north, +z, and -90 east, +x), read from the 3D instances at the
// file's end; none when the file holds no player's mover.
struct Placement {
    double x = 0, y = 0, z = 0, heading = 0;
};
std::optional<Placement> PlayersPlacement(const std::string& save);
std::optional<double> PlayersHeading(const std::string& save);
// The heading that faces from where he stands towards the place (x, z) on the ground.
double HeadingTowards(const Placement& from, double x, double z);

// The kit's picture of that name shows with its top-left corner within a few pixels of (x, y)
// (its name in cells of 2 pixels, or of 1 for a picture under 100 pixels wide).
bool PictureAt(const Picture& p, int x, int y, const std::string& name);
// The view or page of that name shows: its name is read past its first three letters ("A01",
// the space's), which a picture of the view may cover.
bool LocationShows(const Picture& p, const std::string& name);
// The view's name begins with one of the `|`-separated prefixes ("A06S00|A11S").
bool NameBegins(const Picture& p, const std::string& prefixes);
// A view of the town: the names of its own locations ("A11S...") and of the sound stage's
// outside ("A06S00..."), which watch its ways.
inline constexpr const char* kTownsViews = "A06S00|A11S";
bool TownsView(const Picture& p);
// After the start: the opening film plays for as many frames as a frame's time lets it, then a
// view whose name begins with `prefix` ("A09") shows; the picture a moment (60 frames) later.
Picture FirstViewOf(Player& player, const char* prefix);
// A click, then the pictures until one shows what is wanted: that picture, or the last one seen.
Picture ClickUntil(Player& player, int x, int y, const std::function<bool(const Picture&)>& wanted);
// Short steps with the key held a tenth of a second (1.4 units of a walk) until the picture
// shows what is wanted, at most `steps` of them: the last picture. A place only a few units deep
// is found this way however slowly the frames come, where a held key walks on past it while the
// pictures are read.
Picture StepUntil(Player& player, const char* key, const std::function<bool(const Picture&)>& wanted, int steps);
// Where one space's exit and the next space's line back overlap, or two areas meet, each frame or
// so may hand him from one to the other: short steps on with the key until the pictures, looked
// at every third frame ten times running (an odd count, so that a hand-over every frame or two
// is seen), all show what is wanted, at most `steps` of them. True when it held.
bool StepOnUntilItHolds(Player& player, const char* key, const std::function<bool(const Picture&)>& wanted, int steps = 20);
// Across two spaces' hand-over lines that overlap: on out of their reach (a figure standing in
// both stays in the space it was handed to last, and a game saved there is handed over once
// more as it is loaded), then as above. True when it held.
bool StepOnAcrossTheLines(Player& player, const char* key, const std::function<bool(const Picture&)>& wanted);
// A conversation's choice list shows: its rows' light strips at the left, from (150, 350) down.
bool TalkListShows(const Picture& p);
// The pointer moved off the page and the line shown about an object new in the bag let go by,
// before the next click.
void NoChoiceShown(Player& player);
// After a click that puts an object in the bag, the pointer moved off the page: the line shown
// about it, which may come a moment later, looked for until it shows, then let go by (its
// highlight blinks: until five pictures running show no row). Whether it showed.
bool NewObjectsLineLetGoBy(Player& player);

// How many rows of the choice display's panel (rows of 22 pixels from (150, 90), the menus' and
// the line shown about an object new in the bag) show their light strip.
int MenuRows(const Picture& p);
// The bag opened with the right button, pressed again while the pointer's line or another display
// keeps it shut (up to `tries` times): the picture with its rows, or the last one seen.
Picture OpenTheBag(Player& player, int tries = 20);

// How many pixels of the rectangle show the light cream of the choice rows.
int CreamPixels(const Picture& p, int left, int top, int right, int bottom);
// Where the kit's lit grey figures stand in the picture: the middle of their pixels from row `top`
// down and `margin` pixels inside the frame's edges (the location's name above, the borders of
// pictures shown over the view at the edges); (-1, -1) when none shows.
std::pair<double, double> FiguresMiddle(const Picture& p, int top = 30, int margin = 2);

// The location's name, which a placeholder background carries in its top-left corner: how many
// pixels of that corner differ between two pictures.
int NameCornerDiffers(const Picture& a, const Picture& b);
// The name a placeholder picture carries, read back from the window's picture: the generated
// pictures write their name (upper case) in a block font of 3 x 5 cells, each `scale` pixels
// square (4 for the full-screen backgrounds, 2 for overlays and films under 400 pixels wide),
// from 4 pixels inside their top-left corner (left, top). The first line, up to the first cell
// that is not a letter of the font; empty when none is there.
std::string NameAt(const Picture& p, int left = 0, int top = 0, int scale = 4);
// How many pixels below the name and inside the frame's light border show the kit's lit grey
// figures (much brighter than the dark placeholder backgrounds and not their yellow names).
int LitGreyPixels(const Picture& p);
// How many pixels below the name and inside the border differ clearly from the placeholder
// background's own colour (the commonest there): the figures, lit or in the dark.
int OffBackgroundPixels(const Picture& p);

}  // namespace e2e
