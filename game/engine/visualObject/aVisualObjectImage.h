// The image visual (type 3): one image file shown in a location, drawn either as a tiled 2D
// blit at its position or, for full-redraw images, as the whole background of the render
// context (colour and, for images with depth, depth too). Presentations show images through it,
// a location draws its background with it, and frame animations, widget forms, the inventory
// list and the image cursors build on it.
#pragma once

#include <memory>
#include <string>

#include "game/engine/visualObject/aVisualObject.h"

class aImage;
class ekglImageBlit;

class aVisualObjectImage : public aVisualObject {
public:
    aVisualObjectImage();
    ~aVisualObjectImage() override;

    // Set-up; a null name fails, an empty one names the resource by its number.
    int Init(int number, const char* name, int zone, int rootKind, int loadFrom, int flags, int layer);
    using aVisualObject::Init;

    bool LoadSave(aFileIo* file, int mode, int tick) override;
    int Alloc() override;
    int Free() override;
    // Free, keeping a picture loaded from its file decoded for the next Alloc of the same file
    // (a location left and entered again). The two most recent such pictures are kept.
    int FreeKeepingPicture();
    // Drops the pictures kept by FreeKeepingPicture.
    static void ReleaseKeptPictures();
    int Render(CeKGLDevice* context) override;
    int GetImageType() override { return imageType; }

    // Takes a loaded (or rendered) image as the visual's own: size, clip rectangle, blit and the
    // redraw request, as after loading the file. 1.
    int AdoptImage(std::unique_ptr<aImage> loaded);
    // Replaces the file by name; it loads at the next draw.
    int SetImage(const char* name);
    // Asks for a redraw after the pixels changed.
    void SetChanged();
    // The loaded image's draw offset into words 4 and 5 of the location's draw record.
    int GetOffset(float* record);
    int SetBlitMode(int size, int mode) {
        blitSize = size, blitMode = mode;
        return 1;
    }
    aImage* GetImage() const { return image.get(); }
    bool DrawsAsBackground() const { return (flags & kVisualFlagFullRedraw) || redraw == 1; }

    std::unique_ptr<aImage> image;
    std::unique_ptr<ekglImageBlit> blit;
    uint8_t redraw = 1;
    uint8_t loadFailed = 0;  // the last load failed and was reported; retries are quiet
    std::string loadedFrom;  // the file and load values of a picture as loaded; "" once changed
    int frameNumber = 0;
    int imageType = 0;
    int blitSize = -1;
    int blitMode = -1;
};
