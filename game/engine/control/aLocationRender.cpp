// Drawing of the active locations, once per frame: the 3D pass of every location, the
// depth-conversion data, the background layer (backgrounds and the full-redraw visuals, drawn
// again only when something in it changed), the copy of that layer, and the main draw of every
// location in six passes, with the cursor on the top-most location that allows it.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine3d/model/texture.h"
#include "game/engine/3d/Containers.h"
#include "game/engine/3d/Visibility.h"
#include "engine3d/dynamics/collisionspace.h"
#include "game/engine/application/aApplication.h"
#include "game/engine/base/aCursorHandler.h"
#include "game/engine/proj/ekglEngine.h"
#include "game/engine/control/aLocationHandler.h"
#include "game/engine/control/aObjectHandler.h"
#include "game/engine/image/aImg.h"
#include "game/engine/sound/aSoundHandler3DEmu.h"
#include "game/engine/videodevice/ekglDevice.h"
#include "game/engine/videodevice/ekglDriver.h"
#include "game/engine/videodevice/ekglRenderState.h"
#include "game/engine/videodevice/ekglobLight.h"
#include "game/engine/visualObject/aVisualObject3D.h"
#include "game/engine/visualObject/aVisualObjectAni.h"
#include "game/engine/visualObject/aVisualObjectImage.h"
#include "platform/kernel/time.h"

