/*
 * Gives each cursor kind its set-up, loading, drawing and release on top of a base that holds the
 * numbers and the hot spot. The image and animation kinds own a visual: Init creates it, Load and
 * Unload act on it, and Render places it at the mouse less the hot spot. Without a visual, Load
 * returns false and Render returns at once, so Init has to come first. The system arrow holds a
 * handle instead and takes effect through Apply.
 */
#include "game/engine/base/aCursor.h"

#include "game/engine/base/aErr.h"
#include "game/engine/visualObject/aVisualObjectAni.h"
#include "game/engine/visualObject/aVisualObjectImage.h"
#include "platform/kernel/time.h"

namespace {
constexpr int kGlobalSpace = 21;
constexpr int kCursorLayer = 65535;
constexpr int kCursorFlags = 4;
}  // namespace

aCursor::~aCursor() { id = number = type = hotX = hotY = loadNow = initialised = 0; }

// Sets the hot spot back to 0, 0, so SetOffset has to follow Init or its values are lost.
bool aCursor::Init(int i, int n, int t, int now) {
    id = i, number = n, type = t, loadNow = uint8_t(now);
    hotX = hotY = 0;
    initialised = 1;
    return true;
}

// The result is false here and in the overrides even when all went well, so it does not signal a
// failure.
bool aCursor::DeInit() {
    id = number = type = hotX = hotY = 0;
    loadNow = 0;
    return false;
}

// ---- still image ----

aCursorImage::~aCursorImage() { visual.reset(); }

bool aCursorImage::Init(int i, int n, const char* name, int t, int now, int rootKind, int loadFrom) {
    aCursor::Init(i, n, t, now);
    visual = std::make_unique<aVisualObjectImage>();
    if (!visual->Init(n, name ? name : "", kGlobalSpace, rootKind, loadFrom, kCursorFlags, kCursorLayer)) {
        aErr::Log1(0, "aCursorImage::Init -> hcu Init FAILED -> ", i);
        return false;
    }
    // Exactly 1 loads now, and a failed load then fails the set-up; any other value leaves loading
    // to a later Load.
    return loadNow == 1 ? Load() : true;
}

bool aCursorImage::DeInit() {
    aCursor::DeInit();
    visual.reset();
    return false;
}

bool aCursorImage::Load() { return visual && visual->Alloc() != 0; }

void aCursorImage::Unload() {
    if (visual) visual->Free();
}

void aCursorImage::Render(CeKGLDevice* context, int x, int y) {
    if (!initialised || !visual) return;
    visual->fixedSize = 1;
    // With the mouse at x 100 and hotX 8 the picture goes to 92, which puts its hot spot on the
    // mouse.
    visual->x = x - hotX, visual->y = y - hotY;
    visual->Render(context);
}

// ---- frame animation ----

aCursorAnimation::~aCursorAnimation() { visual.reset(); }

bool aCursorAnimation::Init(int i, int n, int t, int now) {
    if (!aCursor::Init(i, n, t, now)) {
        aErr::Log1(0, "aCursorAnimation::Init -> Can not init aCursor1", n);
        return false;
    }
    return true;
}

bool aCursorAnimation::Init(int i, int n, const char* name, int t, int now, int frameCount, float fps, int playMode,
                            int rootKind, int loadFrom) {
    if (!Init(i, n, t, now)) {
        aErr::Log(0, "aCursorAnimation::Init(for animation) -> Can not init aCursor");
        return false;
    }
    visual = std::make_unique<aVisualObjectAni>();
    if (!visual->Init(n, name ? name : "", kGlobalSpace, rootKind, loadFrom, kCursorLayer)) {
        aErr::Log1(0, "aCursorAnimation::Init -> Can not init Animation -> ", i);
        return false;
    }
    if (!visual->InitFrames(0, 0, 2, kCursorFlags, frameCount, fps, playMode, 1)) {
        aErr::Log1(0, "aCursorAnimation::Init -> Can not init Animation 2 -> ", i);
        return false;
    }
    // Starts on the same millisecond clock that Render passes to Update.
    visual->Start(GetTickCount());
    return true;
}

bool aCursorAnimation::DeInit() {
    aCursor::DeInit();
    visual.reset();
    return false;
}

bool aCursorAnimation::Load() { return visual && visual->Alloc() != 0; }

void aCursorAnimation::Unload() {
    if (visual) visual->Free();
}

void aCursorAnimation::Render(CeKGLDevice* context, int x, int y) {
    if (!initialised || !visual) return;
    visual->SetPos(x - hotX, y - hotY);
    visual->Update(GetTickCount());
    visual->Render(context);
}

// ---- system arrow ----

aCursorW32::~aCursorW32() { Unload(); }

bool aCursorW32::Init(int i, int n, int t, int now) {
    aCursor::Init(i, n, t, now);
    return loadNow == 1 ? Load() : true;
}

bool aCursorW32::Load() {
    handle = LoadCursorA(nullptr, IDC_ARROW);
    loaded = handle ? 1 : 0;
    return handle != nullptr;
}

// Loads on first use if needed. Null means that loading failed or that no cursor was set before.
HCURSOR aCursorW32::Apply() {
    if (!loaded && !Load()) return nullptr;
    return SetCursor(handle);
}

void aCursorW32::Unload() {
    if (handle) DestroyCursor(handle);
    // Cleared so that the destructor's Unload does nothing after DeInit, and a later Apply loads
    // again.
    handle = nullptr;
    loaded = 0;
}

bool aCursorW32::DeInit() {
    Unload();
    aCursor::DeInit();
    return false;
}
