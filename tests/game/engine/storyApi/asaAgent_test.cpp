// Actors turned into agents with go-to goals, the waypoint graph the agents walk, and the 3D
// instance and character model behind an object's first visual.
#include <gtest/gtest.h>

#include "game/engine/3d/model/M3dModel.h"
#include "game/engine/application/spine_fixture.h"
#include "game/engine/behaviorobject/aAgentHandler.h"
#include "game/engine/control/aObjectHandler.h"
#include "game/engine/storyApi/aStoryApi.h"
#include "game/engine/visualObject/aVisualObjectBejba.h"

namespace {

// Each test starts with two actors: object 600, whose visual holds a model, and object 601, whose
// visual holds none. The second one covers the refusals, since an agent needs a model to move.
class AgentTest : public SpineTest {
protected:
    void SetUp() override {
        SpineTest::SetUp();
        for (auto [id, withModel] : {std::pair{600, true}, std::pair{601, false}}) {
            auto* object = new aObject;
            object->id = id;
            object->presentations.Add(new aPresentation);
            auto* actor = new aVisualObjectBejba;
            // The actor only borrows the model, which is a member of the fixture, so it outlives
            // every call a test makes.
            if (withModel) actor->instance = &model;
            object->GetPresentation(0)->visuals.Add(actor);
            app->GetObjectHandler()->objects.Add(object);
        }
    }
    M3dCharacter model{0x32000042, 2, 1, "walker"};
    aStoryApi story;
};

}  // namespace

TEST_F(AgentTest, AnActorBecomesOneAgentWithGoals) {
    EXPECT_EQ(story.GetBejModPtr(600), &model);
    EXPECT_EQ(story.GetInstance(600), &model);
    EXPECT_EQ(story.GetBejModPtr(601), nullptr) << "no model loaded";
    EXPECT_EQ(story.GetInstance(4242), nullptr) << "no such object";
    EXPECT_EQ(story.AgentStart(600), 0) << "no agent yet";
    EXPECT_EQ(story.AgentAddGoAt(600, 7, 0, 1.5f), 0);
    ASSERT_EQ(story.AddAgent(600), 1);
    // Agents are looked up by the id of the model, not by the object id 600 that the story calls
    // take.
    Agent* agent = app->GetAgentHandler()->FindAgent(model.id);
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(story.AddAgent(600), 0) << "the model already has an agent";
    EXPECT_EQ(app->GetAgentHandler()->FindAgent(model.id), agent) << "the first one stays";
    EXPECT_EQ(story.AddAgent(601), 0);
    EXPECT_EQ(story.AgentAddGoAt(600, 7, 0, 1.5f), 1);
    EXPECT_EQ(story.AgentAddGoAt(600, 9, 1, 2.0f), 1);
    // The call still reports 1 for mode 2, so the return value alone doesn't tell whether a goal
    // was stored; the size of two below does.
    EXPECT_EQ(story.AgentAddGoAt(600, 11, 2, 2.0f), 1) << "another mode adds nothing";
    ASSERT_EQ(agent->goals.size(), 2u);
    EXPECT_EQ(agent->goals[0].kind, Agent::kGoalWalk);
    EXPECT_EQ(agent->goals[0].target, 7);
    EXPECT_EQ(agent->goals[0].distance, 1.5f);
    EXPECT_EQ(agent->goals[0].speed, 0.0f);
    EXPECT_EQ(agent->goals[1].kind, Agent::kGoalRun);
    EXPECT_EQ(story.AgentStart(600), 1);
    EXPECT_EQ(agent->goal, 0) << "started on the first goal";
}

TEST_F(AgentTest, WaypointGraphsMustExistToBeChosen) {
    // The failed load returns 0 and registers nothing under id 3, so choosing 3 is refused and the
    // current graph id stays 0.
    EXPECT_EQ(story.AddWaypoints(3, "missing.WYP"), 0);
    EXPECT_EQ(story.SetWaypoints(3), 0);
    EXPECT_EQ(app->GetAgentHandler()->graphId, 0);
}
