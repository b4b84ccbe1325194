// One picture in the compressed stream format: the 192-byte stream header, the sound channel
// records and the control table (both skipped here), one block byte 'S' or 'R', then the
// picture the stream decoder paints into 32-bit pixels, with its depth when the header says so.
#include <cstdio>
#include <memory>
#include <new>
#include <vector>

#include "game/engine/base/aErr.h"
#include "game/engine/compression/aVexoraCompression.h"
#include "game/engine/image/aImg.h"
#include "game/engine/image/aImgFile.h"

namespace {

// Filled by OpenStream. LoadImage afterwards needs only the sizes and zFlag; the other fields
// serve to step over the tables and set up the decoder.
struct VexoraHeader {
    int32_t width = 0;
    int32_t height = 0;
    uint8_t stream = 0;
    uint8_t channels = 0;
    uint32_t controls = 0;
    uint32_t zFlag = 0;
};

// Init of the decoder and the header checks; false with the failure reported.
bool OpenStream(aVexoraCompression& dec, const char* file, int source, int s1, int s2, VexoraHeader& out) {
    // The reads below are sequential and must keep this order: header, sound records, control
    // table. On success the stream stands at the block byte that LoadImage reads next.
    if (!dec.Init(file, source, s1, s2, 0)) {
        aErr::Log(0, "aImageFileVexora::Init -> Init");
        return false;
    }
    uint8_t h[aImageFileVexora::kHeaderSize];
    if (!dec.Read(h, sizeof h)) {
        aErr::Log(0, "aImageFileVexora::ReadHeader -> Read Header Failed");
        return false;
    }
    // The checksum covers the 184 bytes in front of it. A stored value of 0 means there is none,
    // and the header is then accepted unchecked.
    const uint32_t check = aImgU32(h + 184);
    if (check != 0 && aVexoraCompression::CRCCode(h, 184) != check) {
        aErr::Log(0, "aImageFileVexora::ReadHeader -> Header CRC Error");
        return false;
    }
    // The fields sit at odd offsets such as 17 and 21, so they are put together byte by byte
    // instead of being read through a struct.
    out.width = int32_t(aImgU32(h + 17));
    out.height = int32_t(aImgU32(h + 21));
    out.stream = h[26];
    out.channels = h[27];
    out.controls = aImgU32(h + 28);
    out.zFlag = aImgU32(h + 41);
    // A width of 0 passes here; for an image without pixels it is Create that refuses it later.
    if (out.width < 0 || out.width > aImageFileVexora::kMaxWidth) {
        aErr::Log(0, "aImageFileVexora::ReadHeader -> Read Header Wrong Width");
        return false;
    }
    if (out.height < 0 || out.height > aImageFileVexora::kMaxHeight) {
        aErr::Log(0, "aImageFileVexora::ReadHeader -> Read Header Wrong Height");
        return false;
    }
    // Must come before the sound read: three records of 16 bytes are all that the 48-byte buffer
    // holds.
    if (out.channels > 3) {
        aErr::Log(0, "aImageFileVexora::ReadHeader -> Wrong num of Sound Channels");
        return false;
    }
    uint8_t sound[16 * 3];
    if (out.channels && !dec.Read(sound, 16 * out.channels)) {
        aErr::Log(0, "aImageFileVexora::ReadHeader -> Read Header Sound Failed");
        return false;
    }
    // A table the file cannot hold is refused before it is allocated.
    if (out.controls > aImageFileVexora::kMaxControlEntries || int64_t(out.controls) * 8 > dec.Remaining()) {
        aErr::Log(0, "aImageFileVexora::ReadHeader -> controlTable Alloc failed");
        return false;
    }
    std::vector<uint8_t> controls;
    try {
        // The table is read only to move the stream past it and is dropped on return. At the
        // largest accepted count it takes 8 MB plus 64 bytes.
        controls.resize(size_t(out.controls) * 8 + 64);
    } catch (const std::bad_alloc&) {
        aErr::Log(0, "aImageFileVexora::ReadHeader -> controlTable Alloc failed");
        return false;
    }
    if (out.controls && !dec.Read(controls.data(), int(out.controls * 8))) {
        aErr::Log(0, "aImageFileVexora::ReadHeader -> Read Control Table Failed");
        return false;
    }
    // One unit per pixel plus 128. The size checks above keep the product within 32 bits: 4096 x
    // 4096 + 128 = 16777344.
    if (!dec.AllocBuffer(uint32_t(out.width) * uint32_t(out.height) + 128)) {
        aErr::Log(0, "aImageFileVexora::AllocBuffer -> ReadHeader");
        return false;
    }
    if (out.stream) dec.SetInterlace();
    return true;
}

}  // namespace

