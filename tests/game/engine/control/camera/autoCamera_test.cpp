// The automatic camera: the 2000 ms interval, the hold while the character turns or stands,
// the forced choice, the list-order rule for nearly equal distances, the narrow frustum, and the
// saved record; through the story operations where they exist.
#include <gtest/gtest.h>

#include <string>

#include "game/engine/3d/Visibility.h"
#include "game/engine/3d/character/M3dAgent.h"
#include "game/engine/3d/character/M3dCharacterBody.h"
#include "game/engine/3d/model/M3dInstance.h"
#include "game/engine/application/spine_fixture.h"
#include "game/engine/base/aFilIO.h"
#include "game/engine/control/aLocationHandler.h"
#include "game/engine/control/aObjectHandler.h"
#include "game/engine/control/autoCamera.h"
#include "game/engine/storyApi/aStoryApi.h"
#include "game/engine/visualObject/aVisualObjectAni.h"
#include "game/engine/visualObject/aVisualObjectBejba.h"
#include "platform/kernel/time.h"
#include "platform/testing.h"

namespace {

namespace pt = platform::testing;

// A camera at (x, y, z) looking down the negative z axis.
std::string Camera(const std::string& name, float x, float y, float z) {
    return "CAMERA " + name + "\nASPECT 1.333\nNEARCLIP 1\nFARCLIP 1000\nHEIGHTANGLE 60\nMATRIX\n1 0 0 0\n0 1 0 0\n0 0 1 0\n" +
           std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(z) + " 1\nEND_CAMERA " + name + "\n";
}

class AutoCameraTest : public SpineTest {
protected:
    void SetUp() override {
        SpineTest::SetUp();
        pt::UseManualClock(true, 10000);
        cameras = app->GetCameraHandler();
        ASSERT_NE(cameras, nullptr);
        cameras->Clear();
        AddZone(5, 0, true);  // the space the views belong to
        for (int id : {100, 200, 300}) ASSERT_EQ(app->GetLocationHandler()->AddLocation(id, kLocationMain, 0, 0, 800, 600, 1, 1), 1);
        app->GetLocationHandler()->SetActive(100, 0);
        auto* object = new aObject;
        object->id = 5001;
        object->presentations.Add(new aPresentation);
        actor = new aVisualObjectBejba;
        actor->character = &agent;
        actor->instance = &body;
        object->GetPresentation(0)->visuals.Add(actor);
        app->GetObjectHandler()->objects.Add(object);
        ASSERT_EQ(aStoryApi().SetAutoActor(5001), 1);
        Events()->Reset();
    }
    void TearDown() override {
        actor->character = nullptr;
        actor->instance = nullptr;
        pt::UseManualClock(false);
        SpineTest::TearDown();
    }
    // What the story does between an automatic camera's choice and the dispatch that carries it
    // out: switches the choice off (and on again after that, as a space's entry does), sets
    // another list of cameras, shows view 300 itself, or some of those.
    static constexpr int kOff = 1, kShow = 2, kOn = 4, kList = 8;
    static void Act(int acts) {
        aStoryApi s;
        if (acts & kOff) {
            EXPECT_EQ(s.SetAutoCamerasOff(), 1);
        }
        if (acts & kList) {
            EXPECT_EQ(s.SetAutoCameras("", 0), 1);
        }
        if (acts & kOn) {
            EXPECT_EQ(s.SetAutoCamerasOn(0), 1);
        }
        if (acts & kShow) {
            EXPECT_EQ(s.LocSetAct(300, 0), 1);
        }
    }
    // A zone whose timer events do those acts (the event's first word), for a story that acts in
    // the dispatch, after the choice's own event.
    void StoryActsOnItsTimers() {
        RecordingZone* zone = AddZone(21, kEventHandled);  // the global space, after space 5
        zone->during = [](RecordingZone&, const aEvent& e) {
            if (e.cause == kCauseTimer) Act(e.p1);
        };
    }
    // Fresh cameras of views 100 (far) and 200 (near) and view 100 shown, the events emptied.
    void ShowViewOneHundredWithTwoCameras() {
        cameras->Clear();
        cameras->SetActor(5001);
        Load(Camera("c100", 0, 0, 30) + Camera("c200", 0, 0, 5));
        Events()->Reset();
        ASSERT_EQ(aStoryApi().LocSetAct(100, 0), 1);
    }
    // The cameras' choice of the nearer view 200 queued, then the story's acts: in an event of the
    // dispatch (StoryActsOnItsTimers), or at once before it; then three frames' dispatches.
    void QueueTheChoiceAndLetTheStoryAct(int acts, bool inTheDispatch) {
        cameras->Update();
        pt::AdvanceClock(2001);
        ASSERT_EQ(cameras->Update(), 1);
        if (inTheDispatch) {
            Events()->Trigger(kCauseTimer, acts, 0, 0, 0);
        } else {
            Act(acts);
        }
        for (int frame = 0; frame < 3; ++frame) Events()->DispatchLoop();
    }
    // Cameras of locations 100 ("near"), 200 ("far") and any others given, in that file order.
    void Load(const std::string& text) {
        cameras->ParseCameras(text.data(), text.size());
        for (auto [name, id] : {std::pair{"c100", 100}, std::pair{"c200", 200}, std::pair{"c300", 300}})
            cameras->AttachVisibility((std::string(name) + ".tga").c_str(), id);
    }
    // Lets time pass and runs one choice: -1 when no choice was made, else the location change
    // it queued (0 for none).
    int After(int ms) {
        pt::AdvanceClock(ms);
        Events()->Reset();
        const int chose = cameras->Update();
        aEvent e;
        const int queued = Events()->PeekEvent(e, 4, 1, nullptr) ? e.p1 : 0;
        return chose ? queued : -1;
    }
    autoCamera* cameras = nullptr;
    aVisualObjectBejba* actor = nullptr;
    M3dAgent agent;
    M3dInstance body{0x32000001, 2, 1, "body"};
};

}  // namespace

