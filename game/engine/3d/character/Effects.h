// The drawing of the location effects that live in the 3D scene: falling leaves, butterflies,
// and the leaf model. Each builds its vertices from the simulation's records into its effect's
// draw record and draws them with the scene's view matrix.
#pragma once

class CeKGLDevice;
class LeafSystem;
struct ekfxLeavesDraw;
struct ekfxButterFlyDraw;
struct ButterflySwarm;
struct ekfxWaterRecord;
struct ekfxSpriteSet;
class Container;

namespace Effects {

// Every live leaf as a quad of two triangles (six vertices) turned by its two tilt angles,
// coloured by one of eight leaf colours (variant modulo 8), tinted by its colour, with its alpha.
void DrawLeaves(CeKGLDevice& ctx, ekfxLeavesDraw& draw, LeafSystem& system, const float* view);

// Every butterfly as two wings of two triangles each (twelve vertices) at its position plus its
// display scale times its wander offset, raised by the swarm's height offset, turned to the
// heading of its wander velocity, its wings opened by its wing angle, tinted by one of eight
// colours (variant modulo 8). While the swarm's refill flag is set the texture coordinates are
// written, and the flag cleared.
void DrawButterflies(CeKGLDevice& ctx, ekfxButterFlyDraw& draw, ButterflySwarm& swarm, const float* view);

// The water surface: the reflection of the container's mirror geometry, then the record's quad
// blended over it with the given opacity.
void DrawWater(CeKGLDevice& ctx, Container* reflection, const ekfxWaterRecord& record, float opacity);

// Each sprite of the set as a square of its size at the position plus its offset.
void DrawEnvironment(CeKGLDevice& ctx, const float* position, const ekfxSpriteSet* sprites);

// A character's aim beam: a quad from the gun point to the target point, as wide as the cross
// product of the line and the third point (taken from the gun) divided by seven, all six
// vertices coloured by the strength, with the texture "velmo".
void DrawBeam(CeKGLDevice& ctx, const float gun[3], const float target[3], const float third[3], float strength);
// Its four corners: gun side, gun other side, target side, target other side.
void BeamCorners(const float gun[3], const float target[3], const float third[3], float out[4][3]);

// The colour of a leaf variant (0x00RRGGBB).
unsigned LeafColour(int variant);

}  // namespace Effects
