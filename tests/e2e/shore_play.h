// Space 11's shore by input: the walk from where its way ends over the cover's spot into the
// kneeling spot, and the chain there that takes the diver under water.
#pragma once

#include "e2e/play_session.h"

namespace e2e::shore {

// Where the shore's way ends, north of the line where the shore's view comes in, facing south.
inline constexpr const char* kShoresWaysEnd = "-1271.59 9.07 -880 180";

bool ShoresView(const Picture& p);
bool IconShown(const Picture& p);
bool ActionOffered(const Picture& p);  // the action icon ("AICON_ACT")

// From the harbour's landing, where the church's call leaves him facing the quay (south), the
// kit's way down to the quay walked without a turn, each stretch held into a wall (about 14
// units a second; the town's far view over the yard stays the same all the way): forwards down
// the ramp to the quay's far side, sideways (to his right) east to the bend, forwards south
// through the final talk's spot, whose action icon shows as he passes, to the wall by the water,
// and sideways (to his left) west along it up onto the saw's floor into its spot at its end.
// Each step a later one needs is asserted (the caller checks HasFatalFailure()); the picture in
// the saw's spot.
Picture WalkFromTheLandingToTheSawsSpot(Player& player);
// From the saw's spot back along the quay: sideways (to his right) east to its end wall at the
// bend, then short steps backwards (north) into the final talk's spot, until its action icon
// shows. That picture, or the last one seen.
Picture WalkFromTheSawsSpotToTheFinalTalksSpot(Player& player);

// The game started where the shore's way ends (the chapter's calls for the church's landing and
// the shore), until his figure shows.
bool StartAtTheShoresWaysEnd(Player& player);

// On the shore's way's cover floor, north of the line where the shore's view comes in: south
// into the shore's view and on until the cover's spot offers its action, where he stops. That
// picture; an empty one, the test failed, when the shore's view does not come.
Picture WalkOntoTheCoversSpot(Player& player, const Compass& keys);

// From the cover's spot on south, down onto the kneeling floor until its south wall holds him
// (some 60 units past the spot, in the shore's view all the way, so the time held is the way
// walked), then short steps east until the kneeling spot's icon shows. That picture; an empty
// one, the test failed, when he is not in the shore's view past the cover's spot.
Picture WalkFromTheCoversSpotIntoTheKneelingSpot(Player& player, const Compass& keys);

}  // namespace e2e::shore
