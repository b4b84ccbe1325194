// Stream codec classes: the abstract TCompressor, TSoundCompressor with the PCM format of
// decoded sound, and TMpxCompressor, which turns an MPEG audio stream into 16-bit PCM.
#pragma once

#include <cstdint>

#include "engine3d/compression/mpx/mpxdecoder.h"
#include "engine3d/stream/stream.h"

// Description of a codec: six words (TMpxCompressor gives 0, 0, 1, -1, -1, 0).
struct TCompressorInfo {
  int32_t value[6];
};

// Result codes of the codec operations.
inline constexpr int kCompressorNotSupported = -11;
inline constexpr int kCompressorNoInput = -13;
inline constexpr int kCompressorNoOutput = -1;

class TCompressor {
 public:
  TCompressor() = default;
  TCompressor(TStream* in, TStream* out) : input(in), output(out) {}
  TCompressor(const TCompressor&) = default;
  TCompressor& operator=(const TCompressor&) = default;
  virtual ~TCompressor() {}

  virtual int CanCompress() { return 0; }
  virtual int CanDecompress() { return 0; }
  virtual int Valid() = 0;
  virtual TCompressorInfo GetInfo() = 0;
  virtual int AssignInputStream(TStream* in) { input = in; return 0; }
  virtual int AssignOutputStream(TStream* out) { output = out; return 0; }
  virtual int Eos() = 0;
  virtual void Reset() = 0;
  virtual TStream* GetInputStream() { return input; }
  virtual TStream* GetOutputStream() { return output; }
  virtual int Compress(int, void*, int&, void*) { return kCompressorNotSupported; }
  virtual int Compress(int, TStream*) { return kCompressorNotSupported; }
  virtual int Compress(int, void*) { return kCompressorNotSupported; }
  virtual int Compress() { return kCompressorNotSupported; }
  virtual int Decompress(int, void*, int&, void*) { return kCompressorNotSupported; }
  virtual int Decompress(int, TStream*) { return kCompressorNotSupported; }
  virtual int Decompress(int, void*) { return kCompressorNotSupported; }
  virtual int Decompress() { return kCompressorNotSupported; }

 protected:
  TStream* input = nullptr;   // not owned
  TStream* output = nullptr;  // not owned
};

class TSoundCompressor : public TCompressor {
 public:
  TSoundCompressor() = default;
  TSoundCompressor(TStream* in, TStream* out) : TCompressor(in, out) {}
  TSoundCompressor(const TSoundCompressor&) = default;
  TSoundCompressor& operator=(const TSoundCompressor&) = default;

  // PCM format of the decoded sound; callers read these directly.
  int32_t channels = 1;
  int32_t bitsPerSample = 8;
  int32_t sampleRate = 22000;
};

// Byte ring over storage that is grown once and never shrunk.
class TByteRing {
 public:
  TByteRing() = default;
  TByteRing(const TByteRing&) = delete;
  TByteRing& operator=(const TByteRing&) = delete;
  ~TByteRing();

  // Empties the ring and sets its capacity; false when the storage could not be had.
  bool Reset(int capacity);
  void Write(const void* bytes, int n);
  void Peek(void* dest, int n) const;
  void Consume(int n);
  // Moves the held bytes to the start of the storage and returns it (for one contiguous copy).
  const uint8_t* Linearize();

  int Capacity() const { return capacity; }
  int Fill() const { return fill; }

 private:
  uint8_t* storage = nullptr;
  int storageSize = 0;
  int capacity = 0;
  int fill = 0;
  int64_t readPos = 0;
  int64_t writePos = 0;
};

class TMpxCompressor : public TSoundCompressor {
 public:
  static constexpr int kInputRingSize = 16384;
  // The PCM ring never holds more than 16384 bytes plus one frame (4608) when a frame is added.
  static constexpr int kPcmRingSize = 24576;
  static constexpr int kFirstSearch = 4096;
  static constexpr int kFrameSearch = 128;

  TMpxCompressor();
  TMpxCompressor(TStream* in, TStream* out);
  // A decoder context cannot be shared, and nothing needs a copy: copying is refused.
  TMpxCompressor(const TMpxCompressor&) = delete;
  TMpxCompressor& operator=(const TMpxCompressor&) = delete;
  ~TMpxCompressor() override;

  int CanDecompress() override { return 1; }
  int Valid() override { return valid; }
  TCompressorInfo GetInfo() override { return {{0, 0, 1, -1, -1, 0}}; }
  // 0 ready, 1 no stream or refused (logged), 2 the stream is not open.
  int AssignInputStream(TStream* in) override;
  int Eos() override;
  void Reset() override { endFlag = 0; }
  using TSoundCompressor::Decompress;
  int Decompress(int n, TStream* out) override;
  int Decompress(int n, void* buffer) override;
  int Decompress() override;

  // Steps of the decoding, public for the engine's own users.
  void ReadInput();
  void PrepareData(int n);
  void ReadData(int n);
  int DecompressFrame();

  // Bytes this object holds for an open stream (work areas, rings and decoder context).
  int64_t MemoryInUse() const;

 private:
  bool InputOpen() const { return input && input->Opened(); }
  bool SetUpAreas();
  void SkipTag();
  template <typename Put>
  int Deliver(int n, Put put);

  int valid = 0;
  MpegAudioContext* context = nullptr;  // engine allocator, owned
  TByteRing inputRing;
  TByteRing pcmRing;
  int endFlag = 0;
  uint8_t* rawArea = nullptr;     // ReadInput's read area (kInputRingSize)
  uint8_t* stagingArea = nullptr; // contiguous copy of the next input bytes (kInputRingSize + slack)
  uint8_t* framePcm = nullptr;    // one decoded frame (kMpegMaxFrameOutput)
};
