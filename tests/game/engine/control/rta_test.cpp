// The RTA handler: the empty list of the game, starting waiting items, Escape skipping the
// skippable ones across their location chain, removal and the input block, and the handlers'
// place in the application.
#include <gtest/gtest.h>

#include "game/engine/3d/W3d.h"
#include "game/engine/3d/model/M3dModel.h"
#include "game/engine/base/aErr.h"
#include "game/engine/control/aCollisionHandler.h"
#include "game/engine/control/aLocationHandler.h"
#include "game/engine/control/aPoiHandler.h"
#include "game/engine/control/aRtaHandler.h"
#include "game/engine/visualObject/world_fixture.h"

namespace {

constexpr int32_t kFirst = kW3dInstanceBase + 1, kSecond = kW3dInstanceBase + 2, kThird = kW3dInstanceBase + 3;

class RtaTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        W3dSetTables({{kW3dSourceBase + 1, 3, "data/none.a3a"}},
                     {{kFirst, 3, kW3dSourceBase + 1, "a"}, {kSecond, 3, kW3dSourceBase + 1, "b"}, {kThird, 3, kW3dSourceBase + 1, "c"}});
        ASSERT_EQ(app->GetCollisionHandler()->AddCollisionSpace(5, ""), 1);
        for (int id : {100, 101, 102}) ASSERT_EQ(Locations()->AddLocation(id, 1, 0, 0, 800, 600, 1, 0), 1);
        rta = app->GetRtaHandler();
        ASSERT_NE(rta, nullptr);
        Events()->Reset();
    }
    void TearDown() override {
        W3dReset();
        WorldTest::TearDown();
    }
    aLocationHandler* Locations() { return app->GetLocationHandler(); }
    aEventHandler* Events() { return app->GetEventHandler(); }
    aRtaItem* Item(int32_t id, int skippable, int blocking, std::vector<int> chain) {
        auto* it = new aRtaItem;
        it->id = id, it->skippable = skippable, it->blocking = blocking;
        it->animation = W3dGetAnimation(id);
        for (int l : chain) it->chain.push_back(Locations()->GetLocationPtr(l));
        it->blocks.emplace_back(new uint8_t[16]);
        EXPECT_TRUE(rta->Add(it));
        return it;
    }
    std::vector<int32_t> Ids() const {
        std::vector<int32_t> ids;
        for (int i = 0; i < rta->items->GetTop(); ++i) ids.push_back(rta->items->Get(i)->id);
        return ids;
    }
    // cause:p1:p3 of every queued event.
    std::vector<std::string> Queued() {
        std::vector<std::string> out;
        for (int i = 0; i < Events()->queuePas->GetTop(); ++i) {
            const aEvent* e = Events()->queuePas->Get(i);
            out.push_back(std::to_string(e->cause) + ":" + std::to_string(e->p1) + ":" + std::to_string(e->p3));
        }
        return out;
    }
    aRtaHandler* rta = nullptr;
};

TEST_F(RtaTest, TheGamesEmptyListChangesNothing) {
    ASSERT_NE(rta->items, nullptr);
    EXPECT_EQ(rta->items->GetTop(), 0);
    EXPECT_EQ(rta->pending, 0);
    Locations()->inputEnabled = 0;
    EXPECT_EQ(rta->ApplyPending(nullptr), 1);
    EXPECT_EQ(rta->SkipSoft(), 1);
    EXPECT_EQ(rta->items->GetTop(), 0);
    EXPECT_TRUE(Queued().empty());
    EXPECT_EQ(Locations()->inputEnabled, 0);
    EXPECT_EQ(rta->GetRtaPtr(kFirst), nullptr);
    EXPECT_NE(app->GetPointsHandler(), nullptr);
    EXPECT_EQ(app->GetPointsHandler()->points, nullptr);
}

