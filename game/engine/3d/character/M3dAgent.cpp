/*
 * Queues a character's commands and carries them out one after another through its mover. The Add
 * methods only append records; Step hands them to Run, which starts a command on its first call
 * and afterwards reports whether it is finished. A direct move goes around the queue:
 * SetDirectMove stores it and the next Step passes it to the mover. Walks, runs, turns and steps
 * back share the one mover, so a lasting command blocks those behind it. Write and Read save and
 * restore the queue, the flags and a waiting direct move in the same field order.
 */
#include "game/engine/3d/character/M3dAgent.h"

#include <cmath>

#include "game/engine/3d/W3d.h"
#include "game/engine/3d/character/M3dMover.h"
#include "game/engine/3d/xStream.h"
#include "game/engine/application/aEvent.h"

void M3dAgent::Add(const Command& c) {
    // A locked agent drops the command silently; the caller gets no answer.
    if (locked) return;
    // Commands added at the head run in reverse order of their adding: A and then B leaves B, A.
    if (insertAtHead) queue.insert(queue.begin(), c);
    else queue.push_back(c);
    busy = 1;
}

// Unlike Clear this ignores the lock, drops a waiting direct move and also stops the mover, by a
// request for no movement at its present place and heading. The dropped commands raise no done
// event.
void M3dAgent::Reset() {
    queue.clear();
    pending = 0;
    busy = 0;
    if (mover) {
        const float here[3] = {mover->position[0], mover->position[1], mover->position[2]};
        mover->SetMoveRequest(kMoveNone, here, mover->heading, nullptr);
    }
}

void M3dAgent::Clear() {
    if (locked) return;
    queue.clear();
    // A direct move not yet handed over survives Clear, so it still counts as busy.
    busy = pending;
}

void M3dAgent::AddRun(float x, float y, float z, int flag) {
    Command c{kCommandRun};
    c.point[0] = x, c.point[1] = y, c.point[2] = z, c.flag = flag;
    Add(c);
}

void M3dAgent::AddWalk(float x, float y, float z, int flag) {
    Command c{kCommandWalk};
    c.point[0] = x, c.point[1] = y, c.point[2] = z, c.flag = flag;
    Add(c);
}

void M3dAgent::AddWait(int mode, float seconds, int, int, int) {
    // An infinite or NaN time would never count down to zero and would block the queue for good,
    // so it becomes 0.
    Command c{kCommandWait, mode, std::isfinite(seconds) ? seconds : 0.0f};
    Add(c);
}

void M3dAgent::AddTurnTo(float x, float y, float z) {
    Command c{kCommandTurnTo};
    c.point[0] = x, c.point[1] = y, c.point[2] = z;
    Add(c);
}

void M3dAgent::AddTurn(float degrees) {
    Command c{kCommandTurn};
    // The seconds field carries the angle here; Run passes it on as the requested heading.
    // AddWalkBack keeps its distance in the same field.
    c.seconds = degrees;
    Add(c);
}

void M3dAgent::AddEvent(int cause, int value, int flag, int extra, int a, int b, int cc) {
    Command c{kCommandEvent};
    c.words[0] = cause, c.words[1] = value, c.words[2] = flag, c.words[3] = extra;
    c.values[0] = a, c.values[1] = b, c.values[2] = cc;
    Add(c);
}

void M3dAgent::AddAnimation(int32_t source, int channel, float first, float last, int wait) {
    M3dAnimationRecord r;
    r.options[M3dAnimationRecord::kRange].flags = 1;
    r.options[M3dAnimationRecord::kRange].values[0] = first;
    r.options[M3dAnimationRecord::kRange].values[1] = last;
    // Nonzero makes the queue wait until the channel stops playing.
    r.item[1] = wait;
    AddAnimation2(source, channel, r);
}

void M3dAgent::AddAnimation2(int32_t source, int channel, const M3dAnimationRecord& record) {
    Command c{kCommandAnimation};
    c.words[0] = source, c.words[1] = channel;
    c.animation = record;
    Add(c);
}

