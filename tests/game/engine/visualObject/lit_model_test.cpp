// A model in a location with a light: the game started headless on the software 3D device, a
// box seen by the location's camera, and a light effect of the same location in front of it.
// The light the effect hands over in the first pass must still shine when the model draws in
// its main pass, so the box shows in the light's colour where it reaches, and black (no light,
// no ambient) where it does not.
#include <gtest/gtest.h>

#include <memory>

#include "effect_stage.h"
#include "game/engine/3d/model/M3dModel.h"
#include "game/engine/base/base_fixture.h"
#include "game/engine/videodevice/ekfxTemplates.h"
#include "game/engine/visualObject/aVisualObject3D.h"

namespace {

using namespace effectstage;

class LitModel : public TempGameFolder {
protected:
    // One run of a few frames: the box at the origin (half size 3, resting on y = 0) seen from
    // the camera at (0, 3, -40), and a point light of the given colour and range at (0, 3, -20).
    // Answers the presented frame; the game stops again when the stage goes.
    Frame Draw(const float colour[3], float range) {
        Stage stage(dir_);
        const float eye[4] = {0, 3, -40, 1};
        if (!stage.Start("hall", eye)) {
            ADD_FAILURE() << "the game did not start";
            return {};
        }
        M3dModel* box = stage.Prop();
        if (!box) {
            ADD_FAILURE() << "no box model";
            return {};
        }
        box->alwaysVisible = true;
        box->SetPosition(0, 0, 0);
        box->UpdateMatrix();
        aVisualObject3DBase visual;
        visual.type = kVisual3D;
        visual.shown = 1;
        visual.flags &= ~kVisualFlagFullRedraw;  // drawn in the passes of every frame
        visual.instance = box;
        visual.materialsMade = 1;
        stage.location->AddVisual(&visual, 10);
        struct Unlist {  // the location lets go of the visual, and the visual of the box, before the stage stops
            aLocation* l;
            aVisualObject3DBase* v;
            ~Unlist() {
                aDynArray<aVisualObject>& list = l->PlainList();
                for (int i = 0; i < list.GetTop(); ++i)
                    if (list.Get(i) == v) list.RemoveAt(i--, 0);
                v->instance = nullptr;
            }
        } unlist{stage.location, &visual};
        aVisObjFXRecord light;
        for (int k = 0; k < 3; ++k) light.colour1[k] = colour[k];
        light.range = range;
        aVisualObjectFX* effect = stage.Add(std::make_unique<aVisObjFXParams>(light));
        if (!effect) {
            ADD_FAILURE() << "no light effect";
            return {};
        }
        effect->SetPosition(TVector(0, 3, -20, 1));
        stage.RunFrames(4);
        return stage.Presented();
    }
    static uint32_t Centre(const Frame& f) { return f[size_t(kHeight / 2) * kWidth + kWidth / 2]; }
    static int Channel(uint32_t pixel, int shift) { return int((pixel >> shift) & 0xFF); }
};

TEST_F(LitModel, ALightOfTheLocationLightsTheModelInItsColourOnlyWithinItsRange) {
    const uint32_t background = uint32_t(kBackground[0]) << 16 | uint32_t(kBackground[1]) << 8 | kBackground[2];
    struct Case {
        const char* what;
        float colour[3];
        float range;
        bool lit;
    } cases[] = {
        {"a white light 17 units from the face, reaching 100", {1, 1, 1}, 100, true},
        {"a red light reaching 100", {1, 0, 0}, 100, true},
        {"a white light reaching 10 units", {1, 1, 1}, 10, false},
    };
    for (const Case& c : cases) {
        const Frame f = Draw(c.colour, c.range);
        ASSERT_FALSE(f.empty()) << c.what;
        const uint32_t centre = Centre(f);
        EXPECT_NE(centre, background) << c.what << ": the box covers the middle of the picture";
        EXPECT_EQ(f[10 * kWidth + 10], background) << c.what << ": the corner shows the background";
        if (!c.lit) {
            EXPECT_EQ(centre, 0u) << c.what << ": no light reaches the box and it has no ambient";
            continue;
        }
        // The face looks at the light nearly head on: each lit channel well above half.
        for (int k = 0; k < 3; ++k) {
            const int value = Channel(centre, 16 - 8 * k);
            if (c.colour[k] > 0)
                EXPECT_GT(value, 0x80) << c.what << ": channel " << k << " of " << std::hex << centre;
            else
                EXPECT_EQ(value, 0) << c.what << ": channel " << k << " of " << std::hex << centre;
        }
    }
}

}  // namespace
