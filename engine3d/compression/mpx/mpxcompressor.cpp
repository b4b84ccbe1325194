// TMpxCompressor: MPEG audio stream in, 16-bit PCM out, one frame at a time through two rings.
#include "engine3d/compression/mpx/mpxcompressor.h"

#include <algorithm>
#include <cstring>

#include "engine3d/globals/memory.h"
#include "engine3d/system/log.h"

// ---- byte ring ----

TByteRing::~TByteRing() {
  if (storage) __delete__(storage);
}

bool TByteRing::Reset(int cap) {
  if (storageSize < cap) {
    // The new block is obtained before the old one is released, so a failed allocation leaves the
    // ring as it was.
    uint8_t* grown = static_cast<uint8_t*>(__new__(static_cast<size_t>(cap)));
    if (!grown) return false;
    if (storage) __delete__(storage);
    storage = grown;
    storageSize = cap;
  }
  capacity = cap;
  fill = 0;
  readPos = writePos = 0;
  return true;
}

void TByteRing::Write(const void* bytes, int n) {
  if (n <= 0 || capacity <= 0) return;
  const uint8_t* src = static_cast<const uint8_t*>(bytes);
  int stored = n;
  // Of a block larger than the ring only the last capacity bytes are kept.
  if (stored > capacity) {
    src += stored - capacity;
    stored = capacity;
  }
  const int at = static_cast<int>(writePos % capacity);
  // The copy is split at the end of the storage: with capacity 8 and writing at 6, five bytes go
  // as two at 6 and 7 and three at 0 to 2.
  const int first = std::min(stored, capacity - at);
  std::memcpy(storage + at, src, static_cast<size_t>(first));
  std::memcpy(storage, src + first, static_cast<size_t>(stored - first));
  writePos += stored;
  // Writing past the free space drops the oldest bytes by moving the read position forward.
  if (writePos > readPos + capacity) readPos = writePos - capacity;
  fill = static_cast<int>(std::min<int64_t>(static_cast<int64_t>(fill) + n, capacity));
}

// Copies from the read position without advancing it. The count is limited to the capacity, not to
// the fill, so callers pass no more than Fill() to get only held bytes.
void TByteRing::Peek(void* dest, int n) const {
  if (n <= 0 || capacity <= 0) return;
  uint8_t* d = static_cast<uint8_t*>(dest);
  if (n > capacity) n = capacity;
  const int at = static_cast<int>(readPos % capacity);
  const int first = std::min(n, capacity - at);
  std::memcpy(d, storage + at, static_cast<size_t>(first));
  std::memcpy(d + first, storage, static_cast<size_t>(n - first));
}

void TByteRing::Consume(int n) {
  // Taking all the held bytes or more empties the ring; the positions then meet, and a larger
  // request doesn't leave a negative fill.
  if (n < writePos - readPos) {
    readPos += n;
    fill -= n;
  } else {
    readPos += n;
    writePos = readPos;
    fill = 0;
  }
}

const uint8_t* TByteRing::Linearize() {
  if (capacity <= 0) return storage;
  const int at = static_cast<int>(readPos % capacity);
  // Bytes that wrap need the whole ring turned: with capacity 8, start 6 and fill 5, the bytes at
  // 6, 7, 0, 1, 2 land at 0 to 4. Unwrapped bytes only slide down, with memmove because the ranges
  // may overlap.
  if (at + fill > capacity) {
    std::rotate(storage, storage + at, storage + capacity);
  } else if (at) {
    std::memmove(storage, storage + at, static_cast<size_t>(fill));
  }
  writePos -= readPos;
  readPos = 0;
  writePos = fill;
  return storage;
}

// ---- TMpxCompressor ----

namespace {
constexpr int kStagingSize = TMpxCompressor::kInputRingSize + kMpegFrameSlack;
constexpr int kAreaSize = TMpxCompressor::kInputRingSize + kStagingSize + kMpegMaxFrameOutput;
}  // namespace

TMpxCompressor::TMpxCompressor() = default;

TMpxCompressor::TMpxCompressor(TStream* in, TStream* out) {
  // The result code is dropped here; Valid() tells whether the stream was accepted.
  AssignInputStream(in);
  if (out) output = out;
}

TMpxCompressor::~TMpxCompressor() {
  if (context) __delete__(context);
  if (rawArea) __delete__(rawArea);
}