void M3dAgent::AddAnimationStop(int32_t source) {
    Command c{kCommandAnimationStop};
    c.words[0] = source;
    Add(c);
}

// Takes effect at once, without the queue, and refuses a channel out of range, where a queued
// animation falls back to channel 0.
void M3dAgent::SetExpression(int channel, int32_t expression, float weight) {
    if (!mover || channel < 0 || channel >= M3dMover::kChannels) return;
    mover->channels[channel].SetSource(expression);
    mover->layerWeights[channel] = weight;
    mover->layerOn[channel] = 1;
}

void M3dAgent::AddLookAt(float x, float y, float z) {
    Command c{kCommandLookAt};
    c.point[0] = x, c.point[1] = y, c.point[2] = z;
    Add(c);
}

void M3dAgent::AddWalkBack(int32_t source, float distance) {
    Command c{kCommandWalkBack};
    c.words[0] = source;
    c.seconds = distance;
    Add(c);
}

bool M3dAgent::SetDirectMove(int kind, float x, float y, float z, float direction, float p0, float p1, float p2,
                             float p3, int, int, int) {
    // Refused while queued commands or a move are under way. A direct move that is only pending
    // does not refuse another: a second call before the next Step replaces the first.
    if (held || !queue.empty() || (mover && mover->Busy())) return false;
    direct = Command{kCommandDirect, kind};
    direct.point[0] = x, direct.point[1] = y, direct.point[2] = z;
    direct.seconds = direction;
    direct.values[0] = 0;
    // The first animation option serves as storage for the four move parameters, which Step hands
    // to the mover and WriteCommand saves with the rest.
    direct.animation.options[0].values[0] = p0, direct.animation.options[0].values[1] = p1;
    direct.animation.options[0].values[2] = p2, direct.animation.options[0].values[3] = p3;
    pending = 1;
    busy = 1;
    return true;
}

void M3dAgent::Done(const Command& c) {
    // The flag is both switch and payload: 0 keeps the end silent, another value travels in the
    // event so that the receiver can tell which command ended.
    if (c.flag && (c.kind == kCommandWalk || c.kind == kCommandRun || c.kind == kCommandTurnTo ||
                   c.kind == kCommandTurn || c.kind == kCommandWalkBack))
        W3dTriggerEvent(aEvent(kCauseCommandDone, objectId, c.kind, c.flag));
}

