// The leaf system's pacing, boxes, groups and states, and the leaves effect that sets it up and
// draws it.
#include <gtest/gtest.h>

#include "engine3d/globals/random.h"
#include "game/engine/videodevice/ekfxLeaves.h"
#include "game/engine/videodevice/ekfxTemplates.h"
#include "recording_driver.h"

namespace {

LeavesParams OneBox() {
    LeavesParams p;
    LeafBox b;
    b.origin[0] = 10, b.origin[1] = 20, b.origin[2] = 30;
    b.size[0] = 4, b.size[1] = 5, b.size[2] = 6;
    p.boxes.push_back(b);
    p.ground = 0;
    return p;
}

}  // namespace

TEST(LeafSystem, StepsArePacedByTheClockAndCapped) {
    struct Case {
        uint32_t last, now;
        int pending, steps;
        uint32_t lastAfter;
    };
    const Case cases[] = {
        {1000, 1700, 0, 30, 1700},               // 35 due, at most 30
        {1000, 1019, 0, 0, 1000},                // not yet one step: the time is not taken
        {1000, 1040, 0, 2, 1040},
        {5000, 4000, 0, 0, 4000},                // the clock went backwards: time taken, no step
        {1000, 1100, 50, 50, 1100},              // warm-up replaces the count once
        {0xFFFFFFF0u, 0x00000028u, 0, 2, 0x28},  // the clock wrapped
    };
    LeavesParams p = OneBox();
    for (const Case& c : cases) {
        LeafSystem s;
        s.params = &p;
        s.Allocate(3);
        s.lastStep = c.last;
        s.pending = c.pending;
        EXPECT_EQ(s.Update(c.now), c.steps) << c.last << " -> " << c.now;
        EXPECT_EQ(s.lastStep, c.lastAfter) << c.last << " -> " << c.now;
        if (c.pending) {
            EXPECT_EQ(s.pending, 0);
        }
    }
    LeafSystem unlinked;
    unlinked.Allocate(2);
    EXPECT_EQ(unlinked.Update(100000), 0) << "no parameters, nothing to step";
}

TEST(LeafSystem, EveryBoxCanBePicked) {
    struct Case {
        float r;
        int count, box;
    };
    const Case cases[] = {{0, 1, 0}, {1, 1, 0}, {0.49f, 2, 0}, {0.5f, 2, 1}, {0.99f, 2, 1}, {1, 2, 1},
                          {0.34f, 3, 1}, {1, 3, 2}, {0.5f, 0, -1}};
    for (const Case& c : cases) EXPECT_EQ(LeafSystem::PickBox(c.r, c.count), c.box) << c.r << " of " << c.count;
}

TEST(LeafSystem, StartSplitsTheLeavesIntoGroupsPlacedForTheirState) {
    ekfxTemplates::InitTrigTables();
    LeavesParams p = OneBox();
    LeafSystem s;
    s.params = &p;
    s.Allocate(100);
    MorvSrand(5);
    s.Start(20.7f, 75.2f);
    EXPECT_EQ(s.newCount, 20);
    EXPECT_EQ(s.fallingCount, 75);
    EXPECT_EQ(s.groundCount, 5);
    ASSERT_EQ(s.ground.size(), 5u);
    for (int i = 0; i < 100; ++i) {
        const Leaf& l = *s.leaves[size_t(i)];
        EXPECT_EQ(l.state, i < 20 ? kLeafNew : i < 95 ? kLeafFalling : kLeafGround) << i;
        EXPECT_TRUE(l.position[0] >= 10 && l.position[0] < 14) << i;
        EXPECT_TRUE(l.position[2] >= 30 && l.position[2] < 36) << i;
        const float lowest = l.state == kLeafNew ? 20 : 0, highest = l.state == kLeafGround ? 0 : 24;
        EXPECT_TRUE(l.position[1] >= lowest && l.position[1] <= highest) << i << " in state " << int(l.state);
        EXPECT_LE(l.variant, 8);
    }
    // A grounded leaf leaving the list takes the last entry into its slot.
    const std::vector<int32_t> before = s.ground;
    s.Move(before[1], kLeafFading);
    EXPECT_EQ(s.groundCount, 4);
    EXPECT_EQ(s.ground, (std::vector<int32_t>{before[0], before[4], before[2], before[3]}));
}

TEST(LeafSystem, StatesMoveOnAsTheyShould) {
    ekfxTemplates::InitTrigTables();
    LeavesParams p = OneBox();
    LeafSystem s;
    struct Case {
        const char* what;
        uint8_t state;
        float y, alpha;
        uint8_t next;
    };
    const Case cases[] = {
        {"new leaves fall", kLeafNew, 10, 1, kLeafFalling},
        {"a falling leaf below the ground lands", kLeafFalling, -1, 1, kLeafGround},
        {"a falling leaf in the air keeps falling", kLeafFalling, 10, 1, kLeafFalling},
        {"a fading leaf with alpha left keeps fading", kLeafFading, 0, 0.5f, kLeafFading},
        {"a faded leaf is born again", kLeafFading, 0, 0.004f, kLeafNew},
    };
    for (const Case& c : cases) {
        Leaf l;
        l.state = c.state, l.position[1] = c.y, l.alpha = c.alpha;
        EXPECT_EQ(s.StepLeaf(l, p), c.next) << c.what;
        if (c.next == kLeafNew && c.state == kLeafFading) {
            EXPECT_EQ(l.alpha, 1.0f) << c.what;
        }
    }
    p.fadeChance = 1.0f;
    Leaf grounded;
    grounded.state = kLeafGround;
    EXPECT_EQ(s.StepLeaf(grounded, p), kLeafFading) << "a certain fade chance fades at once";
    p.fadeChance = 0;
    grounded.velocity[0] = 8;
    grounded.position[1] = 3;
    EXPECT_EQ(s.StepLeaf(grounded, p), kLeafFalling) << "a fast leaf on the ground is blown up again";
}

