// Computer-controlled agents: each walks or runs through a list of goals, every goal a vertex of
// the agent handler's waypoint graph reached along the graph's edges, by giving its character's
// command agent one walk or run per vertex of the way. The handler owns the agents and saves
// them with the game.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/engine/application/aEvent.h"
#include "game/engine/behaviorobject/aBehaviorHandler.h"

class aFileIo;
class aWayHandler;
class aWaypoints;
class M3dAgent;
class M3dMover;
class M3dCharacter;

// Agent events (causes 23 to 26) for the agent of word 1.
inline constexpr int kCauseAgentStart = 23;   // word 2: the first goal
inline constexpr int kCauseAgentStop = 24;
inline constexpr int kCauseAgentKill = 25;
inline constexpr int kCauseAgentRevive = 26;

// The event an agent raises at a flagged goal: cause 15 with the agent's id, 0x100 plus the
// goal's position in the list, and the flag.
inline constexpr int kAgentGoalEvent = 0x100;

struct aAgentGoal {
    int32_t kind;   // 3 walk, 4 run
    int32_t index;  // the waypoint vertex to reach
    int32_t target;
    float speed, distance;
    int32_t flag;
};

class Agent : public aBehaviorObject {
public:
    static constexpr int32_t kGoalWalk = 3;
    static constexpr int32_t kGoalRun = 4;
    static constexpr int32_t kStateIdle = 0, kStateGoing = 1, kStateArrived = 2, kStateDead = 3;

    void AddGoAt(int32_t index, int32_t target, float speed, float distance, int32_t flag);
    void AddGoAtRun(int32_t index, int32_t target, float speed, float distance, int32_t flag);
    // Starts on goal first (0 the first of the list).
    void Start(int first);
    void Stop();
    void Update(float seconds) override;
    // The aim line towards the target (a character instance id): the gun point at chest height
    // of the own character, the target point at the target's chest height, and a point just
    // above the gun that sets the beam's width across the line (the beam is the line's length
    // times the rise, divided by seven, wide); without a target instance the line runs straight
    // ahead.
    void ComputeAimPoints();

    static constexpr float kGunHeight = 12.0f, kTargetHeight = 10.0f, kAimReach = 50.0f, kBeamRise = 0.07f;

    int32_t id = 0;  // the character's instance id
    int32_t state = kStateIdle;
    int32_t dead = 0;
    int32_t aiming = 0;
    int32_t target = 0;
    float aimPoints[3][4] = {};
    M3dCharacter* character = nullptr;
    void* visual = nullptr;
    int32_t spaceId = 0;
    std::vector<aAgentGoal> goals;
    int32_t goal = -1;          // the running goal
    std::vector<int32_t> way;   // vertices still to walk to
    M3dAgent* commands = nullptr;
    M3dMover* mover = nullptr;
    const aWaypoints* graph = nullptr;

private:
    void Plan();
};

class aAgentHandler {
public:
    aAgentHandler() = default;
    aAgentHandler(const aAgentHandler&) = delete;
    aAgentHandler& operator=(const aAgentHandler&) = delete;

    // The agent of a character model; null when the model already has one.
    Agent* AddAgent(int32_t modelId, M3dCharacter* model);
    Agent* FindAgent(int32_t modelId) const;
    // The agent of a character instance (its model made on demand).
    Agent* AddAgentFor(int32_t instanceId);
    void RemoveAgent(int32_t instanceId);
    // Per drawn frame while the world runs.
    void Update();
    int Translate(aEvent* event);
    // Count, then per agent its id, state, dead flag, goal and waypoint graph id; 1 or 0.
    int LoadSave(aFileIo* file, int mode, int tick);
    int Reset();
    // The graph the agents walk.
    const aWaypoints* Graph() const;

    std::vector<std::unique_ptr<Agent>> agents;
    int32_t graphId = 0;
    aWayHandler* ways = nullptr;  // null: the application's
};
