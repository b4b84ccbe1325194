// MPEG audio decoder (Layers I, II and III of MPEG-1, MPEG-2 and the MPEG-2.5 low rates).
//
// One MpegAudioContext holds every piece of writable state of one stream, so contexts decode
// independently on different threads; the only shared data are read-only tables. Nothing here
// allocates: the caller owns the context and hands in the frame bytes and the PCM buffer.
#pragma once

#include <cstddef>
#include <cstdint>

// Parsed frame header: thirteen fields in stream order.
struct MpegFrameHeader {
  int32_t syncKind;         // 0 none, 1 twelve-bit sync (MPEG-1/2), 2 eleven-bit sync (MPEG-2.5)
  int32_t id;               // 1 MPEG-1, 0 MPEG-2 or MPEG-2.5
  int32_t layer;            // layer code as coded: 3 Layer I, 2 Layer II, 1 Layer III, 0 reserved
  int32_t protection;       // 0: a 16-bit check word follows the header
  int32_t bitrateIndex;     // 0 free format, 15 not allowed
  int32_t sampleRateIndex;  // 3 reserved
  int32_t padding;
  int32_t privateBit;
  int32_t mode;             // 0 stereo, 1 joint stereo, 2 dual channel, 3 single channel
  int32_t modeExtension;
  int32_t copyright;
  int32_t original;
  int32_t emphasis;
};

// Output description of a configured stream.
struct MpegStreamInfo {
  int32_t channels;        // 1 or 2
  int32_t valuesPerFrame;  // samples per channel x channels
  int32_t sampleRate;      // Hz
  int32_t bitsPerSample;   // 16 or 8
  int32_t frameLength;     // frame length handed to the initialisation (without padding)
  int32_t type;            // always 0
};

// Result of one frame: input bytes used (0 = frame refused) and PCM bytes written.
struct MpegDecodeResult {
  uint32_t inBytes;
  uint32_t outBytes;
};

// Most PCM bytes one frame can give (1152 stereo 16-bit samples).
inline constexpr int kMpegMaxFrameOutput = 4608;
// Bytes the decoder may look at behind a frame; the caller stages them too.
inline constexpr int kMpegFrameSlack = 64;

struct MpegAudioContext;

// A frame routine reads only the `length` bytes at `frame` (the frame in hand): bits past them
// read as zeros, and the bytes used never exceed them.
using MpegDecodeRoutine = MpegDecodeResult (*)(MpegAudioContext*, const uint8_t* frame, size_t length, void* pcm);
using MpegSbtRoutine = void (*)(MpegAudioContext*, const float* samples, void* pcm, int slots);
using MpegL3SbtRoutine = void (*)(MpegAudioContext*, const float* samples, void* pcm, int channel);
using MpegL3OutRoutine = void (*)(MpegAudioContext*, void* pcm, int granuleSlot);

// ---- Layer III records ----

struct MpegL3GranuleInfo {
  int32_t part23Length;
  int32_t bigValues;
  int32_t globalGain;  // after the gain adjustment
  int32_t scalefacCompress;
  int32_t windowSwitching;
  int32_t blockType;
  int32_t mixedBlock;
  int32_t tableSelect[3];
  int32_t subblockGain[3];
  int32_t region0Count;
  int32_t region1Count;
  int32_t preflag;
  int32_t scalefacScale;
  int32_t count1Table;
};

struct MpegL3ScaleFactors {
  int32_t l[22];      // long bands
  int32_t s[3][13];   // short bands per window
};

// MPEG-2 intensity partition of the right channel.
struct MpegL3Partition {
  int32_t count[3];
  int32_t slen[3];
  int32_t intensityScale;
  int8_t longSlen[22];   // scale-factor length of each long band
  int8_t shortSlen[13];  // and of each short band
};

struct MpegL3BandSummary {
  int32_t shortPresent;
  int32_t lastBand;       // last band holding a non-zero value
  int32_t firstShort;     // 12 when none
  int32_t longCount;
  int32_t lastShort[3];   // per window
};

// Spectrum cell: the integer value as decoded, then the float value in its place.
union MpegL3Cell {
  int32_t i;
  float f;
};