TEST_F(RtaTest, ApplyPendingStartsWaitingItemsOnce) {
    aRtaItem* a = Item(kFirst, 0, 0, {});
    aRtaItem* b = Item(kSecond, 0, 0, {});
    b->startPending = 0;  // already started
    EXPECT_EQ(rta->pending, 1);
    EXPECT_EQ(rta->ApplyPending(nullptr), 1);
    EXPECT_EQ(a->startPending, 0);
    EXPECT_TRUE(a->animation->state.playing);
    EXPECT_EQ(a->animation->state.loop, 1);
    EXPECT_FALSE(b->animation->state.playing);
    EXPECT_EQ(rta->pending, 0);
    a->animation->Stop(0);
    EXPECT_EQ(rta->ApplyPending(nullptr), 1);
    EXPECT_FALSE(a->animation->state.playing) << "nothing waits any more";
}

TEST_F(RtaTest, EscapeSkipsTheSkippableItemsAcrossTheirChains) {
    Item(kFirst, 1, 0, {100, 101, 102});
    Item(kSecond, 1, 0, {});  // next to a removed item: the walk must not pass over it
    Item(kThird, 0, 1, {});
    rta->ApplyPending(nullptr);
    for (int id : {100, 101, 102}) Locations()->GetLocationPtr(id)->entered = 1;
    Events()->Reset();
    Locations()->inputEnabled = 0;

    EXPECT_EQ(rta->SkipSoft(), 1);
    EXPECT_EQ(Ids(), std::vector<int32_t>{kThird});
    EXPECT_FALSE(W3dGetAnimation(kFirst)->state.playing);
    EXPECT_FALSE(W3dGetAnimation(kSecond)->state.playing);
    EXPECT_TRUE(W3dGetAnimation(kThird)->state.playing);
    const std::string end1 = "5:" + std::to_string(kFirst) + ":0", end2 = "5:" + std::to_string(kSecond) + ":0";
    EXPECT_EQ(Queued(), (std::vector<std::string>{end1, "4:102:" + std::to_string(kFirst), end2}));
    EXPECT_EQ(Locations()->GetLocationPtr(100)->entered, -1);
    EXPECT_EQ(Locations()->GetLocationPtr(101)->entered, -1);
    EXPECT_EQ(Locations()->GetLocationPtr(102)->entered, 1) << "the chain's end keeps its visuals";
    EXPECT_EQ(Locations()->inputEnabled, 0) << "the blocking item remains";

    EXPECT_EQ(rta->StopSoft(kThird), 1);
    EXPECT_TRUE(Ids().empty());
    EXPECT_EQ(Locations()->inputEnabled, 1);
}

TEST_F(RtaTest, RemovalOfAnUnknownIdFails) {
    Item(kFirst, 0, 1, {});
    Locations()->inputEnabled = 0;
    EXPECT_EQ(rta->Remove(kSecond), 0);
    EXPECT_EQ(std::string(aErr::LastText()), "aRtaHandler::StopSoft -> Wrong index -> " + std::to_string(kSecond));
    EXPECT_EQ(rta->StopSoft(kSecond), 0);
    EXPECT_EQ(Locations()->inputEnabled, 0);
    EXPECT_EQ(Ids(), std::vector<int32_t>{kFirst});
    EXPECT_EQ(rta->Remove(kFirst), 1);
    EXPECT_EQ(Locations()->inputEnabled, 1);
}

TEST(RtaHandlerAlone, WithoutAListEveryOperationFails) {
    aRtaHandler h;
    EXPECT_EQ(h.StopSoft(3), 0);
    EXPECT_STREQ(aErr::LastText(), "aRtaHandler::StopSoft -> rta == NULL -> 3");
    EXPECT_EQ(h.GetRtaPtr(3), nullptr);
    EXPECT_STREQ(aErr::LastText(), "aRtaHandler::GetRtaPtr -> rta == NULL");
    aRtaItem item;
    EXPECT_FALSE(h.Add(&item)) << "not taken over";
    EXPECT_EQ(h.Init(), 1);
    EXPECT_EQ(h.Remove(3), 0);
}

}  // namespace
