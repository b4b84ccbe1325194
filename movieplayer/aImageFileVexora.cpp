/*
 * Reads a movie file through a stream decoder that Init creates and this object owns. Init opens
 * the stream, and ReadHeader then takes the fixed header, the sound channel records and the
 * control table in file order, which leaves the stream at the first block. ReadImage decodes one
 * picture once the caller has consumed the block's type letter; LoadImage runs the whole sequence
 * for a single picture and closes the reader again. The header accessors decode the kept bytes on
 * demand, so they give zero until a header has been read.
 */
#include "movieplayer/aImageFileVexora.h"

#include <new>

#include "game/engine/base/aErr.h"
#include "movieplayer/aGlobalMem.h"
#include "movieplayer/aImage.h"

namespace {

// Joining single bytes allows fields at odd offsets, such as the width at 17, on any alignment.
// The bytes 40 01 00 00 (hex) give 320.
uint32_t U32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

// Index buffers and control tables larger than this are refused instead of wrapping 32 bits.
constexpr uint64_t kMaxTable = uint64_t(1) << 30;
// The largest picture side a movie can have; the index buffer and the picture are sized from
// the header's width and height, so larger ones are refused before either is allocated.
constexpr int32_t kMaxPictureSide = 4096;

}  // namespace

aImageFileVexora::aImageFileVexora() = default;

aImageFileVexora::~aImageFileVexora() { Close(); }

int32_t aImageFileVexora::NumberOfFrames() const { return int32_t(U32(header + movie_header::kNumberOfFrames)); }
uint32_t aImageFileVexora::FileFrameRate() const { return U32(header + movie_header::kFrameRate); }
int32_t aImageFileVexora::Width() const { return int32_t(U32(header + movie_header::kWidth)); }
int32_t aImageFileVexora::Height() const { return int32_t(U32(header + movie_header::kHeight)); }
uint32_t aImageFileVexora::ControlCount() const { return U32(header + movie_header::kControlCount); }
int32_t aImageFileVexora::Duration() const { return int32_t(U32(header + movie_header::kDuration)); }

// Two sound channels and 100 control entries give 192 + 32 + 800 = 1024. The sum is 64-bit because
// the entry count comes unchecked from the header.
int64_t aImageFileVexora::FirstBlock() const {
    return movie_header::kSize + int64_t(movie_header::kChannelRecord) * MaxSoundChannel() +
           int64_t(movie_header::kControlEntry) * ControlCount();
}

// Each entry holds the image position in its first four bytes and the sound position in the next
// four. Both outputs stay untouched when the result is false.
bool aImageFileVexora::Control(int64_t i, uint32_t& imagePos, uint32_t& soundPos) const {
    if (controlTable == nullptr || i < 0 || i >= int64_t(ControlCount())) return false;
    imagePos = U32(controlTable + 8 * i);
    soundPos = U32(controlTable + 8 * i + 4);
    return true;
}

// A failed Init keeps whatever it had created by then; Close or the destructor releases it.
bool aImageFileVexora::Init(const char* name, int mode, int value1, int value2) {
    pVexCom = new (std::nothrow) aVexoraCompression;
    if (pVexCom == nullptr) {
        aErr::Log(10000, "aImageFileVexora::Init -> pVexCom == NULL");
        return false;
    }
    if (!pVexCom->Init(name, mode, value1, value2)) {
        aErr::Log1(10000, "aImageFileVexora::Init -> Init", name ? name : "(null)");
        return false;
    }
    if (!ReadHeader()) {
        aErr::Log(10000, "aImageFileVexora::Init -> ReadHeader");
        return false;
    }
    // One byte per pixel plus 128 spare: 640 x 480 gives 307328. The product is formed in 64 bits
    // before the height is tested against its upper limit, which happens here and not in
    // ReadHeader.
    const uint64_t indexBytes = uint64_t(uint32_t(imageWidth)) * uint32_t(imageHeight) + 128;
    if (imageHeight > kMaxPictureSide || indexBytes > kMaxTable || !pVexCom->AllocBuffer(uint32_t(indexBytes))) {
        aErr::Log(10000, "aImageFileVexora::AllocBuffer -> ReadHeader");
        return false;
    }
    if (header[movie_header::kInterlaced]) pVexCom->SetInterlace();
    return true;
}