namespace {
constexpr float kDesignWidth = 800.0f;
constexpr float kDesignHeight = 600.0f;

// Whether the location being drawn is the cursor location.
int gCursorFlag = 0;

// The signature of the flagged images and animations of the last visibility refresh.
struct VisibilityEntry {
    int shown;
    int frame;
    bool operator==(const VisibilityEntry&) const = default;
};
int gVisibilityLocation = -1;
std::vector<VisibilityEntry> gVisibilitySignature;

bool IsFlatType(int type) { return type == kVisualImage || type == kVisualAnimation || type == kVisualChoiceSequence || type == 18; }

// Advances every animation visual of the animation's shown presentation; true when a frame changed.
bool AdvanceAnimations(aVisualObject* v, unsigned tick) {
    aPresentation* p = v->presentation;
    if (!p || !p->shown) return false;
    bool changed = false;
    for (int i = 0; i < p->GetVisualCount(); ++i)
        if (aVisualObject* a = p->GetVisual(i); a && a->type == kVisualAnimation)
            changed = static_cast<aVisualObjectAni*>(a)->Update(tick) || changed;
    return changed;
}

// The projection of the location's camera. The device's copy is made again only when one of
// its values changed (the preset compares the whole description).
ekglViewPreset& LocationViewPreset() {
    static ekglViewPreset preset;
    return preset;
}

void SetProjectionPreset(const aScene& scene) {
    ekglViewDesc d;
    d.kind = tk_0122;
    d.p1 = scene.heightAngle, d.p2 = scene.aspect, d.p3 = scene.nearClip, d.p4 = scene.farClip;
    const uint8_t bytes[8] = {0, 0, 0, 0, 1, 1, 1, 0};
    std::memcpy(d.bytes, bytes, sizeof bytes);
    LocationViewPreset().SetView(d);
}

// A preset of one triangle block that writes no colour, with the given depth test and depth
// write and, where `stencilCompare` is not negative, the stencil on with that compare and pass.
ekglStatePreset NoColourPreset(int32_t depthCompare, uint8_t depthWrite, int32_t stencilCompare = -1,
                               int32_t stencilPass = 0) {
    ekglStatePreset p;
    ekglRenderState b = ekglRenderState::Mapping(tk_tria, 1);
    b.depthCompare = depthCompare;
    b.depthWrite = depthWrite;
    b.colourWrite = 0;
    if (stencilCompare >= 0) {
        b.stencilEnable = 1;
        b.stencilCompare = stencilCompare;
        b.stencilPass = stencilPass;
    }
    p.SetState(b);
    return p;
}

// The mirror surfaces in their normal draw: their depth only, their colours being the
// background's own.
ekglStatePreset& SurfaceDepthPreset() {
    static ekglStatePreset preset = NoColourPreset(4, 1);
    return preset;
}

// The two render-state blocks of the reflection pass over the mirror surfaces. The first marks
// in the stencil (value 1) every pixel where a mirror surface lies in front of the background,
// drawing neither colour nor depth; the second opens the depth there to the far plane, so that
// what is drawn mirrored below a surface shows through it and nowhere else.
ekglStatePreset& ReflectionMarkPreset() {
    static ekglStatePreset preset = NoColourPreset(4, 0, 0, 2);
    return preset;
}

ekglStatePreset& ReflectionOpenPreset() {
    static ekglStatePreset preset = NoColourPreset(0, 1, 1, 0);
    return preset;
}

// Fits the context's viewport onto the location's rectangle; returns the viewport to restore.
// The design screen first becomes the clip square (-1, 1)-(1, -1) over the whole port; then the
// hot spot becomes the port area, spanned by the clip coordinates of what the location shows:
// its own width and height from the screen's top-left corner when its blit flag is set, else
// the same part of the screen. Every draw of the location (the background layer, 2D images,
// the camera's projection) reads those coordinates, and re-applying the viewport keeps the port
// on the hot spot.
ekglViewport FitLocationViewport(CeKGLDevice* ctx, aLocation* l) {
    const ekglViewport saved = ctx->viewport;
    if (!l->hotSpot) return saved;
    ekglViewport screen;
    screen.dstMin = {-1, 1};
    screen.dstMax = {1, -1};
    ctx->viewport.Fit(screen);
    const auto clip = [](float x, float y) { return aVec2{2.0f * x / kDesignWidth - 1.0f, 1.0f - 2.0f * y / kDesignHeight}; };
    ekglViewport inner;
    inner.srcMin = clip(float(l->hotSpot->left), float(l->hotSpot->top));
    inner.srcMax = clip(float(l->hotSpot->right), float(l->hotSpot->bottom));
    inner.dstMin = l->blitFlag ? clip(0, 0) : inner.srcMin;
    inner.dstMax = l->blitFlag ? clip(float(l->width), float(l->height)) : inner.srcMax;
    ctx->viewport.Fit(inner);
    if (ctx->driver) ctx->driver->ViewportChanged(*ctx);
    return saved;
}

void RestoreViewport(CeKGLDevice* ctx, const ekglViewport& saved) {
    ctx->viewport = saved;
    if (ctx->driver) ctx->driver->ViewportChanged(*ctx);
}

using LayerRect = aVisualObject::LayerRect;

// The rectangle, in its location's coordinates, that a flagged visual covers when drawn into the
// background layer: its picture's (an animation's current frame), none while no picture is
// loaded; any other type is taken to cover the whole location.
LayerRect PictureRect(aVisualObject* v) {
    aVisualObjectImage* picture = nullptr;
    if (auto* image = dynamic_cast<aVisualObjectImage*>(v))
        picture = image;
    else if (auto* animation = dynamic_cast<aVisualObjectAni*>(v))
        picture = animation->currentImage;
    else
        return {-100000, -100000, 100000, 100000};
    const aImage* drawn = picture ? picture->GetImage() : nullptr;
    if (!drawn) return {};
    return {picture->x, picture->y, picture->x + drawn->width, picture->y + drawn->height};
}

void Unite(LayerRect& into, const LayerRect& r) {
    if (r.Empty()) return;
    if (into.Empty()) {
        into = r;
        return;
    }
    into.left = std::min(into.left, r.left), into.top = std::min(into.top, r.top);
    into.right = std::max(into.right, r.right), into.bottom = std::max(into.bottom, r.bottom);
}

// A location's own coordinates and the design screen's: the same unless its blit flag maps its
// own size onto its rectangle. Towards the location the rectangle is rounded outwards.
LayerRect ToScreen(const aLocation* l, const LayerRect& r) {
    if (!l->blitFlag || !l->hotSpot || l->width <= 0 || l->height <= 0 || r.Empty()) return r;
    const aHotSpot2D& h = *l->hotSpot;
    const double sx = double(h.right - h.left) / l->width, sy = double(h.bottom - h.top) / l->height;
    return {h.left + int(std::floor(r.left * sx)), h.top + int(std::floor(r.top * sy)),
            h.left + int(std::ceil(r.right * sx)), h.top + int(std::ceil(r.bottom * sy))};
}

LayerRect FromScreen(const aLocation* l, const LayerRect& r) {
    if (!l->blitFlag || !l->hotSpot || r.Empty()) return r;
    const aHotSpot2D& h = *l->hotSpot;
    const int w = h.right - h.left, hh = h.bottom - h.top;
    if (w <= 0 || hh <= 0) return {};
    const double sx = double(l->width) / w, sy = double(l->height) / hh;
    return {int(std::floor((r.left - h.left) * sx)), int(std::floor((r.top - h.top) * sy)),
            int(std::ceil((r.right - h.left) * sx)), int(std::ceil((r.bottom - h.top) * sy))};
}

// Draws the part of the location's background that lies in the rectangle (its own
// coordinates) into the background layer: the viewport is narrowed to the rectangle, and the
// stored background takes only the part of its picture inside it. A pixel more on every side
// makes up for edges that the clip coordinates' rounding puts a pixel off.
void DrawBackgroundPart(CeKGLDevice* ctx, aVisualObjectImage* b, LayerRect r) {
    r.left -= 1, r.top -= 1, r.right += 1, r.bottom += 1;
    const ekglViewport saved = ctx->viewport;
    const auto clip = [](int x, int y) { return aVec2{2.0f * float(x) / kDesignWidth - 1.0f, 1.0f - 2.0f * float(y) / kDesignHeight}; };
    ekglViewport part;
    part.srcMin = part.dstMin = clip(r.left, r.top);
    part.srcMax = part.dstMax = clip(r.right, r.bottom);
    ctx->viewport.Fit(part);
    if (ctx->driver) ctx->driver->ViewportChanged(*ctx);
    b->redraw = 1;
    b->Render(ctx);
    RestoreViewport(ctx, saved);
}

// What the background layer holds of flagged visuals that no longer draw there, or that will
// draw elsewhere (a picture moved or changed in size): the rectangles they covered, in design
// screen coordinates. Their layer rectangles are forgotten.
LayerRect UncoveredLayer(aDynArray<aLocation>& active) {
    LayerRect uncovered;
    for (int i = 0; i < active.GetTop(); ++i) {
        aLocation* l = active.Get(i);
        aDynArray<aVisualObject>& flagged = l->FlaggedList();
        for (int k = 0; k < flagged.GetTop(); ++k) {
            aVisualObject* v = flagged.Get(k);
            if (v->layerRect.Empty()) continue;
            const bool draws = l->visible && v->shown && v->IsActive();
            if (draws && PictureRect(v).Contains(v->layerRect)) continue;
            Unite(uncovered, ToScreen(l, v->layerRect));
            v->layerRect = {};
        }
    }
    return uncovered;
}

void RefreshVisibility(aLocation* l, bool force) {
    if (!l->background || !l->background->GetImage()) return;
    std::vector<VisibilityEntry> signature;
    aDynArray<aVisualObject>& list = l->FlaggedList();
    for (int i = 0; i < list.GetTop(); ++i) {
        aVisualObject* v = list.Get(i);
        if (v->type == kVisualImage) signature.push_back({v->shown, -1});
        else if (v->type == kVisualAnimation) signature.push_back({v->shown, static_cast<aVisualObjectAni*>(v)->currentFrame});
    }
    // The whole list is compared, however long it is.
    if (!force && l->id == gVisibilityLocation && signature == gVisibilitySignature) return;
    gVisibilityLocation = l->id;
    gVisibilitySignature = std::move(signature);
    // The background's mask from its cache file, or made from its depth data and written there.
    aImage* image = l->background->GetImage();
    Visibility& mask = LocationVisibility();
    const std::string name = l->GetBgrName();
    mask.locationId = l->id;
    mask.name = name;
    if (mask.LoadCache(0, name.c_str(), "") != 0) {
        if (!image->zBuffer) return;
        mask.CreateMask(image->width, image->height, int(image->zNear), int(image->zFar), image->zRowSize,
                        reinterpret_cast<const uint16_t*>(image->zBuffer));
        mask.SaveCache(0, name.c_str(), "");
    }
    // The full-redraw images over the background hide what lies behind them.
    for (int i = 0; i < list.GetTop(); ++i) {
        aVisualObject* v = list.Get(i);
        if (!v->shown) continue;
        aVisualObjectImage* picture = v->type == kVisualImage ? static_cast<aVisualObjectImage*>(v)
                                      : v->type == kVisualAnimation ? static_cast<aVisualObjectAni*>(v)->currentImage
                                                                    : nullptr;
        aImage* drawn = picture ? picture->GetImage() : nullptr;
        if (drawn && drawn->zBuffer)
            mask.MarkRect(v->x + v->originX, v->y + v->originY, drawn->width, drawn->height,
                          reinterpret_cast<const uint16_t*>(drawn->zBuffer));
    }
}
}  // namespace

