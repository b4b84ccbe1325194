// Boots a space script the way the game does (the global space's content first, then the
// space's own set-up and its entry) and hands it events, passing each one on to the global
// space unless the space answers 500001. With a FakeWorld installed the story calls land in
// the fake; without one they reach the game's handlers.
#pragma once

#include <memory>

#include "game/engine/application/aEvent.h"
#include "game/engine/application/aZone.h"

class ZoneDriver {
public:
    // global: the script of space 21 (may be null: no fall-back). Takes ownership of both.
    ZoneDriver(aZone* global, aZone* space);

    // The global space's set-up, then the space's set-up and GameSetSpace (argument), passed
    // on to the global space.
    void Boot(int spaceId, int argument = 1);

    // Event injection; each answers what the space answered. The pointer callbacks get the
    // hit hot spot as the location handler hands it over: its index and, when a FakeWorld is
    // installed and holds that hot spot, its declared parameter (else 0); index -1: none.
    int leftUp(int object, int index, int location = 0, int x = 0, int y = 0);
    // A click on the object's first hot spot declared with that parameter.
    int click(int object, int param, int location = 0, int x = 0, int y = 0);
    int hover(int object, int index, int x, int y, int location = 0);
    int drag(int object, int index, int phase, int location = 0, int x = 0, int y = 0);
    int key(int object, int index, int virtualKey, bool down, int location = 0);
    int collider(int colliderId, int phase, int mover = 5001, int location = 0);
    int action(int colliderId, int location = 0, int mover = 5001);
    int soundEnd(int soundId, int code = 4097, int kind = 3);
    int timer(int timerId);
    int actorStep(int actor, int sequence, int step, int kind);
    int actorUser(int p1, int p2, int p3);
    int anim(int animationId, int frame, int last);
    int seduction(int code, int p2, int p3, int p4);
    int bag(int object);
    int frame(int number = 1);
    int enter(int location, int via = 0);
    int exit(int location);
    // Any slot taking only an event, with the event given.
    int Send(int (aZone::*slot)(aEvent), const aEvent& e);

    aZone* Space() const { return space_.get(); }
    aZone* Global() const { return global_.get(); }

private:
    template <class Call>
    int WithFallBack(Call call);
    int Input(int (aZone::*slot)(void*, void*, void*, aEvent), int object, int index, int location,
              const aEvent& e);

    std::unique_ptr<aZone> global_;
    std::unique_ptr<aZone> space_;
};