bool TMpxCompressor::SetUpAreas() {
  if (!rawArea) {
    // One block holds the read area, the staging area and the frame output in that order, so
    // freeing rawArea releases all three. It is reused for later streams, while the rings are
    // emptied each time.
    rawArea = static_cast<uint8_t*>(__new__(kAreaSize));
    if (!rawArea) return false;
    stagingArea = rawArea + kInputRingSize;
    framePcm = stagingArea + kStagingSize;
  }
  return pcmRing.Reset(kPcmRingSize) && inputRing.Reset(kInputRingSize);
}

int64_t TMpxCompressor::MemoryInUse() const {
  int64_t total = 0;
  if (rawArea) total += kAreaSize;
  if (context) total += static_cast<int64_t>(sizeof(MpegAudioContext));
  total += inputRing.Capacity() + pcmRing.Capacity();
  return total;
}

void TMpxCompressor::ReadInput() {
  if (!InputOpen()) return;
  const int space = kInputRingSize - inputRing.Fill();
  // Refills only when at least half the ring is free, which avoids many small reads: with 10000
  // bytes held, 6384 are free and nothing is read; with 8000 held, up to 8384 are.
  if (space < kInputRingSize / 2) return;
  const int got = input->Read(rawArea, space);
  if (got > 0) inputRing.Write(rawArea, std::min(got, space));
}

void TMpxCompressor::PrepareData(int n) {
  if (!InputOpen() || n <= 0) return;
  // Gives the decoder contiguous bytes even where the ring wraps. Nothing is consumed until
  // ReadData is called.
  inputRing.Peek(stagingArea, std::min(n, kStagingSize));
}

void TMpxCompressor::ReadData(int n) {
  if (!InputOpen()) return;
  inputRing.Consume(n);
}

// A leading ID3v2 tag is passed over by its declared size (header and optional footer).
void TMpxCompressor::SkipTag() {
  if (inputRing.Fill() < 10) return;
  uint8_t h[10];
  inputRing.Peek(h, 10);
  if (h[0] != 'I' || h[1] != 'D' || h[2] != '3' || h[3] == 0xFF || h[4] == 0xFF) return;
  if ((h[6] | h[7] | h[8] | h[9]) & 0x80) return;
  // The size has seven bits per byte, which is why a set high bit was refused above. Size bytes 0,
  // 0, 2, 1 mean 257, so 267 bytes are skipped with the header, or 277 with a footer.
  int64_t skip = 10 + ((static_cast<int64_t>(h[6]) << 21) | (h[7] << 14) | (h[8] << 7) | h[9]);
  if (h[5] & 0x10) skip += 10;
  while (skip > 0) {
    // A tag may be larger than the ring, so it is dropped in pieces with a refill after each; an
    // empty ring ends the loop early.
    const int take = static_cast<int>(std::min<int64_t>(skip, inputRing.Fill()));
    if (take == 0) break;
    ReadData(take);
    skip -= take;
    ReadInput();
  }
}

int TMpxCompressor::AssignInputStream(TStream* in) {
  if (context) {
    __delete__(context);
    context = nullptr;
  }
  valid = 0;
  Reset();
  if (!in) return 1;
  if (!in->Opened()) return 2;
  input = in;
  if (!SetUpAreas()) {
    pLog->Add("TMpxCompressor::AssignInputStream() error: mpx init failed.");
    return 1;
  }
  context = static_cast<MpegAudioContext*>(__new__(sizeof(MpegAudioContext)));
  if (!context) {
    pLog->Add("TMpxCompressor::AssignInputStream() error: mpx init failed.");
    return 1;
  }
  MpegContextInit(context);
  // Needs the input, work areas and rings set above. The tag must go before the header search,
  // which looks only at the first kFirstSearch bytes.
  ReadInput();
  SkipTag();
  const int held = std::min(inputRing.Fill(), kFirstSearch);
  PrepareData(held);
  MpegFrameHeader h{};
  int bitRate = 0, offset = 0;
  const int len = MpegFindHeader(stagingArea, held, &h, &bitRate, &offset);
  if (len > 0 && MpegDecodeInit(context, &h, len, 0, 0, 0, 24000) == 1) valid = 1;
  if (!valid) {
    pLog->Add("TMpxCompressor::AssignInputStream() error: mpx init failed.");
    return 1;
  }
  MpegStreamInfo info;
  MpegGetInfo(context, &info);
  channels = info.channels;
  bitsPerSample = info.bitsPerSample;
  sampleRate = info.sampleRate;
  // An encoder's information frame at the start holds no sound: it is passed over whole.
  const bool info1 = offset + len <= held && MpegIsInfoFrame(stagingArea + offset, len, h);
  // Otherwise only the bytes before the header go, and the first frame stays in the ring for
  // DecompressFrame.
  ReadData(info1 ? offset + len : offset);
  return 0;
}

