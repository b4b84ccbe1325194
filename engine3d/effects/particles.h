// Particle systems: frame objects (type 8) that emit particles from their frame, move them under
// gravity, age them and let them die, and hand the living ones to the alpha pass once per drawn
// frame. Three kinds of particle: camera-facing textured quads (TTextureParticle), flat quads in
// the world's x-z plane (TPlaneParticle) and camera-facing quads that step through the frames of
// a texture sheet (TAnimatedParticle). The render manager renders the systems of the frames it
// draws; every system is also listed by pParticleMng, whose Update advances them all. Update also
// refreshes the frame's box (TFrame::UpdateToRoot) so that the visible-frame walk sees the particles.
//
// The random numbers (birth jitter) come from the engine's one generator (MorvRand), so a run
// seeded with MorvSrand repeats exactly.
#pragma once

#include <cstdint>

#include "engine3d/globals/math.h"
#include "engine3d/globals/tarray.h"
#include "engine3d/model/frame.h"
#include "engine3d/model/render.h"

class TChangeMesh;
class TTexture;
class TParticles;

// What a system gives each particle at its birth and how it treats it afterwards.
struct TParticleSettings {
  float rate = 10.0f;                          // births per second while emitting
  int32_t maxParticles = 64;                   // living at once (at most kParticlesMax)
  float life = 1.0f, lifeJitter = 0.0f;        // seconds: life + up to lifeJitter more
  TVector offset = TVector(0, 0, 0, 1);        // birth place in the frame's space
  TVector spread = TVector(0, 0, 0, 1);        // birth place jitter, +- per axis
  TVector velocity = TVector(0, 1, 0, 1);      // in world space
  TVector velocityJitter = TVector(0, 0, 0, 1);  // +- per axis
  TVector gravity = TVector(0, 0, 0, 1);       // acceleration, world space
  float size = 1.0f, sizeJitter = 0.0f;        // quad edge length at birth
  float growth = 0.0f;                         // size change per second (never below 0)
  float spin = 0.0f;                           // degrees per second about the view axis
};

inline constexpr int32_t kParticlesMax = 4096;
inline constexpr int32_t kAlphaParticle = 2;  // alpha record kind of particle items

// The moving part of a particle.
class TParticle {
 public:
  TParticle() = default;
  TParticle(const TParticle&) = default;
  TParticle& operator=(const TParticle&) = default;
  virtual ~TParticle() = default;
  virtual TAlpha* Alpha() = 0;

  TVector place = TVector(0, 0, 0, 1);  // world space
  TVector speed = TVector(0, 0, 0, 1);
  float age = 0.0f, life = 1.0f;
  float size = 1.0f;
  float angle = 0.0f;  // degrees
  TParticles* system = nullptr;
};

// A quad facing the camera, textured with the system's texture.
class TTextureParticle : public TAlpha, public TParticle {
 public:
  TAlpha* Alpha() override { return this; }
  void CreateMesh(TChangeMesh* mesh) override;
};

// A quad lying in the world's x-z plane (ripples, shadows, marks on the ground).
class TPlaneParticle : public TAlpha, public TParticle {
 public:
  TAlpha* Alpha() override { return this; }
  void CreateMesh(TChangeMesh* mesh) override;
};

// A quad facing the camera that shows one cell of the system's texture sheet, stepping through
// the cells over the particle's life.
class TAnimatedParticle : public TAlpha, public TParticle {
 public:
  TAlpha* Alpha() override { return this; }
  void CreateMesh(TChangeMesh* mesh) override;
};

class TParticles : public TFrameObject {
 public:
  TParticles();  // listed by pParticleMng
  TParticles(const TParticles&) = delete;
  TParticles& operator=(const TParticles&) = delete;
  ~TParticles() override;  // takes its items out of the alpha pass and leaves pParticleMng
  TFrameObjectType GetType() override { return ftParticles; }
  // Box of the living particles in the frame's space (both corners at the origin when none).
  void GetBounds(TBox* box) override;

  // Ages and moves the living particles (the dead go: the last living one moves into the place
  // of each), then gives birth to the ones the rate has earned since the last call.
  virtual void Update(float delta);
  // Hands every living particle to the alpha pass: kind 2, its position, its box, the system's
  // texture, no instance. Nothing without particles.
  virtual void Render();

  // Births now (as many as room allows); returns how many were born.
  int Emit(int count);
  void Start() { emitting = 1; }
  void Stop() { emitting = 0; }  // no more births; the living ones run out
  void Clear() { alive = 0; }    // every particle dies at once
  int GetCount() const { return alive; }
  TParticle* GetParticle(int i) { return i >= 0 && i < alive ? items[i] : nullptr; }

  // The camera-facing directions for this frame's quads (from the active camera).
  TVector right = TVector(1, 0, 0, 1), up = TVector(0, 1, 0, 1);

  TParticleSettings settings;
  TTexture* texture = nullptr;
  int32_t emitting = 1;
  float owed = 0.0f;  // births earned but not yet made
  int32_t alive = 0;
  TArray<TParticle*> items;  // the first alive are living

 protected:
  virtual TParticle* NewParticle() = 0;
  // The settings of a copy, for Duplicate.
  void CopySettings(const TParticles& from);
};

// Textured quads, facing the camera or, with plane set, lying flat.
class TTextureParticles : public TParticles {
 public:
  explicit TTextureParticles(int flat = 0) : plane(flat) {}
  TFrameObject* Duplicate() override;
  void Render() override { TParticles::Render(); }

  int32_t plane;

 protected:
  TParticle* NewParticle() override;
};

// Quads showing the cells of a texture sheet of columns x rows cells, read row by row.
class TAnimatedParticles : public TParticles {
 public:
  TAnimatedParticles(int sheetColumns = 1, int sheetRows = 1);
  TFrameObject* Duplicate() override;
  void Render() override { TParticles::Render(); }
  // The cell a particle shows: its age over its life spread over all cells, the last one held.
  int CellOf(const TParticle& p) const;

  int32_t columns, rows;

 protected:
  TParticle* NewParticle() override;
};

class TParticleMng {
 public:
  TParticleMng() = default;
  TParticleMng(const TParticleMng&) = delete;
  TParticleMng& operator=(const TParticleMng&) = delete;
  ~TParticleMng() { systems.Free(); }  // the systems are their frames'

  void Update(float delta);
  int GetCount() const { return systems.count; }

  TArray<TParticles*> systems;
};

extern TParticleMng* const pParticleMng;
