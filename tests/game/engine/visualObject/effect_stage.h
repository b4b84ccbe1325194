// A stage for the effects: the game started headless on the software 3D device in a game folder
// of the caller's, a location with a plain full-screen background seen by a camera, effect
// visuals placed into it, frames run and the presented picture read back. The picture test and
// the effects benchmark share it, with a few ready-made effects.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/engine/control/aLocationHandler.h"
#include "game/engine/visualObject/aVisualObjectFX.h"

class CEkglTavolier;
class M3dModel;
struct BirdFlock;

namespace effectstage {

inline constexpr int kWidth = 800, kHeight = 600;
// The background's colour (red, green, blue).
inline constexpr uint8_t kBackground[3] = {0x20, 0x40, 0x60};

using Frame = std::vector<uint32_t>;  // 0x00RRGGBB, row by row

// Picture files of one colour: a 24-bit top-down Targa, and an "eki3" whose every depth is
// `depth` over the range near .. far.
void WriteTarga(const std::filesystem::path& file, int width, int height, const uint8_t rgb[3]);
void WriteEki(const std::filesystem::path& file, int width, int height, const uint8_t rgb[3], uint16_t depth, float nearZ,
              float farZ);

class Stage {
public:
    // Writes the files the stage needs into the folder: the background "hall" (farthest depth
    // everywhere, so every effect lies in front of it) and white textures "particle_Flame" and
    // "mist".
    explicit Stage(std::filesystem::path folder);
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    // A fresh game on a manual clock that starts at the same time every run, showing the
    // location with the named "eki3" background seen from eye towards the world's origin, the
    // render quality high enough for every effect. The location covers the whole screen, or
    // the area (x, y, width, height) when one is given. False when a step fails.
    bool Start(const char* background, const float eye[4], const int area[4] = nullptr);
    // The effects go, then the game; the folder stays.
    void Stop();
    // An effect visual at the origin built from the holder, after the generator is seeded.
    aVisualObjectFX* Add(std::unique_ptr<aVisObjFXParams> params, int seed = 5);
    void RunFrames(int count);
    // The last presented frame (empty without one).
    Frame Presented() const;

    // The 3D layer's model of the prop source 2 ("data/Models/bottle.a3m", written as a box of
    // half size 3 resting on y = 0), activated; the stage keeps it until it stops.
    M3dModel* Prop();
    // A flock perched on the area x, z [-10, 10]: each bird an engine frame holding a box of
    // half size 1 ("data/models/pigeon.m"), standing on y = 1.
    BirdFlock* Flock(int birds);

    aLocation* location = nullptr;
    std::vector<std::unique_ptr<aVisualObjectFX>> effects;

private:
    struct Birds;
    std::vector<std::unique_ptr<M3dModel>> props_;
    std::unique_ptr<Birds> birds_;
    std::filesystem::path folder_;
    std::unique_ptr<CEkglTavolier> app_;
    void* window_ = nullptr;
    bool started_ = false;
};

// Ready-made effects, each lying around the world's origin.
std::unique_ptr<aVisObjFXParams> Fog();          // a band on the plane y = 0 reaching 60 units
std::unique_ptr<aVisObjFXParams> Water();        // a quad of 10 x 10 units on y = 0
std::unique_ptr<aVisObjFXParams> Environment();  // three sprites of 2 units in x [-5, 5], y [-2, 4]
std::unique_ptr<aVisObjFXParams> Glow();         // a disc of clip radius 0.1 at (0.3, 0.3)
std::unique_ptr<aVisObjFXParams> Flame();        // the built-in flame
std::unique_ptr<aVisObjFXParams> Sparks();       // 500 particles alive, rising from a 2 x 2 box
std::unique_ptr<aVisObjFXParams> Leaves();       // 120 leaves in the box x, z [-5, 5], y [5, 15]
std::unique_ptr<aVisObjFXParams> Butterflies();  // 24 resting in x, z [-4, 4], y [0, 2]
std::unique_ptr<aVisObjFXParams> AnimatedModel();
std::unique_ptr<aVisObjFXParams> LeafModel(M3dModel* model);
std::unique_ptr<aVisObjFXParams> Birds(BirdFlock* flock);
// The light of an illumination: on the camera's axis at world z, reaching `outer` units.
std::unique_ptr<aVisObjFXParams> Illumination(float z, float inner, float outer);

}  // namespace effectstage