// Frame after frame the leaves are drawn from the one vertex buffer made for them (a buffer the
// device keeps is drawn all the same).
TEST(LeavesEffect, EveryFrameIsDrawnFromTheOneVertexBuffer) {
    ekfxTemplates::InitTrigTables();
    RecordingDriver::Get().Clear();
    auto ctx = std::make_unique<CeKGLDevice>(ekglPrimaryPortDesc());
    ekfxLeavesData data;
    data.params = OneBox();
    data.leafCount = 12;
    ekfxLeaves fx(data);
    fx.Render(*ctx);
    const int made = RecordingDriver::Get().vertexBuffers;
    EXPECT_GE(made, 1);
    fx.Render(*ctx);
    fx.Render(*ctx);
    EXPECT_EQ(RecordingDriver::Get().draws.size(), 3u);
    EXPECT_EQ(RecordingDriver::Get().vertexBuffers, made) << "no new buffer after the first frame";
    EXPECT_EQ(RecordingDriver::Get().elements[tk_pprt.value].size(), 3 * 72u);
}

TEST(LeavesEffect, TheFirstFrameSetsTheSystemUpAndDrawsSixVerticesALeaf) {
    ekfxTemplates::InitTrigTables();
    RecordingDriver::Get().Clear();
    auto ctx = std::make_unique<CeKGLDevice>(ekglPrimaryPortDesc());
    ekfxLeavesData data;
    data.params = OneBox();
    data.leafCount = 12;
    data.warmup = 40;
    ekfxLeaves fx(data);
    fx.Render(*ctx);
    EXPECT_EQ(fx.setUp, 0);
    EXPECT_EQ(data.restart, 0);
    EXPECT_EQ(fx.workSize, 72);
    ASSERT_EQ(data.system.leaves.size(), 12u);
    EXPECT_EQ(data.system.params, &data.params);
    EXPECT_EQ(RecordingDriver::Get().elements[tk_pprt.value].size(), 72u);
    EXPECT_EQ(RecordingDriver::Get().elements[tk_rgba.value].size(), 72u);
    EXPECT_EQ(RecordingDriver::Get().draws.size(), 1u);

    // Built again without a restart: the leaves the data holds stay.
    Leaf* first = data.system.leaves[0].get();
    ekfxLeaves again(data);
    again.Render(*ctx);
    EXPECT_EQ(data.system.leaves[0].get(), first);
    EXPECT_EQ(again.workSize, 72);

    ekfxLeavesData none;
    none.params = OneBox();
    ekfxLeaves empty(none);
    RecordingDriver::Get().Clear();
    empty.Render(*ctx);
    EXPECT_EQ(empty.workSize, 0);
    EXPECT_TRUE(RecordingDriver::Get().draws.empty()) << "no leaves, nothing drawn";
}

// Element k of the written components is vertex k: each leaf's six share its colour and take
// the quad's corners in the order of its two triangles, and the corners lie a leaf's size about
// the leaf's centre, in the order of the quad.
TEST(LeavesEffect, EachLeafsSixVerticesShareItsColourAndTakeTheCornersOfItsQuad) {
    ekfxTemplates::InitTrigTables();
    RecordingDriver::Get().Clear();
    auto ctx = std::make_unique<CeKGLDevice>(ekglPrimaryPortDesc());
    ekfxLeavesData data;
    data.params = OneBox();
    data.leafCount = 12;
    ekfxLeaves fx(data);
    fx.Render(*ctx);
    auto& e = RecordingDriver::Get().elements;
    const auto &pos = e[tk_pprt.value], &rgba = e[tk_rgba.value], &uv = e[tk_pabu.value];
    ASSERT_EQ(pos.size(), 72u);
    ASSERT_EQ(rgba.size(), 72u);
    ASSERT_EQ(uv.size(), 72u);
    static constexpr float kUv[6][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 0}, {1, 1}, {0, 1}};
    for (size_t k = 0; k < 72; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(pos[k][0], float(k));
        EXPECT_EQ(rgba[k][0], float(k));
        EXPECT_EQ(uv[k][0], float(k));
        EXPECT_EQ(std::vector<float>(rgba[k].begin() + 1, rgba[k].end()),
                  std::vector<float>(rgba[k - k % 6].begin() + 1, rgba[k - k % 6].end()));
        EXPECT_EQ(uv[k][1], kUv[k % 6][0]);
        EXPECT_EQ(uv[k][2], kUv[k % 6][1]);
        EXPECT_EQ(pos[k][4], 1.0f);
    }
    for (size_t q = 0; q < 72; q += 6) {
        // The second and fourth vertices are the same corner, as are the third and sixth.
        EXPECT_EQ(pos[q + 1], std::vector<float>({float(q + 1), pos[q + 3][1], pos[q + 3][2], pos[q + 3][3], 1}));
        EXPECT_EQ(pos[q + 2][1], pos[q + 5][1]);
        // The centre of the quad (the first and fifth corners are opposite) is the leaf's position.
        const Leaf* shown = nullptr;
        int n = 0;
        for (const auto& l : data.system.leaves)
            if (l->state != 0 && n++ == int(q / 6)) shown = l.get();
        ASSERT_NE(shown, nullptr);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR((pos[q][1 + i] + pos[q + 4][1 + i]) / 2, shown->position[i], 1e-4f);
    }
}