TEST_F(AutoCameraTest, ChoicesWaitForTheIntervalAfterEveryChange) {
    Load(Camera("c100", 0, 0, 30) + Camera("c200", 0, 0, 5));
    cameras->Update();  // starts the clock
    EXPECT_EQ(After(2000), -1) << "2000 ms is not more than the interval";
    EXPECT_EQ(After(1), 200) << "the nearer camera's location";
    EXPECT_EQ(After(1500), -1) << "right after a change";
    EXPECT_EQ(After(501), 200);
}

// The chapter's call into another space keeps the cameras of the space before until that
// space's rules set their own: they choose none of their views there, and do again back home.
TEST_F(AutoCameraTest, CamerasOfAnotherSpaceChooseNoneOfTheirViews) {
    Load(Camera("c100", 0, 0, 30) + Camera("c200", 0, 0, 5));
    cameras->Update();
    AddZone(6, 0, true);
    EXPECT_EQ(After(2001), -1) << "in space 6";
    app->GetZoneHandler()->SetZone(5);
    EXPECT_EQ(After(2001), 200) << "back in space 5";
}

TEST_F(AutoCameraTest, TheCharactersMovementHoldsTheChoiceUnlessForced) {
    Load(Camera("c100", 0, 0, 30) + Camera("c200", 0, 0, 5));
    cameras->Update();
    struct Step {
        int state;
        int expected;
        const char* what;
    };
    const Step steps[] = {
        {5, -1, "turning: held"},         {1, -1, "state 1: held"},
        {0, -1, "standing after a hold"}, {2, 200, "moving on: the choice runs"},
    };
    for (const Step& s : steps) {
        agent.movementState = s.state;
        EXPECT_EQ(After(2001), s.expected) << s.what;
    }
    agent.movementState = 5;
    EXPECT_EQ(After(2001), -1);
    ASSERT_EQ(aStoryApi().SetAutoCamerasOn(1), 1);
    EXPECT_EQ(After(2001), 200) << "forced: the movement is not looked at";
    EXPECT_EQ(cameras->forced, 0) << "cleared by the change";
}

TEST_F(AutoCameraTest, NearlyEqualDistancesDependOnTheListOrder) {
    // The current location's camera at 11.5, another's at 10.0.
    for (bool currentFirst : {true, false}) {
        cameras->Clear();
        cameras->SetActor(5001);
        const std::string current = Camera("c100", 0, 0, 11.5f), other = Camera("c200", 0, 0, 10.0f);
        Load(currentFirst ? current + other : other + current);
        cameras->Update();
        EXPECT_EQ(After(2001), currentFirst ? -1 : 200) << (currentFirst ? "the current camera first" : "second");
    }
}

TEST_F(AutoCameraTest, ACameraWhoseNarrowFrustumMissesTheCharacterIsNeverChosen) {
    // c200 is nearer and has the character inside its full field, but beside its narrower one;
    // c300 stands with the character behind it.
    Load(Camera("c100", 0, 0, 40) + Camera("c200", 5.4f, 0, 10) + Camera("c300", 0, 0, -3));
    cameras->Update();
    EXPECT_EQ(After(2001), 0) << "only the current camera sees it: a choice without a change";
    EXPECT_EQ(cameras->seeing, 1);
}

