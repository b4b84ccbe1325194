// The game's own mouse cursors: a still image, a frame animation, or the system arrow. The
// image and animation kinds draw through a visual of their own that belongs to no presentation
// and no location; the system arrow is drawn by the system, never by the game.
#pragma once

#include <cstdint>
#include <memory>

#include "game/engine/base/aRooObj.h"
#include "platform/win/window.h"

class CeKGLDevice;
class aVisualObjectImage;
class aVisualObjectAni;

// Kind codes.
inline constexpr int kCursorSystem = 1;
inline constexpr int kCursorSystem2 = 2;
inline constexpr int kCursorImage = 3;
inline constexpr int kCursorAnimation = 4;

class aCursor : public aRooObj {
public:
    ~aCursor() override;
    virtual bool Init(int id, int number, int type, int loadNow);
    virtual bool DeInit();
    // Makes the cursor the system cursor (the system arrow only); the previous one.
    virtual HCURSOR Apply() { return nullptr; }
    virtual void Render(CeKGLDevice*, int, int) {}
    virtual bool Load() { return true; }
    virtual void Unload() {}
    void SetId(int v) { id = v; }
    int GetId() const { return id; }
    void SetNumber(int v) { number = v; }
    int GetNumber() const { return number; }
    void SetType(int v) { type = v; }
    int GetType() const { return type; }
    void SetOffset(int x, int y) { hotX = x, hotY = y; }
    void SetLoadNow(int flag) { loadNow = uint8_t(flag); }
    int GetLoadNow() const { return loadNow; }

    int32_t id = 0;
    int32_t number = 0;
    int32_t type = 0;
    int32_t hotX = 0;
    int32_t hotY = 0;
    uint8_t loadNow = 0;
    int32_t initialised = 0;
};

class aCursorImage : public aCursor {
public:
    ~aCursorImage() override;
    bool DeInit() override;
    void Render(CeKGLDevice* context, int x, int y) override;
    bool Load() override;
    void Unload() override;
    virtual bool Init(int id, int number, const char* name, int type, int loadNow, int rootKind, int loadFrom);
    using aCursor::Init;

    std::unique_ptr<aVisualObjectImage> visual;
};

class aCursorAnimation : public aCursor {
public:
    ~aCursorAnimation() override;
    bool Init(int id, int number, int type, int loadNow) override;
    bool DeInit() override;
    void Render(CeKGLDevice* context, int x, int y) override;
    bool Load() override;
    void Unload() override;
    bool Init(int id, int number, const char* name, int type, int loadNow, int frameCount, float framesPerSecond,
              int playMode, int rootKind, int loadFrom);

    std::unique_ptr<aVisualObjectAni> visual;
};

class aCursorW32 : public aCursor {
public:
    ~aCursorW32() override;
    bool Init(int id, int number, int type, int loadNow) override;
    bool DeInit() override;
    HCURSOR Apply() override;
    void Render(CeKGLDevice*, int, int) override {}
    bool Load() override;
    void Unload() override;

    HCURSOR handle = nullptr;
    int loaded = 0;
};
