// Frame header: sync search, field parse, frame length and bit rate, free-format measurement.
#include "engine3d/compression/mpx/mpxdecoder.h"

#include <cstring>

namespace {

// Bit rates in kbit/s by [layer code][id][index]; index 0 (free) and 15 (not allowed) hold 0.
const int kBitRate[4][2][16] = {
    {{0}, {0}},
    {// Layer III
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
     {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0}},
    {// Layer II
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
     {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0}},
    {// Layer I
     {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},
     {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0}},
};

// Sample rate divided by 50, by [id][index]; the MPEG-2 row serves MPEG-2.5 too.
const int kRate50[2][4] = {{441, 480, 320, -999}, {882, 960, 640, -999}};

const int kUsableLimit = 10000;

}  // namespace

int MpegBitRate(int layer, int id, int index) { return kBitRate[layer & 3][id & 1][index & 15]; }
int MpegRate50(int id, int index) { return kRate50[id & 1][index & 3]; }

int MpegSampleRate(const MpegFrameHeader& h) {
  static const int rates[2][3] = {{22050, 24000, 16000}, {44100, 48000, 32000}};
  if (h.sampleRateIndex < 0 || h.sampleRateIndex > 2) return 0;
  int r = rates[h.id ? 1 : 0][h.sampleRateIndex];
  return h.syncKind == 2 ? r / 2 : r;
}

int MpegFreeFormatLength(const uint8_t* bytes, int count) {
  if (count > kUsableLimit) count = kUsableLimit;
  const int slot = ((bytes[1] >> 1) & 3) == 3 ? 4 : 1;
  const int pad = (bytes[2] >> 1) & 1;
  const int n = count - 3;
  int from = 24;
  for (;;) {
    int k = 0;
    for (int i = from; i < n; ++i) {
      if (bytes[i] == bytes[0] && bytes[i + 1] == bytes[1]) {
        k = i;
        break;
      }
    }
    const int next = k + 1;
    const int len = k - pad * slot;
    if (len <= 0) return 0;
    int matches = 0;
    bool ok = true;
    for (int j = pad * slot + len; j <= n; ) {
      // j <= n = count - 3 leaves bytes j .. j + 2 inside the count
      if (bytes[j] != bytes[0] || bytes[j + 1] != bytes[1]) {
        ok = false;
        break;
      }
      ++matches;
      j += ((bytes[j + 2] >> 1) & 1) * slot + len;
    }
    if (ok && matches > 0) return len;
    if (next >= 2000) return 0;
    from = next;
  }
}

int MpegParseHeader(const uint8_t* bytes, int count, MpegFrameHeader* h) {
  h->syncKind = 0;
  if (count < 4) return 0;
  if (count > kUsableLimit) count = kUsableLimit;
  if (bytes[0] != 0xFF) return 0;
  const int hi = bytes[1] >> 4;
  if (hi == 0xF) {
    h->syncKind = 1;
  } else if (hi == 0xE) {
    h->syncKind = 2;
  } else {
    return 0;
  }
  h->id = (bytes[1] >> 3) & 1;
  h->layer = (bytes[1] >> 1) & 3;
  h->protection = bytes[1] & 1;
  h->bitrateIndex = bytes[2] >> 4;
  h->sampleRateIndex = (bytes[2] >> 2) & 3;
  h->padding = (bytes[2] >> 1) & 1;
  h->privateBit = bytes[2] & 1;
  h->mode = bytes[3] >> 6;
  h->modeExtension = (bytes[3] >> 4) & 3;
  h->copyright = (bytes[3] >> 3) & 1;
  h->original = (bytes[3] >> 2) & 1;
  h->emphasis = bytes[3] & 3;
  if (h->layer == 0) return 0;
  // The reserved sample rate has no frame length; refuse it here rather than hand on a
  // negative length.
  if (h->sampleRateIndex == 3) return 0;
  // An MPEG-2.5 sync with the MPEG-1 id bit set is not a valid header.
  if (h->syncKind == 2 && h->id == 1) return 0;
  if (h->bitrateIndex == 0) return MpegFreeFormatLength(bytes, count);
  const int r = kBitRate[h->layer][h->id][h->bitrateIndex];
  const int s = kRate50[h->id][h->sampleRateIndex];
  switch (h->layer) {
    case 3: return 4 * (240 * r / s);
    case 2: return 2880 * r / s;
    default: return (h->id == 1 || h->syncKind == 2) ? 2880 * r / s : 1440 * r / s;
  }
}

int MpegParseHeaderAndRate(const uint8_t* bytes, int count, MpegFrameHeader* h, int* bitRate) {
  *bitRate = 0;
  const int len = MpegParseHeader(bytes, count, h);
  if (len <= 0) return len;
  if (h->bitrateIndex > 0) {
    *bitRate = 1000 * kBitRate[h->layer][h->id][h->bitrateIndex];
  } else {
    const int64_t s = kRate50[h->id][h->sampleRateIndex];
    int64_t v;
    if (h->layer == 3) {
      v = s * len * 1000 / 960;
    } else if (h->layer == 2 || h->id == 1) {
      v = s * len * 1000 / 2880;
    } else if (h->syncKind == 1) {
      v = s * len * 1000 / 1440;
    } else {
      v = s * len * 500 / 1440;
    }
    *bitRate = static_cast<int>(v);
  }
  return len;
}

int MpegFindHeader(const uint8_t* bytes, int count, MpegFrameHeader* h, int* bitRate, int* syncOffset) {
  // A sync needs its four header bytes inside the count. A pair that looks like a sync but
  // whose header is refused is passed over, so the search goes on to the next one.
  int last = 0;
  bool found = false;
  for (int i = 0; i + 4 <= count; ++i) {
    if (bytes[i] != 0xFF || (bytes[i + 1] & 0xE0) != 0xE0) continue;
    found = true;
    *syncOffset = i;
    MpegFrameHeader t;
    int rate = 0;
    last = MpegParseHeaderAndRate(bytes + i, count - i, &t, &rate);
    *h = t;
    *bitRate = rate;
    if (last > 0) return last;
  }
  return found ? last : 0;
}

bool MpegIsInfoFrame(const uint8_t* frame, int length, const MpegFrameHeader& h) {
  if (frame == nullptr || h.layer != 1) return false;
  const bool mono = h.mode == 3;
  const int side = h.id == 1 ? (mono ? 17 : 32) : (mono ? 9 : 17);
  const int at = 4 + (h.protection == 0 ? 2 : 0) + side;
  auto tagAt = [&](int where, const char* tag) {
    return where >= 0 && where + 4 <= length && std::memcmp(frame + where, tag, 4) == 0;
  };
  return tagAt(at, "Xing") || tagAt(at, "Info") || tagAt(4 + 32, "VBRI");
}