// Main-data bit reader; never reads at or beyond `limit` (bytes there count as zero).
struct MpegL3BitReader {
  const uint8_t* p;
  const uint8_t* start;
  const uint8_t* limit;  // end of the bytes really held
  int32_t endBit;        // overrun mark: bits that may be consumed from the start
  int32_t over;          // zero bytes supplied past the limit
  uint64_t buf;          // unread bits, right-aligned
  int32_t bits;
  int32_t skipped;       // bits dropped at the start
};

inline constexpr int kMpegReservoirSize = 8192;

struct MpegLayer3State {
  // frame fields
  int32_t id, sampleRateIndex, padding, mode, modeExtension, msStereo, intensity, mpeg25;
  int32_t crcBytes, frameLength, frameTotal, mainDataBegin, privateBits, channels;
  int32_t scfsi[2];
  int32_t syncKind;
  MpegL3GranuleInfo gr[2][2];          // [granule slot][channel]
  MpegL3ScaleFactors sf[2][2];         // [granule slot][channel]
  MpegL3Partition partition;
  MpegL3Cell spectrum[2][2][576];      // [channel][granule slot]
  int32_t nonZero[2][2];               // [granule slot][channel]
  MpegL3BandSummary band[2][2];        // [granule slot][channel]
  float hybrid[576];                   // [t * 32 + sb]
  // reservoir
  uint8_t reservoir[kMpegReservoirSize + 8];
  int32_t fill;
  int32_t start;
  int32_t bitPos;
  MpegL3BitReader br;
  // limits and band tables
  int32_t decodeLimit, longLimit, shortLimit, subbandCount, subbandLimit, mixedLongBands;
  int32_t longStart[23];   // starts of long bands 0..22
  int32_t shortStart3[14]; // 3 x starts of short bands 0..13
  int32_t longWidth[22];
  int32_t shortWidth[13];
  int32_t gainAdjust;
  int32_t granuleSlot;     // MPEG-2: slot of the next granule
  int32_t fillByte;
  int32_t outChannels, outValues, outBytes, halfBytes;
  MpegDecodeRoutine frameRoutine;
  MpegL3OutRoutine outRoutine;
  MpegL3SbtRoutine sbt;
};

// ---- Layer I/II records ----

// Bit reader of a Layer I/II frame; reads zeros past the frame end.
struct MpegBitReader {
  const uint8_t* p;
  const uint8_t* end;
  uint64_t buf;  // unread bits, right-aligned
  int bits;
};

struct MpegLayer12State {
  float samples[2304];     // 64 floats a time slot, channels interleaved
  float mult[64][3];       // scale factor x step per slot and third
  int32_t cls[65];         // class per slot
  int32_t sampleCls[65];   // class as used for samples (joint classes offset)
  int32_t scfsi[64];
  int32_t groupSize[4];
  int8_t allocClass[4][16];
  int32_t slotLimit;       // slots decoded (subband limit, in channel slots)
  int32_t maxSlots;        // slots coded (allocation table's subbands, in channel slots)
  int32_t twoChannels;
  int32_t samplesPerFrame;
  MpegBitReader br;
};

struct MpegAudioContext {
  // stream configuration
  int32_t outBytesPerFrame;
  int32_t frameLength;
  int32_t outValuesPerFrame;
  int32_t padBytes;
  int32_t jsBound;
  MpegStreamInfo info;
  int32_t layer;
  int32_t tablesFirstUse;
  int32_t layer1FirstUse;
  MpegDecodeRoutine decode;
  MpegSbtRoutine sbt;
  union {
    MpegLayer12State l12;
    MpegLayer3State l3;
  };
  // synthesis state
  int32_t ringIndex[2];
  float ring[2][512];
  int32_t cosFirstUse;
  float cosTable[31];
};