namespace {
// The reflection containers of groups 1, 3 and 5, read from their caches or built from the
// location's mirror geometry (groups 1 and 3 lifted by one unit above their surface), and drawn.
void LiftAndAdd(int, const float a[3], const float b[3], const float c[3], void* user) {
    const float la[3] = {a[0], a[1] + 1.0f, a[2]}, lb[3] = {b[0], b[1] + 1.0f, b[2]}, lc[3] = {c[0], c[1] + 1.0f, c[2]};
    static_cast<Container*>(user)->AddTriangle(la, lb, lc);
}

void DrawReflections(aLocation* l, CeKGLDevice* ctx, bool reflectionPass) {
    if (!l->collisionSpace || !pCollisionDirector || !pCollisionDirector->GetCurrentSpace()) return;
    static const char* const kSuffixes[3] = {" fx1", " fx3", " fx5"};
    TMatrix view, projection;
    std::memcpy(view.m, l->scene.view, sizeof view.m);
    std::memcpy(projection.m, l->scene.projection, sizeof projection.m);
    const std::string name = l->GetBgrName();
    if (gReflectionRebuild) {
        gReflectionRebuild = 0;
        for (int k = 0; k < 3; ++k) {
            Container& c = Container::Get(k);
            if (c.ReadCache(name.c_str(), kSuffixes[k]) == 0) continue;
            c.Clear();
            if (c.group == 5)
                Reflection::BuildMirrorGeometry(c.group);
            else
                Reflection::BuildMirrorGeometryCb(c.group, LiftAndAdd, &c);
            c.WriteCache(name.c_str(), kSuffixes[k]);
        }
    }
    if (!ctx->IsValid()) {
        for (int k = 0; k < 3; ++k) Container::Get(k).Build(view, projection);
        return;
    }
    ekglSlotBinding state = ctx->BindStateSlot();
    SurfaceDepthPreset().Select(state, nullptr);
    for (int k = 0; k < 3; ++k) {
        Container& c = Container::Get(k);
        c.Build(view, projection);
        c.Draw(*ctx);
    }
    // The reflection pass needs the stencil, which the device's first capability word reports.
    if (!reflectionPass) return;
    const int32_t stencilRef = ctx->stencilRef;
    ctx->stencilRef = 1;
    ReflectionMarkPreset().Select(state, nullptr);
    for (int k = 0; k < 3; ++k) Container::Get(k).DrawReflected(*ctx);
    ReflectionOpenPreset().Select(state, nullptr);
    const ekglViewport viewport = ctx->viewport;
    ctx->viewport.nearZ = ctx->viewport.farZ = 1.0f;
    ctx->driver->ViewportChanged(*ctx);
    for (int k = 0; k < 3; ++k) Container::Get(k).DrawReflected(*ctx);
    ctx->viewport = viewport;
    ctx->driver->ViewportChanged(*ctx);
    const ekglQuad colour = ctx->SetColor(ekglQuad{1.0f, 0, 1.0f, 1.0f});
    Container::Get(3).Draw(*ctx);
    ctx->SetColor(colour);
    ctx->stencilRef = stencilRef;
}
}  // namespace

