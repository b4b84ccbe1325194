/*
 * Scares, moves and draws the swarm in that order, so the step already knows this frame's
 * character positions. Without a current location nothing is scared and the identity view is used.
 */
#include "game/engine/videodevice/ekfxButterFly.h"

#include <cstring>

#include "game/engine/3d/character/Effects.h"
#include "game/engine/control/aLocationHandler.h"
#include "game/engine/visualObject/aVisualObjectBejba.h"

void ekfxButterFly::Render(CeKGLDevice& ctx) {
    if (!data) return;
    ButterflySwarm& swarm = data->swarm;
    if (setUp) {
        setUp = 0;
        swarm.refill = 1;
        draw.first = 0;
        // Counts vertices, not floats: 10 butterflies give 120 vertices and 480 floats.
        workSize = int(swarm.butterflies.size()) * 12;
        work.assign(size_t(workSize) * 4, 0.0f);
    }
    float view[16];
    aScene::SetIdentity(view);
    if (aLocation* location = gCurrentMainLocation) {
        aDynArray<aVisualObject>& visuals = location->PlainList();
        for (int i = 0; i < visuals.count; ++i) {
            aVisualObject* v = visuals.Get(i);
            // The type test must come first, since it is what makes the cast valid.
            if (!v || v->type != kVisualCharacter || !static_cast<aVisualObjectBejba*>(v)->character) continue;
            TVector at(0, 0, 0, 1);
            v->GetPosition(&at);
            swarm.Scare(at, kScareRadius);
        }
        std::memcpy(view, location->scene.view, sizeof view);
    }
    swarm.Update();
    Effects::DrawButterflies(ctx, draw, swarm, view);
}