// ---- frame header ----
int MpegParseHeader(const uint8_t* bytes, int count, MpegFrameHeader* h);
int MpegParseHeaderAndRate(const uint8_t* bytes, int count, MpegFrameHeader* h, int* bitRate);
int MpegFindHeader(const uint8_t* bytes, int count, MpegFrameHeader* h, int* bitRate, int* syncOffset);
int MpegFreeFormatLength(const uint8_t* bytes, int count);
// True for a Layer III frame that carries an encoder's stream information ("Xing", "Info" or
// "VBRI" behind the side information) instead of sound: players skip it.
bool MpegIsInfoFrame(const uint8_t* frame, int length, const MpegFrameHeader& h);
int MpegSampleRate(const MpegFrameHeader& h);  // Hz, 0 for the reserved index
// Bit rate in kbit/s by layer code, id and index (0 for free format and index 15), and the
// sample rate divided by 50 by id and index (the MPEG-2 row serves MPEG-2.5; -999 reserved).
int MpegBitRate(int layer, int id, int index);
int MpegRate50(int id, int index);
// Bytes the padding bit adds to a frame of this header.
inline int MpegPaddingBytes(const MpegFrameHeader& h) { return h.padding ? (h.layer == 3 ? 4 : 1) : 0; }

// ---- decoder interface ----
void MpegContextInit(MpegAudioContext* c);
int MpegDecodeInit(MpegAudioContext* c, const MpegFrameHeader* h, int frameLength, int reduction,
                   int transform, int convert, int freqLimit);
void MpegGetInfo(const MpegAudioContext* c, MpegStreamInfo* info);
// Decodes the frame at `frame`, of which `length` bytes are held (the frame and whatever the
// caller has behind it). Nothing at or past frame + length is read: a frame shorter than the
// length its header gives decodes as if zeros followed, and inBytes is at most `length`.
MpegDecodeResult MpegDecodeFrame(MpegAudioContext* c, const uint8_t* frame, size_t length, void* pcm);

// ---- synthesis ----
void MpegSynthesisReset(MpegAudioContext* c);
void MpegDct32(const MpegAudioContext* c, const float* in, float* out);
void MpegDct32Dual(const MpegAudioContext* c, const float* in, float* out);
void MpegDct32DualMono(const MpegAudioContext* c, const float* in, float* out);
void MpegDct16(const MpegAudioContext* c, const float* in, float* out);
void MpegDct16Dual(const MpegAudioContext* c, const float* in, float* out);
void MpegDct16DualMono(const MpegAudioContext* c, const float* in, float* out);
void MpegDct8(const MpegAudioContext* c, const float* in, float* out);
void MpegDct8Dual(const MpegAudioContext* c, const float* in, float* out);
void MpegDct8DualMono(const MpegAudioContext* c, const float* in, float* out);

// Window routines: (ring, ring index, output). Dual forms write every second sample slot.
using MpegWindowRoutine = void (*)(const float* ring, int index, void* out);
// The 264 window coefficients W of the synthesis (read-only, shared).
const float* MpegWindowCoefficients();
void MpegWindow32(const float* ring, int b, void* out);
void MpegWindow32Dual(const float* ring, int b, void* out);
void MpegWindow16(const float* ring, int b, void* out);
void MpegWindow16Dual(const float* ring, int b, void* out);
void MpegWindow8(const float* ring, int b, void* out);
void MpegWindow8Dual(const float* ring, int b, void* out);
void MpegWindow32Byte(const float* ring, int b, void* out);
void MpegWindow32ByteDual(const float* ring, int b, void* out);
void MpegWindow16Byte(const float* ring, int b, void* out);
void MpegWindow16ByteDual(const float* ring, int b, void* out);
void MpegWindow8Byte(const float* ring, int b, void* out);
void MpegWindow8ByteDual(const float* ring, int b, void* out);