bool aImageFileVexora::ReadHeader() {
    if (!pVexCom->Read(header, movie_header::kSize)) {
        aErr::Log(0, "aImageFileVexora::ReadHeader -> Read Header Failed");
        return false;
    }
    imageWidth = Width();
    imageHeight = Height();
    if (imageWidth < 0 || imageWidth > kMaxPictureSide) {
        aErr::Log(0, "aImageFileVexora::ReadHeader -> Read Header Wrong Width");
        return false;
    }
    if (imageHeight < 0) {
        aErr::Log(0, "aImageFileVexora::ReadHeader -> Read Header Wrong Height");
        return false;
    }
    // The count is a signed byte, so stored values from 128 up come out negative and are refused.
    // The limit of 3 is the number of records channelRecords can hold.
    const int channels = MaxSoundChannel();
    if (channels < 0 || channels > 3) {
        aErr::Log1(0, "aImageFileVexora::ReadHeader -> Wrong num of Sound Channels", channels);
        return false;
    }
    if (channels > 0 && !pVexCom->Read(channelRecords, movie_header::kChannelRecord * channels)) {
        aErr::Log(0, "aImageFileVexora::ReadHeader -> Read Header Sound Failed");
        return false;
    }
    const uint64_t tableBytes = uint64_t(movie_header::kControlEntry) * ControlCount();
    // The old table goes first and its pointer is cleared, so after any later failure before the
    // new allocation Control finds no table and returns false.
    aGlobalFree(controlTable);
    controlTable = nullptr;
    if (tableBytes + 64 > kMaxTable) {
        aErr::Log(0, "aImageFileVexora::ReadHeader -> controlTable Alloc failed");
        return false;
    }
    // A table the file cannot hold is refused before it is allocated.
    if (int64_t(tableBytes) > pVexCom->Remaining()) {
        aErr::Log(0, "aImageFileVexora::ReadHeader -> Read Control Table Failed");
        return false;
    }
    // The 64 extra bytes keep the request above zero for a movie without entries, so a null result
    // can only mean that the allocation failed.
    if ((controlTable = static_cast<uint8_t*>(aGlobalAlloc(tableBytes + 64))) == nullptr) {
        aErr::Log(0, "aImageFileVexora::ReadHeader -> controlTable Alloc failed");
        return false;
    }
    if (tableBytes > 0 && !pVexCom->Read(controlTable, int(tableBytes))) {
        aErr::Log(0, "aImageFileVexora::ReadHeader -> Read Control Table Failed");
        return false;
    }
    return true;
}

// The stream must stand just behind the type letter, at the frame's own header. An image that has
// no pixels yet is created here and then reused for later frames.
bool aImageFileVexora::ReadImage(aImage* image, int bits, int composeType) {
    if (image == nullptr) {
        aErr::Log(10000, "aImageFileVexora::ReadImage -> pim == NULL");
        return false;
    }
    if (pVexCom == nullptr) {
        aErr::Log(10000, "aImageFileVex::ReadImage");
        return false;
    }
    // The picture is made for the first frame once that frame's header and data are known to
    // be in the file, so that a damaged file never has a picture allocated for it.
    if (!image->IsValid() && (!FrameInFile() || !image->Create(bits == 32 ? 32 : 24, 2, imageWidth, imageHeight))) {
        aErr::Log(10000, "aImageFileVexora::ReadImage - Create");
        return false;
    }
    // Frames are drawn only into a 32-bit picture of their own size.
    pVexCom->SetPictureSize(image->format == 32 ? image->width : -1, image->height);
    // The frame is still decoded, which takes the stream past it, but into a throwaway block as
    // large as the picture, so the image keeps its pixels.
    if (composeType == kComposeNone) {
        void* scratch = aGlobalAlloc(size_t(image->BlockSize()) + 64);
        if (scratch == nullptr) {
            aErr::Log(0, "aImageFileVexora::ReadImage -> tmpImg == NULL");
            return false;
        }
        const bool ok = pVexCom->SControl(static_cast<uint8_t*>(scratch), bits);
        aGlobalFree(scratch);
        if (!ok) {
            aErr::Log(10000, "aImageFileVex::ReadImage");
            return false;
        }
        aErr::Log(0, "aImageFileVexora::ReadImage -> Compose type not supported");
        return true;
    }
    if (!pVexCom->SControl(image->pixels, bits)) {
        aErr::Log(10000, "aImageFileVex::ReadImage");
        return false;
    }
    return true;
}

// Looks ahead without consuming anything: the first four bytes of the frame header are the length
// of the data that must follow it.
bool aImageFileVexora::FrameInFile() {
    uint8_t head[aVexoraCompression::kSHeaderSize];
    const int at = pVexCom->artFil ? pVexCom->artFil->Tell() : -1;
    if (at < 0 || !pVexCom->Read(head, int(sizeof head))) return false;
    // Widening to 64 bits keeps a length of 2^31 or more positive, so it fails the test. A length
    // of 5000 with 4000 bytes remaining gives false.
    const bool held = int64_t(U32(head)) <= pVexCom->Remaining();
    pVexCom->artFil->Seek(at, int(FILE_BEGIN));
    return held;
}

bool aImageFileVexora::LoadImage(aImage* image, int mode, int value1, int value2, int composeType) {
    if (image == nullptr) {
        aErr::Log(10000, "aImageFileVexora::LoadImage -> Init -> pim == NULL");
        return false;
    }
    const char* name = image->GetName();
    // The reader is closed before the message is logged; the name was taken from the image and not
    // from the reader.
    auto fail = [&](const char* text) {
        Close();
        aErr::Log1(10000, text, name);
        return false;
    };
    if (!Init(name, mode, value1, value2)) return fail("aImageFileVexora::LoadImage -> Init -> ");
    // ReadImage expects the type letter to be consumed already, so it is read and checked here.
    char letter = 0;
    if (!pVexCom->Read(&letter, 1)) return fail("aImageFileVexora::LoadImage -> Can not read Vexora isImage -> ");
    if (letter != 'S') return fail("aImageFileVexora::LoadImage -> Vexora compressed image file is corrupted -> ");
    if (!ReadImage(image, 32, composeType)) return fail("aImageFileVexora::LoadImage -> ReadImage -> ");
    Close();
    return true;
}

// Cleared pointers make a second call harmless, as when the destructor follows LoadImage. The
// header bytes and picture size keep their last values.
void aImageFileVexora::Close() {
    delete pVexCom;
    pVexCom = nullptr;
    aGlobalFree(controlTable);
    controlTable = nullptr;
}
