/*
 * Turns plain test arguments into the events a space script receives, and sends them all down one
 * path. A public call packs its values into an aEvent. Send takes it from there for slots that
 * want only the event, while Input and drag add pointers to the object, hot spot and location. All
 * of them end in WithFallBack, which calls the space and then, if need be, the global space. Boot
 * comes before any of this, since it gives both zones their Init and GameInit.
 */
#include "zone_driver.h"

#include "fake_world.h"
#include "game/engine/control/aAccesibility.h"

namespace {

// The accessibility the location handler would pass for hot spot `index` of the object.
struct aHitAccess {
    // The parameter stays 0 when no FakeWorld is installed, the object is unknown or the index
    // lies outside its hot spots.
    aHitAccess(int object, int index) {
        access.index = index;
        int param = 0;
        if (auto* world = dynamic_cast<FakeWorld*>(aStoryBackend::Installed()))
            if (FakeWorld::Object* o = world->Find(object))
                if (index >= 0 && index < static_cast<int>(o->hotSpots.size())) param = o->hotSpots[index].param;
        access.SetHotSpot(0, 0, 800, 600, 0x3FC00000, 1, 1, param, 0);
    }
    // The pointer leads into this object, so the aHitAccess must outlive the slot call that
    // receives it.
    void* Get() { return access.index < 0 ? nullptr : &access; }
    aAccesibility access;
};

}  // namespace

ZoneDriver::ZoneDriver(aZone* global, aZone* space) : global_(global), space_(space) {}

template <class Call>
int ZoneDriver::WithFallBack(Call call) {
    // The space's answer is what the caller gets; the global space's is dropped. If the space
    // answers 1, the global space still sees the event and the result is 1.
    const int answer = call(*space_);
    if (answer != kEventHandled && global_ && global_.get() != space_.get()) call(*global_);
    return answer;
}

void ZoneDriver::Boot(int spaceId, int argument) {
    if (global_) {
        global_->Init(kGlobalZoneId, "GL", "GL", kLoadFromFiles, 2);
        global_->GameInit();
    }
    space_->Init(spaceId, "space", "00", kLoadFromArchive, 1);
    space_->GameInit();
    WithFallBack([&](aZone& z) { return z.GameSetSpace(argument); });
}

int ZoneDriver::Send(int (aZone::*slot)(aEvent), const aEvent& e) {
    return WithFallBack([&](aZone& z) { return (z.*slot)(e); });
}

int ZoneDriver::Input(int (aZone::*slot)(void*, void*, void*, aEvent), int object, int index,
                      int location, const aEvent& e) {
    // The locals are made anew for each zone, so whatever the space writes through these pointers
    // doesn't reach the global space.
    return WithFallBack([&](aZone& z) {
        int o = object, l = location;
        aHitAccess hit(object, index);
        return (z.*slot)(&o, hit.Get(), &l, e);
    });
}

int ZoneDriver::click(int object, int param, int location, int x, int y) {
    // Without a FakeWorld the index stays -1, and the slot then gets a null hot spot.
    int index = -1;
    if (auto* world = dynamic_cast<FakeWorld*>(aStoryBackend::Installed()))
        index = world->HotSpotWithParam(object, param);
    return leftUp(object, index, location, x, y);
}

int ZoneDriver::leftUp(int object, int index, int location, int x, int y) {
    return Input(&aZone::GameMouseLeftUp, object, index, location, aEvent(kCauseLocationInput, x, y));
}

int ZoneDriver::hover(int object, int index, int x, int y, int location) {
    return Input(&aZone::GameMouseLeftMove, object, index, location, aEvent(kCauseLocationInput, x, y));
}

int ZoneDriver::drag(int object, int index, int phase, int location, int x, int y) {
    // Input can't serve here, because this slot takes the phase between the hot spot and the
    // location.
    return WithFallBack([&](aZone& z) {
        int o = object, l = location;
        aHitAccess hit(object, index);
        return z.GameMouseLeftDrag(&o, hit.Get(), phase, &l, aEvent(kCauseLocationInput, x, y));
    });
}

int ZoneDriver::key(int object, int index, int virtualKey, bool down, int location) {
    return Input(&aZone::GameKeyPress, object, index, location,
                 aEvent(kCauseLocationInput, 0, 0, virtualKey, 0, down ? 2 : 1));
}

int ZoneDriver::collider(int colliderId, int phase, int mover, int location) {
    return Send(&aZone::GameCollider, aEvent(kCauseCollision, location, colliderId, mover, 0, phase));
}

int ZoneDriver::action(int colliderId, int location, int mover) {
    return Send(&aZone::GameActionButton, aEvent(kCauseActionButton, location, colliderId, mover));
}

int ZoneDriver::soundEnd(int soundId, int code, int kind) {
    // The event carries kind before code, the reverse of this method's parameters.
    return Send(&aZone::GameSoundEnd, aEvent(kCauseSoundEnd, soundId, kind, code));
}

int ZoneDriver::timer(int timerId) { return Send(&aZone::GameTimer, aEvent(kCauseTimer, timerId)); }

int ZoneDriver::actorStep(int actor, int sequence, int step, int kind) {
    // Packs three values into one int: sequence 1001, step 3, kind 1 give 65601536 + 768 + 1 =
    // 65602305. Step and kind must each stay within 0 to 255 or they spill into the field above.
    return Send(&aZone::GameActor, aEvent(kCauseActor, 0, actor, kind + 256 * step + 65536 * sequence));
}

int ZoneDriver::actorUser(int p1, int p2, int p3) {
    return Send(&aZone::GameActorUser, aEvent(kCauseActorUser, p1, p2, p3));
}

int ZoneDriver::anim(int animationId, int frame, int last) {
    return Send(&aZone::Game2DAnimation, aEvent(kCause2DAnimation, animationId, 8, 1, frame, last));
}

int ZoneDriver::seduction(int code, int p2, int p3, int p4) {
    return Send(&aZone::GameSeduction, aEvent(kCauseChoiceSequence, code, p2, p3, p4));
}

int ZoneDriver::bag(int object) { return Send(&aZone::GameBag, aEvent(kCauseBag, object)); }

int ZoneDriver::frame(int number) {
    return Send(&aZone::GameFrameProcess, aEvent(kCauseFrame, number, 0, 16));
}

int ZoneDriver::enter(int location, int via) {
    return Send(&aZone::GameLocationeEnter, aEvent(kCauseLocation, location, via));
}

int ZoneDriver::exit(int location) {
    return Send(&aZone::GameLocationeExit, aEvent(kCauseLocation, location));
}