void aLocation::UpdateVisibilityCache(int force) {
    if (gCurrentMainLocation) RefreshVisibility(gCurrentMainLocation, force != 0);
}

void aLocation::ReleaseEffectBuffers() {
    Container::ReleaseAll();
    for (ekglCachedObject* p : std::initializer_list<ekglCachedObject*>{
             &LocationViewPreset(), &SurfaceDepthPreset(), &ReflectionMarkPreset(), &ReflectionOpenPreset()})
        p->handle.resource.Release();
    gReflectionRebuild = 1;
}

Visibility& LocationVisibility() {
    static Visibility mask;
    return mask;
}

int aLocationHandler::Render(CeKGLDevice* ctx, int update) {
    if (!active.GetTop()) return 1;
    // The effects list their lights anew in every frame's drawing.
    gScenePointLights.Reset();
    if (!ctx) return 1;
    const unsigned tick = GetTickCount();
    bool anyEntered = false;
    // 3D pass of every location.
    for (int i = 0; i < active.GetTop(); ++i) {
        aLocation* l = active.Get(i);
        gCurrentMainLocation = l;
        const bool entered = l->entered != -1;
        anyEntered = anyEntered || entered;
        if (entered && l->background) {
            l->background->Alloc();
            RefreshVisibility(l, true);
            if (TTextureManager* t = pTextureMng) {
                t->InvalidateAll();
                t->RestoreAll();
            }
        }
        aDynArray<aVisualObject>& flagged = l->FlaggedList();
        for (int k = 0; k < flagged.GetTop(); ++k) {
            aVisualObject* v = flagged.Get(k);
            l->PlaceVisual(v);
            if (v->type == kVisualAnimation && AdvanceAnimations(v, tick)) redrawAll = 1;
        }
        SetProjectionPreset(l->scene);
        ekglSlotBinding viewBinding = ctx->BindViewSlot();
        if (ctx->driver) LocationViewPreset().Select(viewBinding, nullptr);
        aDynArray<aVisualObject>& plain = l->PlainList();
        float view[16];
        std::memcpy(view, l->scene.view, sizeof view);
        for (int k = 0; k < plain.GetTop(); ++k) plain.Get(k)->Render3D(ctx, view);
    }
    if (anyEntered) gReflectionRebuild = depthRebuild = 1;
    // Depth conversion: the last location with a background decides.
    if (depthRebuild) {
        depthRebuild = 0;
        float record[6] = {3.5f, 1.0f, 0, 1.0f, 0, 1.0f};
        for (int i = 0; i < active.GetTop(); ++i) {
            aLocation* l = active.Get(i);
            if (!l->background) continue;
            gCurrentMainLocation = l;
            record[0] = l->scene.heightAngle, record[1] = l->scene.aspect;
            record[2] = l->scene.nearClip, record[3] = l->scene.farClip;
            l->background->Alloc();
            l->background->GetOffset(record);
        }
        const ekglDepthProjection p{record[0], record[1], record[2], record[3], record[4], record[5]};
        ctx->SetDepthProjections(&p, 1);
    }
    // The device measures its depth tables again when the depth-conversion data changed; then
    // the backgrounds' depth images must be converted anew, so the background layer is redrawn.
    if (ctx->driver && ctx->IsValid() &&
        ctx->driver->StoreBackground(*ctx, tk_bgdp, ekglImageWords{nullptr, 0, 1, 0, 0}))
        backgroundRedraw = 1;
    if (backgroundRedraw) redrawAll = 1;
    // The background layer. Where it holds a flagged picture that was hidden or moved since,
    // that place of every background is drawn again before the flagged visuals; a picture that
    // turns out smaller or elsewhere once drawn has its old place drawn again the same way.
    LayerRect uncovered;
    if (redrawAll && !backgroundRedraw) uncovered = UncoveredLayer(active);
    for (int round = 0; round < 2; ++round) {
        LayerRect late;
        for (int i = 0; i < active.GetTop(); ++i) {
            aLocation* l = active.Get(i);
            gCurrentMainLocation = l;
            if (!l->active || !l->visible) continue;
            const ekglViewport saved = FitLocationViewport(ctx, l);
            if (aVisualObjectImage* b = l->GetBgr()) {
                if (l->prepare && round == 0) b->Prepare();
                if (backgroundRedraw) {
                    b->redraw = 1;
                    b->Render(ctx);
                } else if (!uncovered.Empty()) {
                    DrawBackgroundPart(ctx, b, FromScreen(l, uncovered));
                }
            }
            if (redrawAll) {
                aDynArray<aVisualObject>& flagged = l->FlaggedList();
                for (int k = 0; k < flagged.GetTop(); ++k) {
                    aVisualObject* v = flagged.Get(k);
                    v->Render(ctx);
                    const LayerRect now = v->shown && v->IsActive() ? PictureRect(v) : LayerRect{};
                    if (!backgroundRedraw && !now.Contains(v->layerRect)) Unite(late, ToScreen(l, v->layerRect));
                    v->layerRect = now;
                }
            }
            RestoreViewport(ctx, saved);
        }
        if (late.Empty()) break;
        uncovered = late;
    }
    backgroundRedraw = redrawAll = 0;
    ctx->SetColor(ekglQuad{0, 0, 0, 1.0f});
    ctx->SetDepth(1.0f);
    if (ctx->driver && ctx->IsValid()) ctx->driver->RestoreBackground(*ctx);
    // The cursor goes on the top-most location that keeps its own mapping off.
    aLocation* cursorLocation = nullptr;
    for (int i = active.GetTop() - 1; i >= 0 && !cursorLocation; --i)
        if (!active.Get(i)->blitFlag) cursorLocation = active.Get(i);
    gCursorLocationId = cursorLocation ? cursorLocation->id : -1;
    for (int i = 0; i < active.GetTop(); ++i) {
        aLocation* l = active.Get(i);
        gCursorFlag = l == cursorLocation ? 1 : 0;
        l->Render(ctx, update);
    }
    return 1;
}

