// The base of every visual object: anything a location shows as an object of its own (an image,
// a frame animation, a text, a 3D model, a character, a choice sequence, a widget form ...).
// A visual belongs to one presentation of a game object, is entered in the visual lists of the
// locations it lies in, receives the input events the active location hands on, loads and frees
// its own resources, draws itself with the render context and saves its state with the game.
//
// The base keeps the fields all types share, the names of the resource file and the base part
// of the saved record. Virtual operations a type does not implement report
// "aVisualObject::<Operation> -> Must not be here !!!" and answer 0.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine3d/globals/math.h"
#include "game/engine/base/aString.h"

class aEvent;
class aFileIo;
class aPresentation;
class CeKGLDevice;

// Type codes.
inline constexpr int kVisualImage = 3;
inline constexpr int kVisualAnimation = 4;
inline constexpr int kVisual3D = 5;
inline constexpr int kVisualCharacter = 8;
inline constexpr int kVisualText = 9;
inline constexpr int kVisualEffect = 10;
inline constexpr int kVisualChoiceSequence = 12;
inline constexpr int kVisualGenericMenu = 14;
inline constexpr int kVisualWidget = 15;
inline constexpr int kVisualBag = 16;
inline constexpr int kVisualTextImage = 17;

// Flag bit of the visuals that are drawn into the background layer (full redraw).
inline constexpr int kVisualFlagFullRedraw = 8;

// Size of the base part of every saved visual record.
inline constexpr int kVisualBaseRecordSize = 52;

class aVisualObject {
public:
    aVisualObject() = default;
    aVisualObject(const aVisualObject&) = delete;
    aVisualObject& operator=(const aVisualObject&) = delete;
    virtual ~aVisualObject();

    // Input: 0 leaves the event to the next visual; any other value ends the search.
    virtual int OnMouseLeftUp(aEvent* e);     // 0x400000
    virtual int OnMouseLeftDown(aEvent* e);   // 0x800000
    virtual int OnMouseLeftDrag(aEvent* e);   // 0x2000000, every frame while held
    virtual int OnMouseRightUp(aEvent* e);    // 0x4000000
    virtual int OnMouseRightDown(aEvent* e);  // 0x8000000
    virtual int OnMouseRightDrag(aEvent* e);  // 0x10000000, every frame while held
    virtual int OnMouseMove(aEvent* e);       // 0x1000000, every frame while no button is held
    virtual int OnKeyPress(aEvent* e);        // 0x20000000
    virtual int OnLocationEvent(aEvent* e);   // cause 18; 1
    virtual int OnSoundEnd(aEvent* e);        // cause 12 (choice sequences); 1

    // mode 1 reads, any other mode writes. Every type calls the base part,
    // aVisualObject::LoadSave (52 bytes, then the name when there is one), first.
    virtual bool LoadSave(aFileIo* file, int mode, int tick) = 0;
    virtual int Alloc() = 0;
    virtual int Free() = 0;
    // 1 when shown and prepare are both set.
    virtual int Prepare();
    virtual int Render3D(CeKGLDevice* context, const float* cameraMatrix);
    virtual int Render(CeKGLDevice* context) = 0;

    virtual void SetActive();
    virtual void SetInactive();
    virtual int IsActive();
    virtual void SetKeyFocus();
    virtual void ClearKeyFocus();

    virtual void GetPosition(TVector* out);
    virtual void GetOri(float* out);
    virtual void SetPosition(TVector position);
    virtual void SetOri(float angle);
    virtual void SetRotateX(float angle);
    virtual void SetRotateY(float angle);
    virtual void SetRotateZ(float angle);
    virtual void SetScaleXYZ(float x, float y, float z);
    virtual int GetImageType();
    virtual int SetText(const char* text);
    virtual void SetFont(int fontId);
    virtual int GetTextWidth();
    virtual int GetTextHeight();
    virtual void SetColor(int red, int green, int blue);
    virtual void SetBkColor(int red, int green, int blue);
    virtual int Init(int zone, int rootKind, int loadFrom, int layer);
    // The 3D types load and release their model here; the others have nothing to do.
    virtual int Load3D();
    virtual int Free3D();

    // Resource naming: a name takes precedence over the number.
    void SetNumber(int number);
    bool SetName(const char* text);
    const char* GetNameText() const { return name ? name->Text() : ""; }
    bool HasName() const { return name != nullptr; }
    // The name, or the bare file name the game's name builder gives for the number.
    std::string GetFileName();
    // The loadable path of the resource.
    std::string GetLoadName();
    // The path of frame `frame` of the resource's frame-animation folder.
    std::string GetFrameName(int frame, int imageType);

    int GetType() const { return type; }

    // What every Init sets: where the visual belongs, shown and active, not prepared, at the
    // origin with no size and fixed in size, of the type, flags and running state given.
    void InitBase(int zone, int rootKind, int loadFrom, int layer, int flags, int type, int running);
    // Marks the visual loaded when it is shown, loading `part` with it the first time; 0 when
    // it is hidden.
    int AllocWith(aVisualObject* part);

    int id = 0;
    int type = 0;
    int shown = 1;
    int active = 1;
    int prepare = 1;
    int running = 1;
    int resourceNumber = -1;
    std::unique_ptr<aString> name;
    int zone = -1;
    int rootKind = -1;
    int loadFrom = -1;
    int flags = -1;
    int layer = -1;
    int x = 0, y = 0;
    int originX = 0, originY = 0;
    int width = 0, height = 0;
    int fixedSize = 0;
    aPresentation* presentation = nullptr;  // not owned
    int allocated = 0;
    int keyFocus = 0;
    int heading = 0;
    // What the background layer holds of the visual: the rectangle, in its location's
    // coordinates, that its last draw there covered; empty when the layer holds none of it.
    struct LayerRect {
        int left = 0, top = 0, right = 0, bottom = 0;
        bool Empty() const { return right <= left || bottom <= top; }
        bool Contains(const LayerRect& r) const {
            return r.Empty() || (left <= r.left && top <= r.top && right >= r.right && bottom >= r.bottom);
        }
    } layerRect;

private:
    std::string BuildName(int kind, int mode, int imageType, int frame);
};

// The first visual of the first presentation of the game object with that id, or null.
aVisualObject* VisObjGet(int objectId);
