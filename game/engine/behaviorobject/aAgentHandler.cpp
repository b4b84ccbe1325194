/*
 * Walks agents through their goal lists. Start picks a goal and Plan turns it into a list of
 * vertex ids; each Update then hands one vertex to the command agent once that is no longer busy,
 * and when the list is used up it raises the goal's event and plans the next goal. The handler
 * looks the graph up by graphId, passes start, stop, kill and revive events to the agent named in
 * p1, and writes or rebuilds the agent list for a saved game.
 */
#include "game/engine/behaviorobject/aAgentHandler.h"

#include <algorithm>
#include <cmath>

#include "game/engine/3d/W3d.h"
#include "game/engine/3d/character/M3dAgent.h"
#include "game/engine/3d/character/M3dCharacterBody.h"
#include "game/engine/3d/character/M3dMover.h"
#include "game/engine/application/aApplication.h"
#include "game/engine/base/aErr.h"
#include "game/engine/behaviorobject/aWayHandler.h"

void Agent::AddGoAt(int32_t index, int32_t t, float speed, float distance, int32_t flag) {
    goals.push_back({kGoalWalk, index, t, speed, distance, flag});
}

void Agent::AddGoAtRun(int32_t index, int32_t t, float speed, float distance, int32_t flag) {
    goals.push_back({kGoalRun, index, t, speed, distance, flag});
}

void Agent::Start(int first) {
    if (dead || first < 0 || size_t(first) >= goals.size()) return;
    goal = first;
    state = kStateGoing;
    Plan();
}

// A dead agent keeps its state here, so the kill event can call this first to drop the way and the
// commands and set the dead state afterwards.
void Agent::Stop() {
    goal = -1;
    way.clear();
    if (commands) commands->Reset();
    if (state != kStateDead) state = kStateIdle;
}

// The way begins at the vertex nearest to the mover, so an agent standing off the graph goes to
// that vertex first. Without a graph or a connecting path the way stays empty, and Update then
// finishes the goal without a step.
void Agent::Plan() {
    way.clear();
    if (goal < 0 || size_t(goal) >= goals.size() || !graph || !mover) return;
    const int32_t from = graph->Nearest(mover->position[0], mover->position[1], mover->position[2]);
    way = graph->Way(from, goals[size_t(goal)].index);
}

void Agent::Update(float) {
    if (dead) {
        state = kStateDead;
        return;
    }
    if (state != kStateGoing || !commands || commands->IsBusy()) return;
    if (!way.empty()) {
        const aWaypoint* w = graph ? graph->Find(way.front()) : nullptr;
        // The vertex leaves the way even when the graph does not know it, so an unknown id is
        // passed over instead of being tried again every frame.
        way.erase(way.begin());
        if (w) {
            if (goals[size_t(goal)].kind == kGoalRun) commands->AddRun(w->x, w->y, w->z, 0);
            else commands->AddWalk(w->x, w->y, w->z, 0);
        }
        return;
    }
    const aAgentGoal done = goals[size_t(goal)];
    // The goal at position 2 raises 0x102 with its flag as the last word; a goal whose flag is 0
    // ends without an event.
    if (done.flag) W3dTriggerEvent(aEvent(kCauseCommandDone, id, kAgentGoalEvent + goal, done.flag));
    if (size_t(goal) + 1 < goals.size()) {
        ++goal;
        Plan();
    } else {
        goal = -1;
        state = kStateArrived;
    }
}

// The own position comes from the mover if there is one, else from the character, else it stays at
// the origin. From a height of 5 the gun point lies at 17 and the beam point at 17.07.
void Agent::ComputeAimPoints() {
    float own[4] = {0, 0, 0, 1};
    if (mover) own[0] = mover->position[0], own[1] = mover->position[1], own[2] = mover->position[2];
    else if (character) character->GetPosition(own);
    float* gun = aimPoints[0];
    float* at = aimPoints[1];
    gun[0] = own[0], gun[1] = own[1] + kGunHeight, gun[2] = own[2], gun[3] = 1;
    if (M3dInstance* t = target ? W3dFindInstance(target) : nullptr) {
        float p[4];
        t->GetPosition(p);
        at[0] = p[0], at[1] = p[1] + kTargetHeight, at[2] = p[2];
    } else {
        float ahead[2];
        M3dMover::Facing(mover ? mover->heading : 0.0f, ahead[0], ahead[1]);
        at[0] = gun[0] + ahead[0] * kAimReach, at[1] = gun[1], at[2] = gun[2] + ahead[1] * kAimReach;
    }
    at[3] = 1;
    aimPoints[2][0] = gun[0], aimPoints[2][1] = gun[1] + kBeamRise, aimPoints[2][2] = gun[2], aimPoints[2][3] = 1;
}

