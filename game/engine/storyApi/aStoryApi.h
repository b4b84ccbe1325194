// The story interface: the one class through which script content (the game object, every space
// script and every chapter script, which inherit it) acts on the game. It has no data and no
// virtual operations; each operation is listed once in aStoryOps.inc and its body is asa::<name>
// in the family's unit, which finds the owning handler through the application object.
//
// Tests can install an aStoryBackend: while one is installed every operation goes to it instead
// of the handlers (the recording fake world of the zone tests). The game never installs one.
#pragma once

#include <string>

#include "game/engine/storyApi/aStoryTypes.h"

class TFrame;

// Real bodies, one unit per family.
namespace asa {
#define STORY_OP(R, N, P, A) R N P;
#include "game/engine/storyApi/aStoryOps.inc"
#undef STORY_OP
}  // namespace asa

// Another implementation of every operation; each one defaults to the real body.
class aStoryBackend {
public:
    virtual ~aStoryBackend() = default;
#define STORY_OP(R, N, P, A) \
    virtual R N P { return asa::N A; }
#include "game/engine/storyApi/aStoryOps.inc"
#undef STORY_OP

    // The installed backend, or null (the handlers).
    static aStoryBackend* Installed() { return installed; }
    static void Install(aStoryBackend* backend) { installed = backend; }

private:
    static inline aStoryBackend* installed = nullptr;
};

class aStoryApi {
public:
#define STORY_OP(R, N, P, A) \
    R N P {                                                              \
        if (aStoryBackend* b_ = aStoryBackend::Installed()) return b_->N A; \
        return asa::N A;                                                 \
    }
#include "game/engine/storyApi/aStoryOps.inc"
#undef STORY_OP
};

// Frame links and shaders: free functions of their families.
// Empties the frame moves and links and releases their buffers (chapter switch, exit).
void FrameLinkFreeAll();
// Drops the moves and links of the frame tree and of every frame below it, before the tree is
// deleted (the collision model's frames, which a game load deletes and reads anew).
void FrameLinkForget(const TFrame* tree);
#include "game/engine/storyApi/asaShader.h"