int TMpxCompressor::DecompressFrame() {
  const int held = std::min(inputRing.Fill(), kFrameSearch);
  PrepareData(held);
  MpegFrameHeader h{};
  int bitRate = 0, offset = 0;
  const int len = MpegFindHeader(stagingArea, held, &h, &bitRate, &offset);
  // No header within the short search window, or a last frame cut off by the end of the input,
  // ends the decoding.
  if (len <= 0 || inputRing.Fill() < offset + len) {
    endFlag = 1;
    return 0;
  }
  ReadData(offset);
  // The frame and the bytes behind it; past the held bytes the staging area reads as zeros.
  const int want = std::min(len + kMpegFrameSlack, kStagingSize);
  const int have = std::min(want, inputRing.Fill());
  PrepareData(have);
  std::memset(stagingArea + have, 0, static_cast<size_t>(want - have));
  const MpegDecodeResult r = MpegDecodeFrame(context, stagingArea, static_cast<size_t>(want), framePcm);
  if (r.inBytes == 0) {
    endFlag = 1;
    return 0;
  }
  // Advances by what the decoder used. That count is also the result, so a frame that yields no
  // PCM still counts as progress in Deliver.
  ReadData(static_cast<int>(r.inBytes));
  ReadInput();
  pcmRing.Write(framePcm, static_cast<int>(std::min<uint32_t>(r.outBytes, kMpegMaxFrameOutput)));
  return static_cast<int>(r.inBytes);
}

// The end of input alone isn't enough: PCM decoded earlier may still be waiting in the ring.
int TMpxCompressor::Eos() { return endFlag && pcmRing.Fill() == 0 ? 1 : 0; }

// Hands out up to n bytes of PCM, decoding frames as needed: a ring holding more than 16384
// bytes is handed out whole and emptied while more is wanted, then the rest follows. `put`
// (offset in the request, count) takes each batch from the head of the PCM ring.
template <typename Put>
int TMpxCompressor::Deliver(int n, Put put) {
  // With 4608-byte frames and n = 40000, two batches of 18432 go out, then 3136 bytes of one more
  // frame, leaving 1472 in the ring for the next call.
  int delivered = 0;
  while (pcmRing.Fill() < n) {
    // Checked before each decode, so that adding a frame can't push undelivered PCM out of the
    // ring.
    if (pcmRing.Fill() > 16384) {
      const int f = pcmRing.Fill();
      put(delivered, f);
      delivered += f;
      n -= f;
      pcmRing.Reset(kPcmRingSize);
    }
    // At the end of the input the loop stops and the caller gets fewer bytes than asked for.
    if (DecompressFrame() == 0) break;
  }
  const int m = std::min(pcmRing.Fill(), n);
  put(delivered, m);
  pcmRing.Consume(m);
  return delivered + m;
}

int TMpxCompressor::Decompress(int n, void* buffer) {
  if (!InputOpen()) return kCompressorNoInput;
  if (n <= 0) return 0;
  if (!valid) {
    endFlag = 1;
    return 0;
  }
  uint8_t* out = static_cast<uint8_t*>(buffer);
  return Deliver(n, [&](int at, int count) { pcmRing.Peek(out + at, count); });
}

int TMpxCompressor::Decompress(int n, TStream* out) {
  if (!InputOpen()) return kCompressorNoInput;
  if (!out) out = output;
  if (!out) return kCompressorNoOutput;
  if (n <= 0) return 0;
  if (!valid) {
    endFlag = 1;
    return 0;
  }
  // Linearize lets each batch go out in a single Write; the offset isn't needed, as the batches
  // follow one another in the stream.
  return Deliver(n, [&](int, int count) { out->Write(pcmRing.Linearize(), count); });
}

int TMpxCompressor::Decompress() {
  if (!InputOpen()) return kCompressorNoInput;
  int total = 0;
  for (;;) {
    // The cast selects the stream overload, where null stands for the assigned output; a bare
    // nullptr would also match the buffer overload.
    const int r = Decompress(32768, static_cast<TStream*>(nullptr));
    if (r <= 0) break;
    total += r;
  }
  return total;
}
