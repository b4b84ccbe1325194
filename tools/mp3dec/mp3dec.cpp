// mp3dec: decodes an MPEG audio file through TMpxCompressor into raw 16-bit little-endian PCM
// (channels interleaved) and prints the sample rate and channel count.
#include <cstdio>

#include "engine3d/compression/mpx/mpxcompressor.h"
#include "engine3d/stream/stream.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: mp3dec <input.mp3> <output.pcm>\n");
    return 2;
  }
  TFileStream in;
  if (in.Open(argv[1], smRead) != 0) {
    std::fprintf(stderr, "mp3dec: cannot open %s\n", argv[1]);
    return 1;
  }
  TFileStream out;
  if (out.Open(argv[2], smWrite) != 0) {
    std::fprintf(stderr, "mp3dec: cannot create %s\n", argv[2]);
    return 1;
  }
  TMpxCompressor codec;
  if (codec.AssignInputStream(&in) != 0) {
    std::fprintf(stderr, "mp3dec: %s: no MPEG audio stream found\n", argv[1]);
    return 1;
  }
  std::printf("%d Hz, %d channels\n", codec.sampleRate, codec.channels);
  static char buffer[65536];
  for (;;) {
    const int n = codec.Decompress(static_cast<int>(sizeof buffer), buffer);
    if (n <= 0) break;
    if (out.Write(buffer, n) != n) {
      std::fprintf(stderr, "mp3dec: write to %s failed\n", argv[2]);
      return 1;
    }
  }
  return 0;
}
