// Space 10's church by input: the steeple's climb and its scene, and the confessional's
// sequences that open the purse, each played on from where a walk in the church brings the
// player (a test started there by the test aids, or a game played on from a save).
#pragma once

#include <string>

#include "e2e/play_session.h"

namespace e2e::church {

// The view or page of that name shows (read past the space's letters).
bool Named(const Picture& p, const std::string& name);
// The action icon shown starts with that name ("AICON_OPE", "AICON_VIE", ...).
bool IconIs(const Picture& p, const std::string& prefix);

// At the head of the steeple's climb, where the landing's north rail holds him, facing about
// north: east along the landing to its east rail, back south down the bridge onto the top, whose
// view and action icon show; the action key starts the scene, which runs on the game's timers
// and the end of the companion's fall, and ends with him below by the body, where the look icon
// shows. Each step a later one needs is asserted (the caller checks HasFatalFailure()).
void FromTheSteeplesLandingToItsTopAndItsScene(Player& player);

// Before the confessional, where its door's open icon shows: the action key plays the door's
// sequences, which walk him into the confessional, whose back shows the open icon; the action
// key there plays those that open the purse's door and walk him back out, and switch the
// purse's area on: a step forwards into it (the way out leaves him facing it) shows the look
// icon, and the action key opens the purse's page. A click on the
// purse opens it and puts its things in the bag; out of the purse's pages by their strips he
// stands in the view before the confessional again, still. Each step a later one needs is
// asserted (the caller checks HasFatalFailure()).
void OpenThePurseFromTheConfessionalsDoor(Player& player);

// From where the purse's pages leave him (in the purse's area before the confessional, facing
// south-west, still): a short turn faces him west; west along the nave's south side and a
// sidestep north onto the church door's line, some way east of the door, facing it.
void WalkFromThePurseOntoTheChurchDoorsLine(Player& player);

}  // namespace e2e::church
