#include "zone_driver.h"

ZoneDriver::ZoneDriver(aZone* global, aZone* space) : global_(global), space_(space) {}

template <class Call>
int ZoneDriver::WithFallBack(Call call) {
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
    return WithFallBack([&](aZone& z) {
        int o = object, i = index, l = location;
        return (z.*slot)(&o, &i, &l, e);
    });
}

int ZoneDriver::leftUp(int object, int index, int location, int x, int y) {
    return Input(&aZone::GameMouseLeftUp, object, index, location, aEvent(kCauseLocationInput, x, y));
}

int ZoneDriver::hover(int object, int index, int x, int y, int location) {
    return Input(&aZone::GameMouseLeftMove, object, index, location, aEvent(kCauseLocationInput, x, y));
}

int ZoneDriver::drag(int object, int index, int phase, int location) {
    return WithFallBack([&](aZone& z) {
        int o = object, i = index, l = location;
        return z.GameMouseLeftDrag(&o, &i, phase, &l, aEvent(kCauseLocationInput));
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
    return Send(&aZone::GameSoundEnd, aEvent(kCauseSoundEnd, soundId, kind, code));
}

int ZoneDriver::timer(int timerId) { return Send(&aZone::GameTimer, aEvent(kCauseTimer, timerId)); }

int ZoneDriver::actorStep(int actor, int sequence, int step, int kind) {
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