TEST_F(AutoCameraTest, SwitchedOffNothingChanges) {
    Load(Camera("c100", 0, 0, 30) + Camera("c200", 0, 0, 5));
    ASSERT_EQ(aStoryApi().SetAutoCamerasOff(), 1);
    EXPECT_EQ(aStoryApi().GetAutoCameras(), 0);
    cameras->Update();
    EXPECT_EQ(After(5000), 0 - 1);
    EXPECT_GT(cameras->misses, 0);
    ASSERT_EQ(aStoryApi().SetAutoCamerasOn(0), 1);
    EXPECT_EQ(aStoryApi().GetAutoCameras(), 1);
    EXPECT_EQ(After(1), 200);
    EXPECT_EQ(aStoryApi().SetAutoActor(4242), 0) << "no such object";
}

TEST_F(AutoCameraTest, TheSavedRecordBringsBackFileActorAndFlags) {
    const std::string text = Camera("c100", 0, 0, 30) + Camera("c200", 0, 0, 5);
    WriteBytes("cams.A3D", std::vector<uint8_t>(text.begin(), text.end()));
    ASSERT_EQ(aStoryApi().SetAutoCameras("cams.A3D", 0), 1);
    ASSERT_EQ(cameras->entries.size(), 2u);
    cameras->hold = 1;
    cameras->misses = 7;
    cameras->enabled = 0;
    aFileIo file;
    ASSERT_TRUE(file.Open("auto.sav", GENERIC_WRITE));
    ASSERT_TRUE(cameras->LoadSave(&file, 2, 0));
    file.Close();
    EXPECT_EQ(ReadBytes("auto.sav").size(), 4u + 8 + 4 * 5 + 1);
    cameras->Clear();
    ASSERT_TRUE(file.Open("auto.sav", GENERIC_READ));
    ASSERT_TRUE(cameras->LoadSave(&file, 1, 0));
    file.Close();
    EXPECT_EQ(cameras->fileName, "cams.A3D");
    EXPECT_EQ(cameras->entries.size(), 2u) << "the camera file is read again";
    EXPECT_EQ(cameras->actorId, 5001);
    EXPECT_EQ(cameras->hold, 1);
    EXPECT_EQ(cameras->misses, 7);
    EXPECT_EQ(cameras->enabled, 0);
    EXPECT_EQ(cameras->interval, 2000.0f);
    // A damaged record: a name longer than any path.
    std::vector<uint8_t> bad = ReadBytes("auto.sav");
    bad[3] = 0x7F;
    WriteBytes("bad.sav", bad);
    ASSERT_TRUE(file.Open("bad.sav", GENERIC_READ));
    EXPECT_FALSE(cameras->LoadSave(&file, 1, 0));
    file.Close();
}

TEST_F(AutoCameraTest, ACameraThatSeesOnlyTheCharactersFramesSeesTheCharacter) {
    // Each background hides the middle and the left of the picture, where the character's
    // position (and so its joints) falls; its frames stand 16 units lower and x to the side,
    // so that only "Head" comes into the picture, right or left of the middle.
    const struct {
        float x;
        int expected;
        const char* what;
    } cases[] = {{5.0f, 200, "the head in the open part: the nearer camera is chosen"},
                 {-5.0f, -1, "the head hidden too: no camera sees it"}};
    for (const auto& c : cases) {
        cameras->Clear();
        cameras->SetActor(5001);
        Load(Camera("c100", 0, 0, 15) + Camera("c200", 0, 0, 10));
        for (autoCameraEntry& e : cameras->entries) {
            ASSERT_NE(e.visibility, nullptr);
            Visibility& v = *e.visibility;
            v.columns = 800 / Visibility::kCell, v.rows = 600 / Visibility::kCell;
            v.nearPlane = 1.0f, v.farPlane = 1000.0f;
            v.depths.assign(size_t(v.columns * v.rows), v.nearPlane);
            for (int r = 0; r < v.rows; ++r)
                for (int col = 27; col < v.columns; ++col) v.depths[size_t(r * v.columns + col)] = v.farPlane;
        }
        M3dCharacterBody engine(5001);
        engine.mover.SetPosition(c.x, -16.0f, 0);
        actor->body = &engine;
        cameras->Update();
        EXPECT_EQ(After(2001), c.expected) << c.what;
        actor->body = nullptr;
    }
}

