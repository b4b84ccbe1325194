// The MPEG audio decoder, through both of its doors:
// - the frame interface: the first header found configures a context, then every frame found
//   after it is decoded from the input's own bytes, so a frame cut short by the input's end,
//   or shorter than the length measured from the first header, is handed in as it is;
// - the stream codec over a memory stream, drained in requests of a size the input picks.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine3d/compression/mpx/mpxcompressor.h"
#include "engine3d/compression/mpx/mpxdecoder.h"
#include "engine3d/stream/stream.h"
#include "fuzz/fuzz_support.h"

namespace {

void FrameInterface(const uint8_t* data, size_t size) {
  MpegFrameHeader h{};
  int bitRate = 0, offset = 0;
  const int len = MpegFindHeader(data, int(size), &h, &bitRate, &offset);
  if (len <= 0) return;
  auto c = std::make_unique<MpegAudioContext>();
  MpegContextInit(c.get());
  // rate reduction and output form (channel form, 8 or 16 bits) from the input's last byte, so
  // that every output routine runs
  const uint8_t options = data[size - 1];
  const int reduction = (options & 3) % 3;
  const int convert = ((options >> 2) & 3) | ((options & 0x10) ? 8 : 0);
  if (MpegDecodeInit(c.get(), &h, len, reduction, 0, convert, 24000) != 1) return;
  std::vector<uint8_t> pcm(kMpegMaxFrameOutput);
  size_t at = size_t(offset);
  for (int frames = 0; frames < 200 && at < size; ++frames) {
    const MpegDecodeResult r = MpegDecodeFrame(c.get(), data + at, size - at, pcm.data());
    if (r.inBytes == 0) {
      // refused: look for the next header, as a stream reader would
      int next = 0, rate = 0;
      MpegFrameHeader n{};
      if (size - at < 2 || MpegFindHeader(data + at + 1, int(size - at - 1), &n, &rate, &next) <= 0) break;
      at += size_t(next) + 1;
      continue;
    }
    at += r.inBytes;
  }
}

void StreamCodec(const uint8_t* data, size_t size) {
  TMemoryStream in;
  in.Open("", smRead);
  if (size > 0) in.Write(data, int(size));
  in.Seek(0, 0);
  TMpxCompressor codec;
  if (codec.AssignInputStream(&in) != 0) return;
  const int chunk = 500 + (size > 1 ? data[size - 2] : 0) * 40;
  std::vector<uint8_t> out(static_cast<size_t>(chunk));
  for (int calls = 0; calls < 400; ++calls)
    if (codec.Decompress(chunk, out.data()) <= 0) break;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietEngineLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  FrameInterface(data, size);
  StreamCodec(data, size);
  return 0;
}
