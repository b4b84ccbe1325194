/*
 * Draws a model again through a mirror or flattening matrix. ekfxPlaneMatrix builds the reflection
 * from three points, ekfxRedrawMatrix joins it to the model's matrix, and DrawModelLit draws with
 * the result. DrawModelLit works by changing the shared gGeneralStatePreset, so it keeps a copy of
 * the block and selects it again after the draw.
 */
#include "game/engine/videodevice/ekfxSky.h"

#include <cmath>

#include "game/engine/3d/model/M3dModel.h"
#include "game/engine/videodevice/ekglDevice.h"
#include "game/engine/videodevice/ekglDriver.h"
#include "game/engine/videodevice/ekglRenderState.h"

ekfxMatrix ekfxMatrix::Identity() {
    ekfxMatrix r{};
    for (int i = 0; i < 4; ++i) r.at(i, i) = 1;
    return r;
}

ekfxMatrix ekfxMatrix::Product(const ekfxMatrix& a, const ekfxMatrix& b) {
    // The result is built in a local, so either argument may be the matrix that the caller assigns
    // to.
    ekfxMatrix r{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += a.at(i, k) * b.at(k, j);
            r.at(i, j) = s;
        }
    return r;
}

// With a = (0,0,0), b = (1,0,0) and c = (0,0,1) the normal is (0,-1,0), and the upper rows become
// the diagonal 1, -1, 1: y is mirrored. The normal enters twice in each product, so its sign, and
// with it the order of the points, does not matter.
ekfxMatrix ekfxPlaneMatrix(const float a[3], const float b[3], const float c[3]) {
    const float u[3] = {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
    const float v[3] = {b[0] - c[0], b[1] - c[1], b[2] - c[2]};
    float n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    const float squared = n[0] * n[0] + n[1] * n[1] + n[2] * n[2];
    // Without this test, points on one line would divide zero by zero and fill the matrix with
    // NaN.
    if (squared > 0) {
        const float length = std::sqrt(squared);
        for (float& x : n) x /= length;
    }
    ekfxMatrix m = ekfxMatrix::Identity();
    for (int r = 0; r < 3; ++r)
        for (int col = 0; col < 3; ++col) m.at(r, col) = (r == col ? 1.0f : 0.0f) - 2.0f * n[r] * n[col];
    m.at(3, 0) = a[0];
    m.at(3, 1) = a[1];
    m.at(3, 2) = a[2];
    return m;
}

ekfxMatrix ekfxRedrawMatrix(const ekfxMatrix& plane, const ekfxMatrix& model, const float a[3], bool flatten) {
    ekfxMatrix m = plane;
    if (flatten)
        for (int r = 0; r < 3; ++r) m.at(r, 1) = 0;
    // The plane matrix comes first in the product, so it acts on the model's own coordinates and
    // the model matrix then turns the result. This is why flattening clears the column before the
    // multiplication: (2,3,4) becomes (2,0,4) under the y mirror.
    ekfxMatrix w = ekfxMatrix::Product(m, model);
    // The product's own row 3 would be a carried through the model matrix plus the model's
    // translation; it is overwritten so that the redraw stands at a.
    w.at(3, 0) = a[0];
    w.at(3, 1) = a[1];
    w.at(3, 2) = a[2];
    return w;
}

void DrawModelLit(CeKGLDevice& ctx, M3dModel* model, const ekfxMatrix& modelMatrix, const float a[3],
                  const float b[3], const float c[3], int mode) {
    const ekfxMatrix plane = ekfxPlaneMatrix(a, b, c);
    ekfxMatrix world = ekfxRedrawMatrix(plane, modelMatrix, a, false);
    ekglSlotBinding view = ctx.BindViewSlot();
    ekglSlotBinding state = ctx.BindStateSlot();
    const ekglRenderState kept = gGeneralStatePreset.state;
    ekglRenderState block = kept;
    if (mode >= 0 && mode <= 2) {
        block.depthCompare = 0;
        if (mode == 0) block.blendMode = 0;
        if (mode == 1) {
            block.blendMode = 11;
            block.stageCount = 0;
            block.depthWrite = 0;
            // The matrix is built anew from the plane, since the flattening cannot be applied to
            // the finished product.
            world = ekfxRedrawMatrix(plane, modelMatrix, a, true);
        }
        if (mode == 2) {
            block.blendMode = 11;
            block.stages[0].colourOp = 3;
            block.depthWrite = 0;
        }
        block.stencilEnable = 1;
        block.stencilCompare = 1;
    }
    gGeneralStatePreset.SetState(block);
    gGeneralStatePreset.Select(state, nullptr);
    ekglHandle* slot = view.Slot();
    // Without a slot or an owner the matrix calls are skipped, but the model is still drawn.
    ekglDriver* driver = slot ? slot->owner : nullptr;
    if (driver) driver->SetState(*slot, tk_mxwr, 0, world.m);
    if (model) model->Draw(ctx);
    // Leaves identity in the slot, so that later draws do not inherit the redraw matrix.
    if (driver) driver->SetState(*slot, tk_mxwr, 0, ekfxMatrix::Identity().m);
    gGeneralStatePreset.SetState(kept);
    gGeneralStatePreset.Select(state, nullptr);
}
