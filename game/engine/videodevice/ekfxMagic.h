// The magic effect, the effect the story interface makes: in light mode it hands a light to the
// device at the effect's placement (and lists it as a scene point light when asked); in glow
// mode it draws a small disc of X x Y vertices whose colours shimmer with six random ripples.
#pragma once

#include "game/engine/videodevice/ekfxIllumination.h"
#include "game/engine/videodevice/ekfxTemplates.h"

// A disc: (u, v) in [0, 1] become the angle 2 pi u and the radius v times the radius factor
// around the centre.
class ekfxDiscPart : public ekfxMagicPart {
public:
    ekfxVec3 Evaluate(float u, float v) const override;
    float radius = 0.1f;
    ekfxVec3 centre{0.3f, 0.3f, 0.7f};
};

class ekfxMagic : public aVisObjFXHandler {
public:
    explicit ekfxMagic(const aVisObjFXRecord& record);
    ~ekfxMagic() override;
    ekfxMagic(const ekfxMagic&) = delete;
    ekfxMagic& operator=(const ekfxMagic&) = delete;

    // The first colour becomes the light's colour 2, the second its colour 1.
    void SetColors(const float* first, const float* second) override;
    void SetTransform(const float* placement) override;
    void Update(float time, float elapsed) override;
    void Render(CeKGLDevice& ctx) override;

    // True when the glow's grid can be drawn: at least 2 x 2 vertices.
    bool GridDrawable() const { return columns >= 2 && rows >= 2; }

    ekglVertexBuffer buffer;
    ekglStatePreset preset;
    ekfxWaveColorPart ripples;
    ekfxGrid grid;
    int32_t columns = 8, rows = 8;
    aVisObjFXRecord record;  // flags and light block as given
    float placement[16] = {};
};
