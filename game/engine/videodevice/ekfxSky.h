// A model drawn a second time through a plane matrix: mirrored about a plane through three
// points, or flattened onto its base plane as a planar shadow, with a changed render state. The
// 3D visuals use it for their point-light shadows (mode 1) and their near reflection (mode 2).
#pragma once

class CeKGLDevice;
class M3dModel;

struct ekfxMatrix {
    float m[16];
    float& at(int r, int c) { return m[4 * r + c]; }
    float at(int r, int c) const { return m[4 * r + c]; }
    static ekfxMatrix Identity();
    // a x b in the row-vector convention (b applies after a).
    static ekfxMatrix Product(const ekfxMatrix& a, const ekfxMatrix& b);
};

// The reflection through the plane of a, b and c, standing at a: rows 0 to 2 are I - 2 n nT with
// n = (a - b) x (b - c) (normalised when it has a length; three points on a line give n = 0 and
// the identity), row 3 is (a, 1).
ekfxMatrix ekfxPlaneMatrix(const float a[3], const float b[3], const float c[3]);

// The world matrix a redraw uses: the plane matrix times the model matrix, with its translation
// replaced by a. With `flatten` the plane matrix's second column (rows 0 to 2) is cleared first,
// so that every point lands on the model's own base plane.
ekfxMatrix ekfxRedrawMatrix(const ekfxMatrix& plane, const ekfxMatrix& model, const float a[3], bool flatten);

// Draws the model through the plane matrix of a, b and c, standing at a, with a working copy of
// the shared render-state block: mode 0 without depth test and blending; mode 1 the planar
// shadow (flattened, blended, no depth writes, no texture stages); mode 2 the reflection
// (blended, first stage modulated, no depth writes); modes 0 to 2 also switch the stencil on
// with compare word 1. Any other mode draws with the current block. The block and the world
// matrix are put back afterwards.
void DrawModelLit(CeKGLDevice& ctx, M3dModel* model, const ekfxMatrix& modelMatrix, const float a[3],
                  const float b[3], const float c[3], int mode);