// A choice queues its change for a later frame's dispatch, which carries it out after that
// frame's events; when the story switches the choice off or shows a view itself before then
// (before the dispatch, or in an event of it after the choice's own), the story's view stays.
// A slow machine's frames make that gap long: the result must not depend on it.
TEST_F(AutoCameraTest, AQueuedChoiceGivesWayToTheStorysViewAndToTheChoiceSwitchedOff) {
    StoryActsOnItsTimers();
    const struct {
        int acts;
        bool inTheDispatch;  // in an event after the choice's, else before the dispatch
        int expected;
        const char* what;
    } cases[] = {
        {0, false, 200, "nothing in between: the nearer camera's view"},
        {kOff, false, 100, "switched off: no change"},
        {kOff | kShow, false, 300, "switched off and a view shown: the story's view"},
        {kShow, false, 300, "a view shown with the choice on: the story's view until the next choice"},
        {kOff, true, 100, "switched off in the dispatch: no change"},
        {kOff | kShow, true, 300, "switched off and a view shown in the dispatch: the story's view"},
        {kShow, true, 300, "a view shown in the dispatch: the story's view"},
        {kOff | kOn, false, 100, "switched off and on again: no change"},
        {kOff | kOn, true, 100, "switched off and on again in the dispatch (a space's entry): no change"},
        {kList, false, 100, "another list of cameras set: no change"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ShowViewOneHundredWithTwoCameras();
        if (HasFatalFailure()) return;
        QueueTheChoiceAndLetTheStoryAct(c.acts, c.inTheDispatch);
        if (HasFatalFailure()) return;
        const aLocation* main = app->GetLocationHandler()->GetActiveMainLocation();
        ASSERT_NE(main, nullptr) << c.what;
        EXPECT_EQ(main->id, c.expected) << c.what;
        ASSERT_EQ(aStoryApi().SetAutoCamerasOn(0), 1);
    }
}

// A change stops the animations of the view it leaves that report their frames (a door that
// would finish its pass there). A choice the story overtook leaves no view: the view that stays
// keeps its animations playing, also when it is the story's own view shown in the choice's frame.
TEST_F(AutoCameraTest, AChoiceStopsTheAnimationsOfTheViewItLeavesAndAnOvertakenOneNone) {
    StoryActsOnItsTimers();
    const struct {
        int acts;
        bool inTheDispatch;
        int shown;
        bool firstViewsPlays;  // the animation of view 100, where the choice was made
        const char* what;
    } cases[] = {
        {0, false, 200, false, "carried out: view 100 left"},
        {kOff, false, 100, true, "switched off: view 100 stays"},
        {kShow, false, 300, true, "the story's view shown first: nothing left by the choice"},
        {kOff | kShow, false, 300, true, "switched off and the story's view shown first"},
        {kOff | kShow, true, 300, true, "switched off and the story's view shown in the dispatch, after the choice"},
    };
    aLocationHandler* locations = app->GetLocationHandler();
    auto animation = [](int id) {
        auto a = std::make_unique<aVisualObjectAni>();
        EXPECT_EQ(a->Init(id, "door", 21, 2, 101, 40), 1);
        EXPECT_EQ(a->InitFrames(0, 0, 2, 0, 5, 10.0f, aAnimation::kForward | aAnimation::kOnePass, 1), 1);
        return a;
    };
    // The locations do not own their visuals: they forget these before they go.
    struct Forget {
        aLocationHandler* locations;
        ~Forget() {
            for (int id : {100, 300}) {
                aDynArray<aVisualObject>& list = locations->GetLocationPtr(id)->PlainList();
                while (list.GetTop()) list.RemoveAt(0, 0);
            }
        }
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto first = animation(1001), story = animation(3001);
        const Forget forget{locations};
        ASSERT_EQ(locations->GetLocationPtr(100)->AddVisual(first.get(), 40), 1) << c.what;
        ASSERT_EQ(locations->GetLocationPtr(300)->AddVisual(story.get(), 40), 1) << c.what;
        ShowViewOneHundredWithTwoCameras();
        if (HasFatalFailure()) return;
        first->Start(0);
        story->Start(0);
        QueueTheChoiceAndLetTheStoryAct(c.acts, c.inTheDispatch);
        if (HasFatalFailure()) return;
        const aLocation* main = locations->GetActiveMainLocation();
        ASSERT_NE(main, nullptr) << c.what;
        EXPECT_EQ(main->id, c.shown) << c.what;
        EXPECT_EQ(first->GetControl()->IsPlaying(), c.firstViewsPlays) << c.what;
        EXPECT_TRUE(story->GetControl()->IsPlaying()) << c.what << ": view 300 was never left";
        ASSERT_EQ(aStoryApi().SetAutoCamerasOn(0), 1);
    }
}
