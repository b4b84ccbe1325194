#include "game/engine/visualObject/aVisualObjectImage.h"

#include <deque>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "game/engine/application/aApplication.h"
#include "game/engine/application/aGame.h"
#include "game/engine/base/aErr.h"
#include "game/engine/control/aLocationHandler.h"
#include "game/engine/image/aImg.h"
#include "game/engine/videodevice/ekglDevice.h"
#include "game/engine/videodevice/ekglDriver.h"
#include "game/engine/videodevice/ekglRenderState.h"
#include "game/engine/videodevice/ekglobImage.h"
#include "game/engine/visualObject/aSaveRecord.h"

namespace {
constexpr float kDesignWidth = 800.0f;
constexpr float kDesignHeight = 600.0f;

void RequestFullRedraw() {
    if (aLocationHandler* lh = gApplication ? gApplication->GetLocationHandler() : nullptr) lh->redrawAll = 1;
}
}  // namespace

aVisualObjectImage::aVisualObjectImage() = default;

aVisualObjectImage::~aVisualObjectImage() {
    Free();
    blit.reset();
}

int aVisualObjectImage::Init(int number, const char* n, int z, int root, int from, int f, int l) {
    image.reset();
    if (!n) {
        aErr::Log(0, "aVisualObjectImage::Init -> ns == NULL");
        return 0;
    }
    if (*n) {
        if (!SetName(n)) {
            aErr::Log1(0, "aVisualObjectImage::Init -> Can not SetName -> ", n);
            return 0;
        }
    } else {
        SetNumber(number);
    }
    InitBase(z, root, from, l, f, kVisualImage, 0);
    redraw = 0;
    return 1;
}

namespace {

// Pictures let go by FreeKeepingPicture, by the file and load values they came from.
struct KeptPicture {
    std::string from;
    std::unique_ptr<aImage> image;
};
constexpr size_t kKeptPictures = 2;
std::deque<KeptPicture>& KeptPictures() {
    static std::deque<KeptPicture> kept;
    return kept;
}

// The files (with the values they are loaded by) whose failed load has been told: a picture
// made again at every load (the loading page's) is told once a run, not once a load. A file
// that loads again is told anew when it fails later.
std::mutex gToldLock;
std::set<std::string>& ToldFailures() {
    static std::set<std::string> told;
    return told;
}
// True the first time the failure of `from` is to be told.
bool FirstFailure(const std::string& from) {
    std::lock_guard<std::mutex> hold(gToldLock);
    return ToldFailures().insert(from).second;
}
void Loaded(const std::string& from) {
    std::lock_guard<std::mutex> hold(gToldLock);
    ToldFailures().erase(from);
}

}  // namespace

int aVisualObjectImage::FreeKeepingPicture() {
    if (image && !loadedFrom.empty()) {
        std::deque<KeptPicture>& kept = KeptPictures();
        kept.push_back({loadedFrom, std::move(image)});
        if (kept.size() > kKeptPictures) kept.pop_front();
    }
    return Free();
}

void aVisualObjectImage::ReleaseKeptPictures() { KeptPictures().clear(); }

int aVisualObjectImage::Alloc() {
    if (!shown) return 0;
    if (allocated) return 1;
    auto fresh = std::make_unique<aImage>();
    aGame* game = aCurrentGame();
    const std::string path =
        !game ? std::string()
        : frameNumber >= 1
            ? game->GetName(resourceNumber, GetNameText(), zone, rootKind, loadFrom, kVisualAnimation, 1, imageType,
                            frameNumber)
            : game->GetName(resourceNumber, GetNameText(), zone, rootKind, loadFrom, kVisualImage, 1, imageType, 0);
    // A picture that failed is tried again at every draw, but its failure is told only once a
    // run (the log grew by a megabyte a minute with the same three lines).
    const std::string from = path + '|' + std::to_string(loadFrom) + '|' + std::to_string(zone) + '|' +
                             std::to_string(rootKind) + '|' + std::to_string(flags);
    std::deque<KeptPicture>& kept = KeptPictures();
    for (auto it = kept.begin(); !path.empty() && it != kept.end(); ++it)
        if (it->from == from) {
            std::unique_ptr<aImage> picture = std::move(it->image);
            kept.erase(it);
            loadFailed = 0;
            AdoptImage(std::move(picture));
            loadedFrom = from;
            return 1;
        }
    std::optional<aErrUnlogged> quiet;
    if (loadFailed || !FirstFailure(from)) quiet.emplace();
    const unsigned since = aErr::ReportCount();
    bool loaded = false;
    {
        // What the load's steps find wrong is told once, on this one line with the file.
        aErrUnlogged steps;
        loaded = !path.empty() && fresh->Load(path.c_str(), loadFrom, zone, rootKind, flags);
    }
    if (!loaded) {
        aErr::Log1(0,
                   frameNumber >= 1 ? "aVisualObjectImage::Alloc -> Load FAILED -> "
                                    : "aVisualObjectImage::Alloc -> Load FAILED (1) -> ",
                   aErr::Explained(path, since).c_str());
        loadFailed = 1;
        return 0;
    }
    loadFailed = 0;
    Loaded(from);
    AdoptImage(std::move(fresh));
    loadedFrom = from;
    return 1;
}

