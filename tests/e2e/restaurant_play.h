// Space 5's restaurant by input: the steps its play tests share, from the painting in the main
// room through the kitchen and its light, the bag and its gas trap, and on to the lever outside. Each step a later one needs
// is asserted (the caller checks HasFatalFailure()).
#pragma once

#include <string>

#include "e2e/play_session.h"

namespace e2e::restaurant {

// In the front door's area outside, its open icon shown, with the restaurant's key in the bag:
// the ACTION key has him turn to the door and put his hand on it; a second later (the game's
// timer) the key opens it, its icon showing in the bag meanwhile, and his walk through it
// shows the main room. Asserts the main room and the key's picture, come and gone.
void ThroughTheFrontDoorIntoTheMainRoom(Player& player);
// Back out from the main room, where the walk in through the front door ended in the door's area
// on the room's side: the ACTION key has him turn to the door and put his hand on it; a second
// later (the game's timer) it opens without a key from inside, and the game walks him out onto
// the raised entrance, facing the town (north), a step short of the line before the door; his
// steps on across it hand him over to the town (space 11). Asserts and returns that view of the
// town.
Picture OutThroughTheFrontDoorIntoTheTown(Player& player);

// A picture that shows that view or page.
bool Shows(const Picture& p, const char* name);
// What a picture shows, for a failure's message: its name, the action icon and the choice rows.
std::string Seen(const Picture& p);

// In the viewing spot before the painting, facing it (where the approach leaves him free): its
// page opened with the ACTION key as the spot offers it, the painting moved aside, the key behind
// it clicked into the bag, and the strip at the page's foot back to the main room.
void TakeTheKeyBehindThePainting(Player& player);
// Back west along the room (he still faces the painting) until the closed kitchen door stops him
// in its area; turned right until the view by the door shows, its open icon is offered, and the
// ACTION key has him open it with the key and walk through into the dark kitchen.
void IntoTheDarkKitchen(Player& player);
// In the dark kitchen, where the walk through the door left him facing west a little south of the
// light switch's spot: turned left until he faces the switch and its icon is offered, the ACTION
// key has him reach for it; the kitchen is lit in the middle of his reach, he turns, says his line
// and steps on, and the switch's page shows. Leaving it (the strip at its foot) shows the lit
// kitchen.
void LightTheKitchen(Player& player);
// Out again by the kitchen door. The walk after the switch's line leaves him in the oven's
// viewing spot, looking at the oven (its look icon shows), where the rules switch the kitchen
// door's area off: short steps back until he is out of it (the icon goes), then turned left
// until he faces past north, where the door's area shows the view of the kitchen's door side,
// and on a quarter turn to face the door (east). Short steps forward into the door's area until
// its open icon shows; the ACTION key has him open it (the game's timer) and walk out, down the
// kit's ramp, into the main room by the door.
void BackOutIntoTheMainRoom(Player& player);
// In the lit kitchen, after his walk from the switch, before the oven: its page opened, F5 on it
// (the space's jump key, which puts him beside the bag with a knife and scissors in the bag), the
// knife held from the bag and the ACTION key until he kneels (the icon goes); the film and the
// lens show and the lit kitchen's view by the bag comes back as he stands up and the door locks.
void CutTheBagWithTheKnife(Player& player);
// The program started in the restaurant's main room before the painting, the painting's key, the
// dark kitchen and its light, and the bag cut with the knife.
void IntoTheLitKitchenAndCutTheBag(Player& player);
// By the cut bag with the kitchen door locked: a quarter turn left faces him about east and the
// walk brings him into the locked door's area, which offers the open icon. The first ACTION tries
// the door (the game's timer finds it locked), each one after a kick; the icon comes back after
// each but the fifth, whose kick breaks the door: he stands in the main room's view by the door.
void KickTheLockedKitchenDoorOpen(Player& player);

}  // namespace e2e::restaurant
