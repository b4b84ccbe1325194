// Space 9's production office by input: the walk from outside its entrance door, where the sets
// hand the player over, through the office (its screen lowered on the way) into the back room and
// up to the body, whose close-up page it opens.
#pragma once

#include <string>

#include "e2e/play_session.h"

namespace e2e::office {

// The view or page of that name shows (the name read from the picture's top-left corner).
bool Named(const Picture& p, const std::string& name);

// From outside the entrance door (the view there showing), facing the door (north), with the
// story's progress past the sets' crane scene: the door worked and walked through, the screen
// walked to and lowered, the back room's door walked through and the body's close-up page opened
// with the action key, the pointer moved over it. Each step a later one needs is asserted (the
// caller checks HasFatalFailure()); the page's picture when it ends.
Picture WalkFromTheEntranceDoorToTheBodysPage(Player& player);

// The bag opened and the object whose icon has that name ("OBJ_148") taken from it to hold: each
// category's list gone through, the pointer over each row until the icon it brings up beside the
// pointer is that one, which is clicked. False when no row shows it.
bool HoldFromTheBag(Player& player, const std::string& icon);

}  // namespace e2e::office