// Returns true once the command is finished. The started mark lives in the queued command itself,
// so one that lasts over several steps, or is restored from a save, does not make its request
// again.
bool M3dAgent::Run(Command& c, float seconds) {
    const bool first = !c.started;
    c.started = 1;
    switch (c.kind) {
        case kCommandEvent:
            W3dTriggerEvent(aEvent(c.words[0], c.words[1], c.words[2], c.words[3], c.values[0], c.values[1], c.values[2]));
            return true;
        case kCommandLookAt:
            if (mover) {
                for (int i = 0; i < 3; ++i) mover->lookTarget[i] = c.point[i];
                mover->headLook.on = 1;
            }
            return true;
        case kCommandAnimationStop:
            if (mover)
                for (M3dAnimationPlayer& p : mover->channels)
                    if (p.source == c.words[0]) p.Stop(0);
            return true;
        case kCommandAnimation: {
            if (!mover) return true;
            const int ch = c.words[1] >= 0 && c.words[1] < M3dMover::kChannels ? c.words[1] : 0;
            if (first) {
                mover->channels[ch].SetSource(c.words[0]);
                mover->PlayAnimation(ch, c.animation);
                // A source that cannot play (0, or missing) is over at once: its end event is
                // raised now, so that whatever waits for it goes on.
                if (!mover->channels[ch].playing && c.animation.endEvent.cause != 0) W3dTriggerEvent(c.animation.endEvent);
            }
            // Without the wait word the queue goes on at once while the animation plays; with it,
            // the command lasts as long as the channel does.
            return !c.animation.item[1] || !mover->channels[ch].playing;
        }
        case kCommandWait:
            // Mode 1 also halts the present movement; other modes leave the mover alone.
            if (first && c.mode == 1 && mover) {
                const float here[3] = {mover->position[0], mover->position[1], mover->position[2]};
                mover->SetMoveRequest(kMoveNone, here, mover->heading, nullptr);
            }
            // The remaining time is kept in the queued command. The starting step already counts:
            // a wait of 0.05 with steps of 0.033 leaves 0.017, then ends in the second step. The
            // surplus is not passed on to the next command.
            c.seconds -= seconds;
            return c.seconds <= 0.0f;
        default:
            break;
    }
    // The remaining kinds need a mover; without one they count as finished, so the queue cannot
    // stall.
    if (!mover) return true;
    if (first) {
        float target[3] = {c.point[0], c.point[1], c.point[2]};
        const float fast[4] = {1.0f, 0.0f, 0.0f, 0.0f};
        switch (c.kind) {
            case kCommandWalk: mover->SetMoveRequest(kMoveWalk, target, 0.0f, fast); break;
            case kCommandRun: mover->SetMoveRequest(kMoveRun, target, 0.0f, fast); break;
            case kCommandTurnTo: mover->SetMoveRequest(kMoveFace, target, 0.0f, fast); break;
            case kCommandTurn: mover->SetMoveRequest(kMoveTurnTo, target, c.seconds, fast); break;
            case kCommandWalkBack: {
                float ahead[2];
                M3dMover::Facing(mover->heading, ahead[0], ahead[1]);
                const float d = std::isfinite(c.seconds) ? c.seconds : 0.0f;
                // The target lies behind the character: facing (0, 1) at z = 5 with distance 2
                // gives z = 3.
                target[0] = mover->position[0] - ahead[0] * d;
                target[1] = mover->position[1];
                target[2] = mover->position[2] - ahead[1] * d;
                // The replaced animation stays set on the mover after this command ends.
                if (c.words[0]) mover->moveAnimations[3] = c.words[0];
                const float near[4] = {1.0f, 1.0f, 0.0f, 0.0f};
                mover->SetMoveRequest(kMoveBack, target, 0.0f, near);
                break;
            }
            default: return true;
        }
    }
    return !mover->Busy();
}

void M3dAgent::Step(float seconds, M3dModel* pose) {
    // Handed over before the mover steps below, so the move begins in this same step. Without a
    // mover it stays pending.
    if (pending && mover) {
        const float target[3] = {direct.point[0], direct.point[1], direct.point[2]};
        mover->SetMoveRequest(direct.mode, target, direct.seconds, direct.animation.options[0].values);
        pending = 0;
    }
    // Commands run in queue order; the first one that lasts holds the rest until it is done.
    for (int guard = 0; go && guard < 64 && !queue.empty(); ++guard) {
        if (!Run(queue.front(), seconds)) break;
        // Copied because the erase destroys the front entry, and reported only after removal, so a
        // handler that changes the queue cannot make the erase hit another command.
        const Command done = queue.front();
        queue.erase(queue.begin());
        Done(done);
    }
    if (mover) {
        // Taken before the step to recognise a move that ends in it. The started test below keeps
        // a command still waiting at the front from being removed when a direct move ends.
        const bool wasBusy = mover->Busy();
        mover->Step(seconds, pose);
        // A lasting command whose move ended in this step is done at once.
        if (wasBusy && !mover->Busy() && !queue.empty() && queue.front().started &&
            (queue.front().kind == kCommandWalk || queue.front().kind == kCommandRun ||
             queue.front().kind == kCommandTurnTo || queue.front().kind == kCommandTurn ||
             queue.front().kind == kCommandWalkBack)) {
            const Command done = queue.front();
            queue.erase(queue.begin());
            Done(done);
        }
        movementState = mover->state;
        blocked = mover->blocking[0];
    }
    // Worked out afresh after the queue and the mover have advanced, replacing the value set by
    // Add or SetDirectMove.
    busy = !queue.empty() || pending || (mover && mover->Busy());
}