const aWaypoints* aAgentHandler::Graph() const {
    aWayHandler* w = ways ? ways : gApplication ? gApplication->GetWayHandler() : nullptr;
    return w ? w->FindWaypoints(graphId) : nullptr;
}

Agent* aAgentHandler::AddAgent(int32_t modelId, M3dCharacter* model) {
    if (FindAgent(modelId)) {
        aErr::Log1(0, "aAgentHandler::AddAgent -> agent exists -> ", modelId);
        return nullptr;
    }
    auto a = std::make_unique<Agent>();
    a->id = modelId;
    a->character = model;
    // Without a body, commands and mover stay null, and Update then gives this agent no orders.
    if (M3dCharacterBody* body = M3dBodyOf(model, modelId)) {
        a->commands = &body->agent;
        a->mover = &body->mover;
        body->mover.kind = kMoverAgent;
    }
    a->graph = Graph();
    agents.push_back(std::move(a));
    return agents.back().get();
}

Agent* aAgentHandler::FindAgent(int32_t modelId) const {
    for (const auto& a : agents)
        if (a->id == modelId) return a.get();
    return nullptr;
}

Agent* aAgentHandler::AddAgentFor(int32_t instanceId) { return AddAgent(instanceId, W3dGetCharacter(instanceId)); }

void aAgentHandler::RemoveAgent(int32_t instanceId) {
    agents.erase(std::remove_if(agents.begin(), agents.end(), [&](const auto& a) { return a->id == instanceId; }), agents.end());
}

void aAgentHandler::Update() {
    const aWaypoints* g = Graph();
    for (auto& a : agents) {
        // An agent added before its graph was loaded receives it here, though a way is only
        // planned by the next Plan.
        if (!a->graph) a->graph = g;
        a->Update(W3dFrameTime);
    }
}

int aAgentHandler::Translate(aEvent* e) {
    Agent* a = e ? FindAgent(e->p1) : nullptr;
    if (!a) return 0;
    switch (e->cause) {
        case kCauseAgentStart: a->Start(e->p2); return 1;
        case kCauseAgentStop: a->Stop(); return 1;
        case kCauseAgentKill: a->Stop(), a->dead = 1, a->state = Agent::kStateDead; return 1;
        case kCauseAgentRevive: a->dead = 0, a->state = Agent::kStateIdle; return 1;
        default: return 0;
    }
}

int aAgentHandler::LoadSave(aFileIo* file, int mode, int) {
    if (!file) return 0;
    int32_t count = int32_t(agents.size());
    if (!aLoadSaveInts(file, mode, &count, 1)) return 0;
    if (mode != 1) {
        for (const auto& a : agents) {
            int32_t words[5] = {a->id, a->state, a->dead, a->goal, graphId};
            if (!aLoadSaveInts(file, mode, words, 5)) return 0;
        }
        return 1;
    }
    // The count comes from the file, so it is bounded before it drives the loop, and a refused
    // count leaves the present agents untouched.
    if (count < 0 || count > 4096) {
        aErr::Log(0, "aAgentHandler::LoadSave -> Reading error - Unpossible OPERATION");
        return 0;
    }
    agents.clear();
    for (int32_t i = 0; i < count; ++i) {
        int32_t words[5];
        if (!aLoadSaveInts(file, mode, words, 5)) return 0;
        Agent* a = AddAgentFor(words[0]);
        // AddAgent refuses an id that is already present, so a list naming the same id twice ends
        // the loading here.
        if (!a) return 0;
        a->state = words[1], a->dead = words[2], graphId = words[4];
        a->graph = Graph();
        if (a->state == Agent::kStateGoing) a->Start(words[3]);
    }
    return 1;
}

int aAgentHandler::Reset() {
    agents.clear();
    return 1;
}
