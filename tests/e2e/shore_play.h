// Space 11's shore by input: the walk from where its way ends over the cover's spot into the
// kneeling spot, and the chain there that takes the diver under water.
#pragma once

#include "e2e/play_session.h"

namespace e2e::shore {

// Where the shore's way ends, north of the line where the shore's view comes in, facing south.
inline constexpr const char* kShoresWaysEnd = "-1271.59 9.07 -880 180";

bool ShoresView(const Picture& p);
bool IconShown(const Picture& p);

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
