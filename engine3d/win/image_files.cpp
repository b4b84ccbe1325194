// Texture image readers.
#include "engine3d/win/image_files.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

#include <jpeglib.h>
#include <jerror.h>

#include "platform/kernel/file.h"

namespace {

struct FileCloser {
  void operator()(FILE* f) const {
    if (f) std::fclose(f);
  }
};
using File = std::unique_ptr<FILE, FileCloser>;

bool ReadAll(const char* path, std::vector<uint8_t>& bytes) {
  File f(fopen_win(path, "rb"));
  if (!f) return false;
  if (std::fseek(f.get(), 0, SEEK_END) == 0) {
    const long size = std::ftell(f.get());
    if (size > 0) bytes.reserve(static_cast<size_t>(size));
    std::rewind(f.get());
  }
  uint8_t buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f.get())) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
  return true;
}

uint32_t LE16(const uint8_t* p) { return static_cast<uint32_t>(p[0] | (p[1] << 8)); }
uint32_t LE32(const uint8_t* p) { return LE16(p) | (LE16(p + 2) << 16); }

uint32_t RGBA(uint32_t r, uint32_t g, uint32_t b, uint32_t a) { return (r << 24) | (g << 16) | (b << 8) | a; }

bool SizeOk(int64_t w, int64_t h) { return w > 0 && h > 0 && w <= kMaxImageSide && h <= kMaxImageSide; }

HRESULT Fail(std::string& error, const char* what) {
  error = what;
  return E_FAIL;
}

}  // namespace

HRESULT ReadTgaImage(const char* path, TImageData& image, std::string& error) {
  std::vector<uint8_t> file;
  if (!ReadAll(path, file)) return Fail(error, "cannot be opened");
  if (file.size() < 18) return Fail(error, "truncated header");
  const uint8_t* h = file.data();
  const int type = h[2];
  if (h[1] != 0 || (type != 2 && type != 10)) return Fail(error, "not an uncompressed or run-length true-colour image");
  const int w = static_cast<int>(LE16(h + 12)), ht = static_cast<int>(LE16(h + 14));
  const int bits = h[16];
  if (!SizeOk(w, ht)) return Fail(error, "bad image size");
  if (bits != 24 && bits != 32) return Fail(error, "unsupported pixel depth");
  const size_t bytes = bits == 32 ? 4 : 3;
  const size_t count = static_cast<size_t>(w) * static_cast<size_t>(ht);
  size_t pos = 18 + h[0];
  // The picture is allocated only once the file is known to hold its pixels: all of them, or
  // for run-length data at least one packet (a head and a pixel) per 128 pixels.
  const size_t held = pos < file.size() ? file.size() - pos : 0;
  if (type == 2 && held / bytes < count) return Fail(error, "truncated pixel data");
  if (type == 10 && held / (1 + bytes) < (count + 127) / 128) return Fail(error, "truncated run-length data");
  // Pixels go straight to their row from the top.
  const bool topDown = (h[17] & 0x20) != 0;
  std::vector<uint32_t> stored(count);
  const size_t width = static_cast<size_t>(w);
  size_t x = 0, row = 0;
  uint32_t* line = &stored[(topDown ? 0 : static_cast<size_t>(ht) - 1) * width];
  // The slot of the next pixel in file order; callers never ask for more than count.
  auto place = [&]() -> uint32_t& {
    uint32_t& slot = line[x];
    if (++x == width) {
      x = 0;
      if (++row < static_cast<size_t>(ht)) line = &stored[(topDown ? row : static_cast<size_t>(ht) - 1 - row) * width];
    }
    return slot;
  };
  auto pixel = [&](size_t at) {
    const uint8_t* p = file.data() + at;
    return RGBA(p[2], p[1], p[0], bytes == 4 ? p[3] : 255);
  };
  if (type == 2) {
    if (pos > file.size() || (file.size() - pos) / bytes < count) return Fail(error, "truncated pixel data");
    for (size_t i = 0; i < count; ++i, pos += bytes) place() = pixel(pos);
  } else {
    size_t i = 0;
    while (i < count) {
      if (pos >= file.size()) return Fail(error, "truncated run-length data");
      const uint8_t head = file[pos++];
      const size_t n = (head & 0x7Fu) + 1u;
      if (n > count - i) return Fail(error, "run-length packet runs past the image");
      if (head & 0x80) {
        if (file.size() - pos < bytes) return Fail(error, "truncated run-length data");
        const uint32_t v = pixel(pos);
        pos += bytes;
        for (size_t k = 0; k < n; ++k) place() = v;
        i += n;
      } else {
        if ((file.size() - pos) / bytes < n) return Fail(error, "truncated run-length data");
        for (size_t k = 0; k < n; ++k, pos += bytes) place() = pixel(pos);
        i += n;
      }
    }
  }
  image.width = w, image.height = ht, image.bits = bits;
  image.alphaMode = bits == 32 ? 1 : 0;
  image.pixels = std::move(stored);
  return 0;
}

