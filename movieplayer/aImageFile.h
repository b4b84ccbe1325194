// Base of the image-file readers, as far as the movie reader needs it: a block reader with a
// load and a save operation.
#pragma once

#include "movieplayer/aFileIoBuf.h"

class aImage;

class aImageFile : public aFileIoBuf {
public:
    ~aImageFile() override = default;
    virtual bool LoadImage(aImage* image, int mode, int value1, int value2, int composeType) = 0;
    virtual bool SaveImage(aImage* image) = 0;
};