int aVisualObjectImage::AdoptImage(std::unique_ptr<aImage> loaded) {
    image = std::move(loaded);
    loadedFrom.clear();
    if (!fixedSize) width = image->width, height = image->height;
    image->SetClip(x + originX, y + originY, x + originX + width, y + originY + height);
    if (!blit) {
        blit = std::make_unique<ekglImageBlit>();
        blit->Create(image->width, image->height);
    }
    blit->SetImage(image.get());
    allocated = 1;
    if (DrawsAsBackground())
        RequestFullRedraw();
    else
        blit->changed = 1;
    return 1;
}

int aVisualObjectImage::Free() {
    if (blit) blit->SetImage(nullptr), blit->Release();
    blit.reset();
    image.reset();
    loadedFrom.clear();
    allocated = 0;
    loadFailed = 0;
    return 1;
}

int aVisualObjectImage::Render(CeKGLDevice* context) {
    if (!shown || !IsActive()) return 1;
    if (!allocated && !Alloc()) return 1;
    if (!context || !image) return 1;
    if (DrawsAsBackground()) {
        const ekglViewport saved = context->viewport;
        // The picture's rectangle on the design screen, in the location's clip coordinates,
        // becomes the area whose coordinates are the picture's own fractions: the stored
        // background takes the part of the picture that lies inside the port area.
        const auto clip = [](int px, int py) {
            return aVec2{2.0f * float(px) / kDesignWidth - 1.0f, 1.0f - 2.0f * float(py) / kDesignHeight};
        };
        ekglViewport inner;
        inner.srcMin = clip(x, y);
        inner.srcMax = clip(x + image->width, y + image->height);
        inner.dstMin = {0, 0};
        inner.dstMax = {1, 1};
        inner.nearZ = 0, inner.farZ = 1;
        context->viewport.Fit(inner);
        if (context->driver) context->driver->ViewportChanged(*context);
        ekglBackground background(image.get());
        background.Draw(*context, true);
        context->viewport = saved;
        if (context->driver) context->driver->ViewportChanged(*context);
        return 1;
    }
    if (!blit) return 1;
    ekglSlotBinding state = context->BindStateSlot();
    SelectImageStatePreset(state, flags);
    blit->SetImage(image.get());
    blit->x = x, blit->y = y;
    if (blitMode == 1)
        blit->Draw(*context, 0, 0, blitSize, blitSize, true, false);
    else if (blitMode == 2)
        blit->Draw(*context, 0, 0, blitSize, blitSize, false, true);
    else
        blit->DrawAt(*context);
    return 1;
}

bool aVisualObjectImage::LoadSave(aFileIo* file, int mode, int tick) {
    if (!aVisualObject::LoadSave(file, mode, tick)) {
        aErr::Log1(0, "aVisualObjectImage::LoadSave -> Base FAILED -> ", GetNameText());
        return false;
    }
    if (!file) {
        aErr::Log1(0, "aVisualObjectImage::LoadSave -> fp == NULL -> ", GetNameText());
        return false;
    }
    int32_t r[2] = {blitSize, blitMode};
    if (mode == 1) {
        if (!aReadWords(file, r, 2)) {
            aErr::Log1(0, "aVisualObjectImage::LoadSave -> Reading error - Unpossible OPERATION -> ", GetNameText());
            return false;
        }
        Free();
        blitSize = r[0], blitMode = r[1];
        return true;
    }
    if (!aWriteWords(file, r, 2)) {
        aErr::Log1(0, "aVisualObjectImage::LoadSave -> Writing error -> ", GetNameText());
        return false;
    }
    return true;
}

int aVisualObjectImage::SetImage(const char* n) {
    Free();
    if (!n) {
        aErr::Log(0, "aVisualObjectImage::SetImage -> n == NULL");
        return 0;
    }
    if (!*n) {
        aErr::Log(0, "aVisualObjectImage::SetImage -> n is Empty");
        return 0;
    }
    if (!SetName(n)) {
        aErr::Log1(0, "aVisualObjectImage::SetName -> Can not SetName -> ", n);
        return 0;
    }
    return 1;
}

void aVisualObjectImage::SetChanged() {
    loadedFrom.clear();  // the pixels are no longer the file's
    if (DrawsAsBackground())
        RequestFullRedraw();
    else if (blit)
        blit->changed = 1;
}

int aVisualObjectImage::GetOffset(float* record) {
    if (!image || !record) return 1;
    record[4] = image->zNear;
    record[5] = image->zFar;
    return 1;
}