int aLocation::Render(CeKGLDevice* ctx, int update) {
    gCurrentMainLocation = this;
    if (background) {
        background->Alloc();
        RefreshVisibility(this, false);
    }
    if (!active) {
        entered = -1;
        return 1;
    }
    if (!ctx) return 1;
    const ekglCaps caps = ctx->driver ? ctx->driver->GetCaps() : ekglCaps{};
    SetProjectionPreset(scene);
    const ekglViewport saved = FitLocationViewport(ctx, this);
    ekglSlotBinding stateBinding = ctx->BindStateSlot();
    ekglSlotBinding viewBinding = ctx->BindViewSlot();
    const bool drawing = ctx->driver && ctx->IsValid();
    if (ctx->driver) LocationViewPreset().Select(viewBinding, nullptr);
    if (drawing) ctx->driver->PushViewState(*ctx);
    // No lights from an earlier draw; the camera's view; no material.
    ekglDriver* viewDriver = viewBinding.Slot()->owner;
    if (viewDriver) viewDriver->SetState(*viewBinding.Slot(), tk_cli, -1, nullptr);
    if (aSoundHandler3DEmu* s = gApplication ? gApplication->GetActorSoundHandler3DEmu() : nullptr)
        std::memcpy(s->listener, scene.view, sizeof s->listener);
    // The location's viewport already speaks clip coordinates: the camera's projection needs no
    // further mapping and 2D draws place themselves from it. The view state takes the mapping
    // when its projection is handed over again (the unchanged user projection asks for that).
    if (viewDriver) {
        const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        viewDriver->SetState(*viewBinding.Slot(), tk_mxpr, 0, identity);
        float view[16];
        std::memcpy(view, scene.view, sizeof view);
        viewDriver->SetState(*viewBinding.Slot(), tk_mxvw, 0, view);
        viewDriver->SetState(*viewBinding.Slot(), tk_cmat, -1, nullptr);
    }
    if (hotSpot) {
        screenLeft = hotSpot->left, screenTop = hotSpot->top;
        screenRight = hotSpot->right, screenBottom = hotSpot->bottom;
    }
    DrawReflections(this, ctx, caps.stencil != 0);
    const unsigned tick = GetTickCount();
    float camera[3];
    scene.GetCameraPosition(camera);
    aDynArray<aVisualObject>& plain = PlainList();
    // Pass 0: the 2D visuals without a layer and every other type that draws once.
    gRenderPass = 0;
    for (int k = 0; k < plain.GetTop(); ++k) {
        aVisualObject* v = plain.Get(k);
        v->originX = screenLeft, v->originY = screenTop;
        v->width = screenRight - screenLeft, v->height = screenBottom - screenTop;
        bool draw = true;
        if (IsFlatType(v->type)) {
            draw = v->layer == 0;
            if (v->type == kVisualAnimation) AdvanceAnimations(v, tick);
        } else if (v->type == kVisual3D || v->type == kVisualCharacter) {
            // The camera's matrices for the visibility test and the draws; on the frame of an
            // entry the mesh level follows the distance from the camera.
            if (auto* threeD = dynamic_cast<aVisualObject3DBase*>(v)) {
                threeD->SetParams(scene.view, scene.projection);
                if (entered != -1 && threeD->shown) threeD->SwitchDetail(camera);
            }
        }
        if (draw && visible) v->Render(ctx);
        if (prepare && update && v->IsActive() && (v->type == kVisual3D || v->type == kVisualCharacter)) v->Prepare();
    }
    if (ctx->driver && ctx->IsValid()) ctx->driver->PushViewState(*ctx);
    for (int pass = 1; pass <= 5; ++pass) {
        gRenderPass = pass;
        if (pass == 3 && ctx->driver && ctx->IsValid()) ctx->driver->PopViewState(*ctx);
        if (pass != 3 && pass != 5) continue;
        for (int k = 0; k < plain.GetTop() && visible; ++k) {
            aVisualObject* v = plain.Get(k);
            const bool threeD = v->type == kVisual3D || v->type == kVisualCharacter || v->type == kVisualEffect;
            const bool flat = IsFlatType(v->type) && v->layer != 0 && pass == 5;
            if (threeD || flat) v->Render(ctx);
        }
    }
    // The cursor, at the pointer position the window framework read at the start of the frame.
    if (gCursorFlag) {
        aCursorHandler* cursors = gApplication ? gApplication->GetCursorHandler() : nullptr;
        CEkglApplication* window = EngineGetApplication();
        if (cursors && window) cursors->Render(ctx, window->cursorX, window->cursorY);
    }
    if (ctx->driver && ctx->IsValid()) ctx->driver->PopViewState(*ctx);
    RestoreViewport(ctx, saved);
    entered = -1;
    return 1;
}