HRESULT ReadBmpImage(const char* path, TImageData& image, std::string& error) {
  std::vector<uint8_t> file;
  if (!ReadAll(path, file)) return Fail(error, "cannot be opened");
  if (file.size() < 54 || file[0] != 'B' || file[1] != 'M') return Fail(error, "not a bitmap file");
  const uint8_t* p = file.data();
  const uint32_t offBits = LE32(p + 10), infoSize = LE32(p + 14);
  const int64_t w = static_cast<int32_t>(LE32(p + 18));
  int64_t ht = static_cast<int32_t>(LE32(p + 22));
  const int bits = static_cast<int>(LE16(p + 28));
  const uint32_t compression = LE32(p + 30);
  uint32_t colours = LE32(p + 46);
  const bool topDown = ht < 0;
  if (topDown) ht = -ht;
  if (infoSize < 40 || 14ull + infoSize > file.size()) return Fail(error, "truncated header");
  if (!SizeOk(w, ht)) return Fail(error, "bad image size");
  if (compression != 0) return Fail(error, "compressed bitmaps are not supported");
  if (bits != 8 && bits != 24 && bits != 32) return Fail(error, "unsupported pixel depth");
  uint32_t palette[256] = {};
  if (bits == 8) {
    if (colours == 0 || colours > 256) colours = 256;
    const size_t table = 14ull + infoSize;
    for (uint32_t i = 0; i < colours && table + 4 * i + 4 <= file.size(); ++i) {
      const uint8_t* c = p + table + 4 * i;
      palette[i] = RGBA(c[2], c[1], c[0], 255);
    }
  }
  const size_t rowBytes = ((static_cast<size_t>(w) * bits + 31) / 32) * 4;
  if (offBits > file.size() || (file.size() - offBits) / rowBytes < static_cast<size_t>(ht))
    return Fail(error, "truncated pixel data");
  image.width = static_cast<int32_t>(w), image.height = static_cast<int32_t>(ht), image.bits = bits;
  image.alphaMode = 0;
  image.pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(ht), 0);
  if (bits == 8) {
    image.palette.assign(palette, palette + 256);
    image.indices.assign(image.pixels.size(), 0);
  }
  for (int64_t y = 0; y < ht; ++y) {
    const uint8_t* row = p + offBits + static_cast<size_t>(topDown ? y : ht - 1 - y) * rowBytes;
    uint32_t* out = &image.pixels[static_cast<size_t>(y) * static_cast<size_t>(w)];
    for (int64_t x = 0; x < w; ++x) {
      if (bits == 8) {
        out[x] = palette[row[x]];
        image.indices[static_cast<size_t>(y * w + x)] = row[x];
      } else {
        const uint8_t* c = row + x * (bits / 8);
        out[x] = RGBA(c[2], c[1], c[0], 255);
      }
    }
  }
  return 0;
}

