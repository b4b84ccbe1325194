// Collision contacts and collider heartbeats. Colliders come with the collision spaces; until
// then no contact is ever reported and nothing happens here.
#include "game/engine/application/aEvent.h"

int aEventHandler::TranslateCollision(aEvent&) { return 0; }
int aEventHandler::TranslateHeartbeat(aEvent&) { return 0; }