// Layer I/II subband-transform routines: (rate 32, 16 or 8 points) x (single-channel stream,
// both channels, mix, left, right) x (16-bit, 8-bit).
void MpegSbt32Mono(MpegAudioContext* c, const float* samples, void* pcm, int slots);
void MpegSbt32Stereo(MpegAudioContext* c, const float* samples, void* pcm, int slots);
void MpegSbt32Mix(MpegAudioContext* c, const float* samples, void* pcm, int slots);
void MpegSbt32Left(MpegAudioContext* c, const float* samples, void* pcm, int slots);
void MpegSbt32Right(MpegAudioContext* c, const float* samples, void* pcm, int slots);
void MpegSbt16Mono(MpegAudioContext* c, const float* samples, void* pcm, int slots);
void MpegSbt16Stereo(MpegAudioContext* c, const float* samples, void* pcm, int slots);
void MpegSbt16Mix(MpegAudioContext* c, const float* samples, void* pcm, int slots);
void MpegSbt16Left(MpegAudioContext* c, const float* samples, void* pcm, int slots);
void MpegSbt16Right(MpegAudioContext* c, const float* samples, void* pcm, int slots);
void MpegSbt8Mono(MpegAudioContext* c, const float* samples, void* pcm, int slots);
void MpegSbt8Stereo(MpegAudioContext* c, const float* samples, void* pcm, int slots);
void MpegSbt8Mix(MpegAudioContext* c, const float* samples, void* pcm, int slots);
void MpegSbt8Left(MpegAudioContext* c, const float* samples, void* pcm, int slots);
void MpegSbt8Right(MpegAudioContext* c, const float* samples, void* pcm, int slots);
void MpegSbt32MonoByte(MpegAudioContext* c, const float* samples, void* pcm, int slots);
void MpegSbt32StereoByte(MpegAudioContext* c, const float* samples, void* pcm, int slots);
void MpegSbt32MixByte(MpegAudioContext* c, const float* samples, void* pcm, int slots);
void MpegSbt32LeftByte(MpegAudioContext* c, const float* samples, void* pcm, int slots);
void MpegSbt32RightByte(MpegAudioContext* c, const float* samples, void* pcm, int slots);
void MpegSbt16MonoByte(MpegAudioContext* c, const float* samples, void* pcm, int slots);
void MpegSbt16StereoByte(MpegAudioContext* c, const float* samples, void* pcm, int slots);
void MpegSbt16MixByte(MpegAudioContext* c, const float* samples, void* pcm, int slots);
void MpegSbt16LeftByte(MpegAudioContext* c, const float* samples, void* pcm, int slots);
void MpegSbt16RightByte(MpegAudioContext* c, const float* samples, void* pcm, int slots);
void MpegSbt8MonoByte(MpegAudioContext* c, const float* samples, void* pcm, int slots);
void MpegSbt8StereoByte(MpegAudioContext* c, const float* samples, void* pcm, int slots);
void MpegSbt8MixByte(MpegAudioContext* c, const float* samples, void* pcm, int slots);
void MpegSbt8LeftByte(MpegAudioContext* c, const float* samples, void* pcm, int slots);
void MpegSbt8RightByte(MpegAudioContext* c, const float* samples, void* pcm, int slots);
// Layer III routines: one channel's 18 slots, single-channel output or one half of stereo.
void MpegSbtL332Mono(MpegAudioContext* c, const float* samples, void* pcm, int channel);
void MpegSbtL332Dual(MpegAudioContext* c, const float* samples, void* pcm, int channel);
void MpegSbtL316Mono(MpegAudioContext* c, const float* samples, void* pcm, int channel);
void MpegSbtL316Dual(MpegAudioContext* c, const float* samples, void* pcm, int channel);
void MpegSbtL38Mono(MpegAudioContext* c, const float* samples, void* pcm, int channel);
void MpegSbtL38Dual(MpegAudioContext* c, const float* samples, void* pcm, int channel);
void MpegSbtL332MonoByte(MpegAudioContext* c, const float* samples, void* pcm, int channel);
void MpegSbtL332DualByte(MpegAudioContext* c, const float* samples, void* pcm, int channel);
void MpegSbtL316MonoByte(MpegAudioContext* c, const float* samples, void* pcm, int channel);
void MpegSbtL316DualByte(MpegAudioContext* c, const float* samples, void* pcm, int channel);
void MpegSbtL38MonoByte(MpegAudioContext* c, const float* samples, void* pcm, int channel);
void MpegSbtL38DualByte(MpegAudioContext* c, const float* samples, void* pcm, int channel);

// Layer I/II routine for (8-bit, reduction 0-2, form 0-4): index 15 x byte + 5 x reduction + form.
MpegSbtRoutine MpegSbtSelect(int byteOutput, int reduction, int form);
// Layer III routine: index form + 2 x (reduction + 3 x byte), form 0 mono, 1 one channel of stereo.
MpegL3SbtRoutine MpegSbtL3Select(int byteOutput, int reduction, int form);

