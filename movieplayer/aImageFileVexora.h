// Reader of movie files: opens the file through its stream decoder, checks the 192-byte header,
// reads the sound channel records and the control table, and decodes picture blocks into an
// image on request. Every header field is kept byte for byte as read.
#pragma once

#include <cstdint>

#include "game/engine/compression/aVexoraCompression.h"
#include "movieplayer/aImageFile.h"

// Offsets of the header fields (little-endian, packed).
namespace movie_header {
inline constexpr int kVersion = 0;
inline constexpr int kNumberOfFrames = 8;
inline constexpr int kFrameRate = 12;
inline constexpr int kWidth = 17;
inline constexpr int kHeight = 21;
inline constexpr int kInterlaced = 26;
inline constexpr int kMaxSoundChannel = 27;
inline constexpr int kControlCount = 28;
inline constexpr int kDuration = 36;
inline constexpr int kIsStream = 40;
inline constexpr int kAuthor = 64;
inline constexpr int kSize = 192;
inline constexpr int kChannelRecord = 16;
inline constexpr int kControlEntry = 8;
}  // namespace movie_header

// Compose type that reads a frame past without changing the image.
inline constexpr int kComposeNone = 3;

class aImageFileVexora : public aImageFile {
public:
    aImageFileVexora();
    ~aImageFileVexora() override;

    bool Init(const char* name, int mode, int value1, int value2);
    bool ReadHeader();
    bool ReadImage(aImage* image, int bits, int composeType);
    bool LoadImage(aImage* image, int mode, int value1, int value2, int composeType) override;
    bool SaveImage(aImage*) override { return true; }
    void Close();

    int32_t NumberOfFrames() const;
    uint32_t FileFrameRate() const;
    int32_t Width() const;
    int32_t Height() const;
    int8_t MaxSoundChannel() const { return int8_t(header[movie_header::kMaxSoundChannel]); }
    uint32_t ControlCount() const;
    int32_t Duration() const;
    uint8_t IsStream() const { return header[movie_header::kIsStream]; }
    // Position of the first block after the tables.
    int64_t FirstBlock() const;
    // Control table entry i: image and sound positions. False when i is outside the table.
    bool Control(int64_t i, uint32_t& imagePos, uint32_t& soundPos) const;

    aVexoraCompression* pVexCom = nullptr;
    uint8_t header[movie_header::kSize] = {};
    uint8_t channelRecords[3][movie_header::kChannelRecord] = {};
    uint8_t* controlTable = nullptr;
    int32_t imageWidth = 0;
    int32_t imageHeight = 0;

private:
    // True when the frame header at the read position and the data it announces are in the
    // file; the read position is left where it was.
    bool FrameInFile();
};
