// Decoder interface: context set-up, stream configuration of Layers I and II, layer dispatch.
#include "engine3d/compression/mpx/mpxdecoder.h"

#include <cstring>

void MpegContextInit(MpegAudioContext* c) {
  std::memset(c, 0, sizeof *c);
  c->decode = &MpegLayer2Frame;
  c->sbt = MpegSbtSelect(0, 0, 0);
  c->tablesFirstUse = 1;
  c->layer1FirstUse = 1;
  c->cosFirstUse = 1;
  MpegLayer3State& s = c->l3;
  s.decodeLimit = 576;
  s.longLimit = 567;
  s.shortLimit = 576;
  s.subbandCount = 32;
  s.subbandLimit = 32;
  s.outRoutine = &MpegLayer3OutStereo;
  s.frameRoutine = &MpegLayer3FrameMpeg1;
  s.sbt = MpegSbtL3Select(0, 0, 1);
}

namespace {

int Layer12Init(MpegAudioContext* c, const MpegFrameHeader* h, int frameLength, int reduction, int convert,
                int freqLimit) {
  const bool layer1 = h->layer == 3;
  const bool byteOutput = (convert & 8) != 0;
  const int form = convert & 3;
  if (reduction < 0) reduction = 0;
  if (reduction > 2) reduction = 2;
  if (freqLimit < 1000) freqLimit = 1000;
  MpegLayer12State& s = c->l12;
  // l12 shares its storage with l3, so this also wipes any Layer III state, even when the header
  // is refused below.
  std::memset(&s, 0, sizeof s);
  c->frameLength = frameLength;
  int maxSub = 32;
  if (!layer1) {
    if (h->layer == 0 || h->sampleRateIndex == 3) return 0;
    maxSub = MpegLayer2ChooseTable(c, h);
    if (maxSub == 0) return 0;
  }
  static const int rates[2][4] = {{22050, 24000, 16000, 1}, {44100, 48000, 32000, 1}};
  const int r = rates[h->id ? 1 : 0][h->sampleRateIndex & 3];
  // A subband is r / 64 Hz wide, so this rounds freqLimit to whole subbands: 16000 Hz at 44100
  // gives 1046050 / 44100 = 23.
  int limit = (r / 2 + 64 * freqLimit) / r;
  int cap = 32 >> reduction;
  // Full and half rate give up their top subband (32 to 31, 16 to 15); quarter rate keeps all 8.
  if (cap > 8) cap -= 1;
  if (limit > cap) limit = cap;
  if (limit > maxSub) limit = maxSub;
  const int samples = (layer1 ? 384 : 1152) >> reduction;
  const bool two = h->mode != 3;
  s.twoChannels = two ? 1 : 0;
  s.maxSlots = two ? 2 * maxSub : maxSub;
  s.slotLimit = two ? 2 * limit : limit;
  s.samplesPerFrame = samples;
  // Form 0 serves single-channel streams, which ignore the low two convert bits; two-channel
  // streams shift those bits to forms 1-4, and only form 1 outputs two channels.
  const int k = two ? form + 1 : 0;
  c->sbt = MpegSbtSelect(byteOutput, reduction, k);
  static const int channels[5] = {1, 2, 1, 1, 1};
  const int outCh = channels[k];
  c->outValuesPerFrame = samples * outCh;
  c->outBytesPerFrame = c->outValuesPerFrame * (byteOutput ? 1 : 2);
  c->info = {outCh, c->outValuesPerFrame, r >> reduction, byteOutput ? 8 : 16, frameLength, 0};
  MpegSynthesisReset(c);
  return 1;
}

}  // namespace

int MpegDecodeInit(MpegAudioContext* c, const MpegFrameHeader* h, int frameLength, int reduction, int transform,
                   int convert, int freqLimit) {
  // The shared tables are built on first use by whichever decoder gets there first.
  c->tablesFirstUse = 0;
  c->layer = h->layer;
  switch (h->layer) {
    case 3:
      c->decode = &MpegLayer1Frame;
      c->layer1FirstUse = 0;
      return Layer12Init(c, h, frameLength, reduction, convert, freqLimit);
    case 1:
      c->decode = &MpegLayer3Decode;
      return MpegLayer3Init(c, h, frameLength, reduction, transform, convert, freqLimit);
    // Reserved layer code 0 lands here too, and Layer12Init refuses it with 0.
    default:
      c->decode = &MpegLayer2Frame;
      return Layer12Init(c, h, frameLength, reduction, convert, freqLimit);
  }
}

void MpegGetInfo(const MpegAudioContext* c, MpegStreamInfo* info) { *info = c->info; }

MpegDecodeResult MpegDecodeFrame(MpegAudioContext* c, const uint8_t* frame, size_t length, void* pcm) {
  if (frame == nullptr || length < 4) return {0, 0};  // not even a header
  return c->decode(c, frame, length, pcm);
}
