#include "platform/common/bmp_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>

namespace platform {
namespace {

void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

}  // namespace

bool WriteBmpFileAt(int folder, const std::string& name, const std::vector<uint32_t>& pixels, int width, int height) {
  if (folder < 0 || name.empty() || name.find('/') != std::string::npos) return false;
  if (width <= 0 || height <= 0) return false;
  // The file's size is a 32-bit field.
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  if (pixels.size() < count || count > (UINT32_MAX - 54) / 4) return false;
  const uint32_t imageBytes = static_cast<uint32_t>(count * 4);
  std::vector<uint8_t> out;
  out.reserve(54 + imageBytes);
  out.push_back('B');
  out.push_back('M');
  Put32(out, 54 + imageBytes);  // file size
  Put32(out, 0);                // reserved
  Put32(out, 54);               // offset of the pixels
  Put32(out, 40);               // info header size
  Put32(out, static_cast<uint32_t>(width));
  Put32(out, static_cast<uint32_t>(-height));  // negative: rows top-down
  Put16(out, 1);                // planes
  Put16(out, 32);               // bits per pixel
  Put32(out, 0);                // no compression
  Put32(out, imageBytes);
  Put32(out, 2835);             // 72 dots per inch
  Put32(out, 2835);
  Put32(out, 0);
  Put32(out, 0);
  // B, G, R, A of each pixel, stored in place: a picture is written within a frame of the game.
  out.resize(54 + size_t(imageBytes));
  uint8_t* to = out.data() + 54;
  for (size_t i = 0; i < count; ++i, to += 4) {
    const uint32_t v = pixels[i];
    to[0] = static_cast<uint8_t>(v), to[1] = static_cast<uint8_t>(v >> 8);
    to[2] = static_cast<uint8_t>(v >> 16), to[3] = static_cast<uint8_t>(v >> 24);
  }
  const std::string temporary = name + ".part";
  const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  int fd = openat(folder, temporary.c_str(), flags, 0644);
  if (fd < 0 && errno == EEXIST) {  // one a stopped writer left, or something else of that name
    unlinkat(folder, temporary.c_str(), 0);
    fd = openat(folder, temporary.c_str(), flags, 0644);
  }
  if (fd < 0) return false;
  size_t done = 0;
  while (done < out.size()) {
    const ssize_t n = write(fd, out.data() + done, out.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  const bool closed = close(fd) == 0;
  if (!closed || done != out.size() || renameat(folder, temporary.c_str(), folder, name.c_str()) != 0) {
    unlinkat(folder, temporary.c_str(), 0);
    return false;
  }
  return true;
}

bool WriteBmpFile(const std::string& path, const std::vector<uint32_t>& pixels, int width, int height) {
  const size_t slash = path.rfind('/');
  const std::string folderPath = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const int folder = open(folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return false;
  const bool written =
      WriteBmpFileAt(folder, slash == std::string::npos ? path : path.substr(slash + 1), pixels, width, height);
  close(folder);
  return written;
}

}  // namespace platform