// ---- Layer I and II ----
MpegDecodeResult MpegLayer1Frame(MpegAudioContext* c, const uint8_t* frame, size_t length, void* pcm);
MpegDecodeResult MpegLayer2Frame(MpegAudioContext* c, const uint8_t* frame, size_t length, void* pcm);
// Chooses the Layer II allocation table; 0 when the combination has none.
int MpegLayer2ChooseTable(MpegAudioContext* c, const MpegFrameHeader* h);

// ---- Layer III ----
int MpegLayer3Init(MpegAudioContext* c, const MpegFrameHeader* h, int frameLength, int reduction,
                   int transform, int convert, int freqLimit);
MpegDecodeResult MpegLayer3Decode(MpegAudioContext* c, const uint8_t* frame, size_t length, void* pcm);
MpegDecodeResult MpegLayer3FrameMpeg1(MpegAudioContext* c, const uint8_t* frame, size_t length, void* pcm);
MpegDecodeResult MpegLayer3FrameMpeg2(MpegAudioContext* c, const uint8_t* frame, size_t length, void* pcm);
void MpegLayer3Granule(MpegAudioContext* c, void* pcm, int granuleSlot);
// Second half of a granule: requantisation, stereo, alias reduction, filter bank, synthesis.
void MpegLayer3Reconstruct(MpegAudioContext* c, void* pcm, int granuleSlot);
// Its first steps: requantisation of every channel, middle/side and intensity stereo.
void MpegLayer3StereoProcess(MpegAudioContext* c, int granuleSlot);
// Then alias reduction of each channel with long bands (one boundary for mixed blocks).
void MpegLayer3AliasReduce(MpegAudioContext* c, int granuleSlot);
void MpegLayer3OutChannel0(MpegAudioContext* c, void* pcm, int granuleSlot);
void MpegLayer3OutChannel1(MpegAudioContext* c, void* pcm, int granuleSlot);
void MpegLayer3OutStereo(MpegAudioContext* c, void* pcm, int granuleSlot);
void MpegLayer3OutMix(MpegAudioContext* c, void* pcm, int granuleSlot);

// Bit reader over [start, limit): bits past the limit read as zero and count as overrun.
void MpegL3BitStart(MpegL3BitReader* r, const uint8_t* p, const uint8_t* limit);
uint32_t MpegL3GetBits(MpegL3BitReader* r, int n);
int MpegL3BitsUsed(const MpegL3BitReader* r);
// Consumed past the overrun mark, or beyond the bytes really held.
inline bool MpegL3Overrun(const MpegL3BitReader* r) {
  const int64_t used = ((r->p - r->start) + r->over) * 8 - r->bits;
  return used > r->endBit || used > (r->limit - r->start) * 8;
}

void MpegLayer3HuffmanPairs(MpegL3BitReader* r, MpegL3Cell* values, int count, int tableSelect);
int MpegLayer3HuffmanQuads(MpegL3BitReader* r, MpegL3Cell* values, int room, int bitsLeft, int table);

void MpegLayer3Requantize(MpegAudioContext* c, MpegL3Cell* values, int32_t* nonZero,
                          const MpegL3ScaleFactors* sf, const MpegL3GranuleInfo* gi,
                          MpegL3BandSummary* summary, int mixedLongBands);
void MpegLayer3MidSide(MpegL3Cell* left, MpegL3Cell* right, int count);
void MpegLayer3Antialias(MpegL3Cell* values, int boundaries);
// Overlap-adds the inverse transforms of the subbands holding data; clears the output up to the
// subband count; returns the count of values the output now covers.
int MpegLayer3Hybrid(MpegL3Cell* values, MpegL3Cell* overlap, float* out, int blockType, int longCount,
                     int count, int prevCount, int subbandCount);
int MpegLayer3HybridAdd(MpegL3Cell* values, MpegL3Cell* overlap, float* out, int blockType,
                        int longCount, int count);
void MpegLayer3FreqInvert(float* out, int count);
// The standard 36-point (and three 12-point) inverse transform with window of a block type.
void MpegLayer3Imdct36(const float* x, float* y, int blockType);
void MpegLayer3Imdct12x3(const float* x, float* y);
