// Space 9's production office by input: the walk from outside its entrance door, where the sets
// hand the player over, through the office (its screen lowered on the way) into the back room and
// up to the body, whose close-up page it opens.
#pragma once

#include <string>

#include "e2e/play_session.h"

namespace e2e::office {

// The view or page of that name shows (the name read from the picture's top-left corner).
bool Named(const Picture& p, const std::string& name);

// From before the door east of the sets, in their yard (facing north-east as its walk through
// leaves him): a turn to face west, west along the door's line, south (his left) to the line
// south of the office, west along it to below the office's entrance and north up onto the
// office's floor until the exit to space 9 there hands him over (the view outside the office's
// entrance door), and, once the space's entry pause is over, a quarter turn to face the door
// (north). Each step a later one needs is asserted (the caller checks HasFatalFailure()).
void WalkFromTheSetsEastDoorToTheEntranceDoor(Player& player);

// From outside the entrance door (the view there showing), facing the door (north), with the
// story's progress past the sets' crane scene: the door worked and walked through, the screen
// walked to and lowered (or, when `lowerTheScreen` is false, left up: from where the walk in
// ends a short step sideways and on to the back room's door), the back room's door walked
// through and the body's close-up page opened with the action key, the pointer moved over it.
// Each step a later one needs is asserted (the caller checks HasFatalFailure()); the page's
// picture when it ends.
Picture WalkFromTheEntranceDoorToTheBodysPage(Player& player, bool lowerTheScreen = true);

// The bag opened and the object whose icon has that name ("OBJ_148") taken from it to hold: each
// category's list gone through, the pointer over each row until the icon it brings up beside the
// pointer is that one, which is clicked. False when no row shows it.
bool HoldFromTheBag(Player& player, const std::string& icon);

}  // namespace e2e::office