namespace {

struct JpegError {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// A damaged file ends the decoding here instead of ending the program.
[[noreturn]] void JpegErrorExit(j_common_ptr info) {
  auto* e = reinterpret_cast<JpegError*>(info->err);
  e->manager.format_message(info, e->message);
  std::longjmp(e->jump, 1);
}

// Warnings are dropped, but for the end of the file inside the picture: the library would go on
// with made-up data, and the file is damaged.
void JpegMessage(j_common_ptr info, int level) {
  if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) JpegErrorExit(info);
}

// Every 8 x 8 block of the first component takes at least one bit of the file (its first
// coefficient's code), so a picture needs at least this many bytes of coded data.
int64_t JpegLeastBytes(int64_t width, int64_t height) { return ((width + 7) / 8) * ((height + 7) / 8) / 8; }

int64_t FileBytes(FILE* f) {
  const long here = std::ftell(f);
  if (here < 0 || std::fseek(f, 0, SEEK_END) != 0) return -1;
  const long end = std::ftell(f);
  std::fseek(f, here, SEEK_SET);
  return end;
}

}  // namespace

HRESULT ReadJpegImage(const char* path, TImageData& image, std::string& error) {
  File f(fopen_win(path, "rb"));
  if (!f) return Fail(error, "cannot be opened");
  jpeg_decompress_struct info;
  JpegError err;
  info.err = jpeg_std_error(&err.manager);
  err.manager.error_exit = JpegErrorExit;
  err.manager.emit_message = JpegMessage;
  err.message[0] = 0;
  // Only plain data live across the jump.
  std::vector<uint32_t>* pixels = &image.pixels;
  std::vector<uint8_t> rowStore;
  std::vector<uint8_t>* rows = &rowStore;
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&info);
    error = std::string("damaged JPEG data (") + err.message + ")";
    pixels->clear();
    return E_FAIL;
  }
  const int64_t fileBytes = FileBytes(f.get());
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, f.get());
  jpeg_read_header(&info, TRUE);
  if (!SizeOk(info.image_width, info.image_height)) {
    jpeg_destroy_decompress(&info);
    return Fail(error, "bad image size");
  }
  // A picture the file is too short to hold is refused before anything is allocated for it.
  if (fileBytes < JpegLeastBytes(info.image_width, info.image_height)) {
    jpeg_destroy_decompress(&info);
    return Fail(error, "damaged JPEG data (the file is too short for its picture size)");
  }
  info.out_color_space = JCS_RGB;  // grey images come out as three equal channels
  jpeg_start_decompress(&info);
  const int w = static_cast<int>(info.output_width), ht = static_cast<int>(info.output_height);
  if (!SizeOk(w, ht) || info.output_components != 3) {
    jpeg_destroy_decompress(&info);
    return Fail(error, "bad image size");
  }
  constexpr int kRows = 32;
  const size_t stride = static_cast<size_t>(w) * 3;
  rows->assign(stride * kRows, 0);
  JSAMPROW rowPointers[kRows];
  for (int i = 0; i < kRows; ++i) rowPointers[i] = rows->data() + stride * i;
  pixels->assign(static_cast<size_t>(w) * static_cast<size_t>(ht), 0);
  while (info.output_scanline < info.output_height) {
    const int first = static_cast<int>(info.output_scanline);
    const int got = static_cast<int>(jpeg_read_scanlines(&info, rowPointers, kRows));
    if (got <= 0) break;
    for (int r = 0; r < got && first + r < ht; ++r) {
      const uint8_t* c = rowPointers[r];
      uint32_t* out = &(*pixels)[static_cast<size_t>(first + r) * w];
      for (int x = 0; x < w; ++x, c += 3) out[x] = RGBA(c[0], c[1], c[2], 0);
    }
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  image.width = w, image.height = ht, image.bits = 32, image.alphaMode = 0;
  return 0;
}
