// Story operations of agents and waypoints: waypoint graphs loaded and chosen, actors turned into
// computer-controlled agents with go-to goals, and the 3D instance and character model behind an
// object's first visual.
#include "game/engine/3d/model/M3dModel.h"
#include "game/engine/application/aApplication.h"
#include "game/engine/base/aErr.h"
#include "game/engine/behaviorobject/aAgentHandler.h"
#include "game/engine/behaviorobject/aWayHandler.h"
#include "game/engine/storyApi/aStoryApi.h"
#include "game/engine/visualObject/aVisualObject3D.h"

namespace asa {
namespace {

// The object's first visual as a 3D visual with its 3D data loaded, or null (reported).
aVisualObject3DBase* Visual3D(int objectId) {
    aVisualObject* visual = VisObjGet(objectId);
    if (!visual || (visual->GetType() != kVisual3D && visual->GetType() != kVisualCharacter)) {
        aErr::Log(0, "aStoryApi::GetInstance -> vp is NULL FAILED ");
        return nullptr;
    }
    visual->Load3D();
    return static_cast<aVisualObject3DBase*>(visual);
}

aAgentHandler* Agents() { return gApplication ? gApplication->GetAgentHandler() : nullptr; }

// The agent of the actor's character model, or null.
Agent* AgentOf(int actorId) {
    M3dCharacter* model = GetBejModPtr(actorId);
    aAgentHandler* agents = Agents();
    return model && agents ? agents->FindAgent(model->id) : nullptr;
}

}  // namespace

M3dInstance* GetInstance(int objectId) {
    aVisualObject3DBase* visual = Visual3D(objectId);
    return visual ? visual->instance : nullptr;
}

M3dCharacter* GetBejModPtr(int objectId) { return dynamic_cast<M3dCharacter*>(GetInstance(objectId)); }

int AddWaypoints(int setId, const char* filePath) {
    aWayHandler* ways = gApplication ? gApplication->GetWayHandler() : nullptr;
    if (!ways || !filePath || !ways->AddWaypoints(setId, filePath)) {
        aErr::Log(0, "aStoryApi::AddWaypoints ->  Add NULL FAILED ");
        return 0;
    }
    return 1;
}

int SetWaypoints(int setId) {
    aWayHandler* ways = gApplication ? gApplication->GetWayHandler() : nullptr;
    aAgentHandler* agents = Agents();
    if (!ways || !agents || !ways->FindWaypoints(setId)) {
        aErr::Log(0, "aStoryApi::SetWaypoints ->   NULL FAILED ");
        return 0;
    }
    agents->graphId = setId;
    return 1;
}

int AddAgent(int actorId) {
    aVisualObject3DBase* visual = Visual3D(actorId);
    M3dCharacter* model = visual ? dynamic_cast<M3dCharacter*>(visual->instance) : nullptr;
    aAgentHandler* agents = Agents();
    if (!model || !agents) return 0;
    Agent* agent = agents->AddAgent(model->id, model);
    if (!agent) return 0;
    agent->visual = visual;
    return 1;
}

int AgentAddGoAt(int actorId, int target, int mode, float distance) {
    Agent* agent = AgentOf(actorId);
    if (!agent) {
        aErr::Log1(0, "aStoryApi::AgentAddGoAt -> no agent for the actor -> ", actorId);
        aErr::Log(0, "aStoryApi::AgentAddGoAt ->   NULL FAILED ");
        return 0;
    }
    if (mode == 0) agent->AddGoAt(target, target, 0, distance, 0);
    if (mode == 1) agent->AddGoAtRun(target, target, 0, distance, 0);
    return 1;
}

int AgentStart(int actorId) {
    Agent* agent = AgentOf(actorId);
    if (!agent) return 0;
    agent->Start(0);
    return 1;
}

}  // namespace asa