namespace {

constexpr int32_t kMostSavedCommands = 4096;

bool WriteOption(xStream& s, const M3dAnimationOption& o) { return s.WriteI32(o.flags) && s.WriteFloats(o.values, 4); }

bool ReadOption(xStream& s, M3dAnimationOption& o) {
    if (!s.ReadI32(o.flags) || !s.ReadFloats(o.values, 4)) return false;
    for (float v : o.values)
        if (!std::isfinite(v)) return false;
    return true;
}

// The field order is the save format and must match ReadCommand. After the first failed write the
// remaining ones are skipped.
bool WriteCommand(xStream& s, const M3dAgent::Command& c) {
    bool ok = s.WriteI32(c.kind) && s.WriteI32(c.mode) && s.WriteF32(c.seconds) && s.WriteFloats(c.point, 3) &&
              s.WriteI32(c.flag) && s.WriteU8(uint8_t(c.started ? 1 : 0));
    for (int32_t w : c.words) ok = ok && s.WriteI32(w);
    for (int32_t v : c.values) ok = ok && s.WriteI32(v);
    const M3dAnimationRecord& a = c.animation;
    for (const M3dAnimationOption& o : a.options) ok = ok && WriteOption(s, o);
    for (int32_t i : a.item) ok = ok && s.WriteI32(i);
    return ok && s.WriteU8(a.backwards) && s.WriteU8(a.hold) && WriteEventWords(s, a.endEvent) && WriteBoneList(s, a.bones);
}

bool ReadCommand(xStream& s, M3dAgent::Command& c) {
    uint8_t started = 0;
    if (!s.ReadI32(c.kind) || !s.ReadI32(c.mode) || !s.ReadF32(c.seconds) || !s.ReadFloats(c.point, 3) ||
        !s.ReadI32(c.flag) || !s.ReadU8(started) || started > 1)
        return false;
    c.started = started;
    for (int32_t& w : c.words)
        if (!s.ReadI32(w)) return false;
    for (int32_t& v : c.values)
        if (!s.ReadI32(v)) return false;
    M3dAnimationRecord& a = c.animation;
    for (M3dAnimationOption& o : a.options)
        if (!ReadOption(s, o)) return false;
    for (int32_t& i : a.item)
        if (!s.ReadI32(i)) return false;
    if (!s.ReadU8(a.backwards) || !s.ReadU8(a.hold) || !ReadEventWords(s, a.endEvent) || !ReadBoneList(s, a.bones))
        return false;
    // Refused for the same reason AddWait filters its time; the points go to the mover as targets.
    for (float v : {c.seconds, c.point[0], c.point[1], c.point[2]})
        if (!std::isfinite(v)) return false;
    return true;
}

}  // namespace

bool M3dAgent::Write(xStream& s) const {
    bool ok = s.WriteI32(int32_t(queue.size()));
    for (const Command& c : queue) ok = ok && WriteCommand(s, c);
    const int32_t words[7] = {insertAtHead, locked, held, go, busy, stackState, pending};
    for (int32_t w : words) ok = ok && s.WriteI32(w);
    // The direct command is stored only when pending is set, the last of the seven words, which
    // tells Read whether one follows.
    return ok && (!pending || WriteCommand(s, direct));
}

bool M3dAgent::Read(xStream& s) {
    int32_t n = 0;
    // The count is checked before it sizes the vector, so a damaged save cannot demand a huge
    // allocation.
    if (!s.ReadI32(n) || n < 0 || n > kMostSavedCommands) return false;
    std::vector<Command> commands(size_t(n), Command{0});
    for (Command& c : commands)
        if (!ReadCommand(s, c)) return false;
    int32_t words[7];
    for (int32_t& w : words)
        if (!s.ReadI32(w)) return false;
    Command waiting{0};
    // The mode goes unfiltered into the mover's move request, so it has to be a known move kind.
    if (words[6] && (!ReadCommand(s, waiting) || !IsMoveKind(waiting.mode))) return false;
    // Members change only from here on, after everything was read; a failed Read leaves the agent
    // as it was.
    queue = std::move(commands);
    insertAtHead = words[0], locked = words[1], held = words[2], go = words[3], busy = words[4];
    stackState = words[5], pending = words[6] ? 1 : 0;
    direct = pending ? waiting : Command{};
    return true;
}
