// mp3dec: decodes an MPEG audio file through TMpxCompressor into raw 16-bit little-endian PCM
// (channels interleaved) and prints the sample rate and channel count.
//
// The tool takes host paths as given on the command line, so it reads through a small stream
// of its own over the C runtime's files rather than the engine's game-folder file stream.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "engine3d/compression/mpx/mpxcompressor.h"
#include "engine3d/stream/stream.h"

namespace {

class HostReadStream final : public TStream {
 public:
  ~HostReadStream() { Close(); }
  int Opened() override { return file != nullptr; }
  int Open(const char* path, TStreamMode) override {
    Close();
    file = std::fopen(path, "rb");
    return file ? 0 : -1;
  }
  void Close() override {
    if (file) std::fclose(file);
    file = nullptr;
  }
  int Read(void* buffer, int n) override {
    if (!file) return -1;
    return n > 0 ? static_cast<int>(std::fread(buffer, 1, static_cast<size_t>(n), file)) : 0;
  }
  int Write(const char*) override { return -1; }
  int Write(const void*, int) override { return -1; }
  int Seek(int offset, int whence) override { return file ? std::fseek(file, offset, whence) : -1; }

 private:
  std::FILE* file = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: mp3dec <input.mp3> <output.pcm>\n");
    return 2;
  }
  HostReadStream in;
  if (in.Open(argv[1], smRead) != 0) {
    std::fprintf(stderr, "mp3dec: cannot open %s\n", argv[1]);
    return 1;
  }
  TMpxCompressor codec;
  if (codec.AssignInputStream(&in) != 0) {
    std::fprintf(stderr, "mp3dec: %s: no MPEG audio stream found\n", argv[1]);
    return 1;
  }
  // The output is written over an existing file in place and cut to its length at the end,
  // rather than emptied first: a file emptied and written again is sent to the disc by the file
  // system when it is closed, which would cost a short run most of its time.
  const int fd = ::open(argv[2], O_WRONLY | O_CREAT, 0666);
  std::FILE* out = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
  if (!out) {
    if (fd >= 0) ::close(fd);
    std::fprintf(stderr, "mp3dec: cannot create %s\n", argv[2]);
    return 1;
  }
  std::printf("%d Hz, %d channels\n", codec.sampleRate, codec.channels);
  static char buffer[65536];
  int status = 0;
  off_t written = 0;
  for (;;) {
    const int n = codec.Decompress(static_cast<int>(sizeof buffer), buffer);
    if (n <= 0) break;
    if (std::fwrite(buffer, 1, static_cast<size_t>(n), out) != static_cast<size_t>(n)) {
      std::fprintf(stderr, "mp3dec: write to %s failed\n", argv[2]);
      status = 1;
      break;
    }
    written += n;
  }
  // What an earlier, longer file held past the new output goes (a pipe or device has no length).
  struct stat info {};
  if (status == 0 && (std::fflush(out) != 0 || (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::ftruncate(fd, written) != 0))) {
    std::fprintf(stderr, "mp3dec: write to %s failed\n", argv[2]);
    status = 1;
  }
  if (std::fclose(out) != 0 && status == 0) {
    std::fprintf(stderr, "mp3dec: write to %s failed\n", argv[2]);
    status = 1;
  }
  return status;
}
