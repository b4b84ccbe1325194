// The drawing of the location effects that live in the 3D scene: falling leaves, butterflies,
// and the leaf model. Each builds its vertices from the simulation's records into its effect's
// draw record and draws them with the scene's view matrix.
#pragma once

class CeKGLDevice;
class LeafSystem;
struct ekfxLeavesDraw;

namespace Effects {

// Every live leaf as a quad of two triangles (six vertices) turned by its two tilt angles,
// coloured by one of eight leaf colours (variant modulo 8), tinted by its colour, with its alpha.
void DrawLeaves(CeKGLDevice& ctx, ekfxLeavesDraw& draw, LeafSystem& system, const float* view);

// The colour of a leaf variant (0x00RRGGBB).
unsigned LeafColour(int variant);

}  // namespace Effects