bool aImageFileVexora::LoadImage(aImage* image, int source, int s1, int s2, int) {
    if (!image) {
        aErr::Log(0, "aImageFileVexora::LoadImage -> Init -> pim == NULL");
        return false;
    }
    // A copy is needed because Create releases the image's name while the reports below still use
    // it. A picture created here therefore has an empty name after loading.
    char file[512];
    std::snprintf(file, sizeof file, "%s", image->GetName());
    auto dec = std::unique_ptr<aVexoraCompression>(new (std::nothrow) aVexoraCompression);
    if (!dec) {
        aErr::Log(0, "aImageFileVexora::Init -> pVexCom == NULL");
        aErr::Log1(0, "aImageFileVexora::LoadImage -> Init -> ", file);
        return false;
    }
    VexoraHeader h;
    if (!OpenStream(*dec, file, source, s1, s2, h)) {
        aErr::Log1(0, "aImageFileVexora::LoadImage -> Init -> ", file);
        return false;
    }
    uint8_t block = 0;
    if (!dec->Read(&block, 1)) {
        aErr::Log1(0, "aImageFileVexora::LoadImage -> Can not read Vexora isImage -> ", file);
        return false;
    }
    if (block != 'S' && block != 'R') {
        aErr::Log1(0, "aImageFileVexora::LoadImage -> Vexora compressed image file is corrupted -> ", file);
        return false;
    }
    const bool withZ = h.zFlag != 0;
    // Pixels are made only when the image has none. Otherwise the existing buffers are reused, and
    // the name is kept because Create does not run.
    if (!image->HasPixels()) {
        if (!image->Create(32, 2, h.width, h.height, withZ ? 16 : 0)) {
            aErr::Log(0, "aImageFileVexora::ReadImage - Create");
            aErr::Log1(0, "aImageFileVexora::LoadImage -> ReadImage -> ", file);
            return false;
        }
    } else if (image->width != h.width || image->height != h.height || image->bytesPerPixel != 4 ||
               (withZ && !image->zBuffer)) {
        // An image that already has pixels is decoded into; it must have the picture's shape.
        aErr::Log1(0, "aImageFileVexora::LoadImage -> ReadImage -> picture does not fit the image -> ", file);
        return false;
    }
    // The decoder gets the picture size before SRControl starts painting.
    dec->SetPictureSize(h.width, h.height);
    uint8_t zHeader[aImageFileEKI::kHeaderSize] = {};
    // Depth values and their header are requested together or not at all; both pointers are null
    // for a picture without depth.
    if (!dec->SRControl(image->pixels, 32, withZ ? reinterpret_cast<uint16_t*>(image->zBuffer) : nullptr,
                        withZ ? zHeader : nullptr)) {
        aErr::Log(0, "aImageFileVex::ReadImage");
        aErr::Log1(0, "aImageFileVexora::LoadImage -> ReadImage -> ", file);
        return false;
    }
    if (withZ) {
        // The 48 bytes filled in by the decoder must carry the "eki3" signature before the near
        // and far values at bytes 40 and 44 are used. By this point the pixels have already been
        // painted.
        if (!aImgEkiSignature(zHeader)) {
            aErr::Log(0, "aImageFileVexora::ReadImage  - signature not valid!");
            aErr::Log1(0, "aImageFileVexora::LoadImage -> ReadImage -> ", file);
            return false;
        }
        aImgEkiDepthRange(zHeader, &image->zNear, &image->zFar);
    }
    // Set last, so a picture created here whose decoding failed keeps format 0, which Paste
    // refuses to copy.
    image->format = 6;
    return true;
}
