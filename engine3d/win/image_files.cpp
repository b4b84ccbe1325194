// Texture image readers.
#include "engine3d/win/image_files.h"

#include <algorithm>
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

namespace {

// One colour channel of a bit-field pixel: where its bits sit and how many there are.
struct Channel {
  uint32_t mask = 0;
  int shift = 0, bits = 0;
  explicit Channel(uint32_t m = 0) : mask(m) {
    if (!m) return;
    while (!((m >> shift) & 1u)) ++shift;
    for (uint32_t v = m >> shift; v & 1u; v >>= 1) ++bits;
  }
  // The channel scaled to 0..255; a channel without bits reads 0.
  uint32_t Of(uint32_t pixel) const {
    if (!bits) return 0;
    const uint32_t v = (pixel & mask) >> shift;
    const uint64_t top = (bits >= 32 ? 0xFFFFFFFFull : (1ull << bits) - 1);
    return static_cast<uint32_t>(((v & top) * 255u + top / 2) / top);
  }
};

// Decodes run-length packets (8 or 4 bits per index) into indices, rows from the bottom.
// Pixels placed outside the picture are dropped; unreached pixels keep index 0.
bool DecodeRle(const uint8_t* data, size_t size, int bits, int64_t w, int64_t h, std::vector<uint8_t>& indices,
               std::string& error) {
  int64_t x = 0, y = 0;  // y counts rows from the bottom
  size_t pos = 0;
  auto put = [&](uint8_t v) {
    if (x < w && y < h) indices[static_cast<size_t>((h - 1 - y) * w + x)] = v;
    ++x;
  };
  for (;;) {
    if (size - pos < 2) {
      if (pos == size) return true;  // the data ends without its end mark: the rest stays 0
      error = "truncated run-length data";
      return false;
    }
    const uint8_t count = data[pos], value = data[pos + 1];
    pos += 2;
    if (count > 0) {
      for (int i = 0; i < count; ++i) put(bits == 8 ? value : static_cast<uint8_t>(i & 1 ? value & 15 : value >> 4));
      continue;
    }
    if (value == 0) {  // end of line
      x = 0, ++y;
    } else if (value == 1) {  // end of picture
      return true;
    } else if (value == 2) {  // move right and up
      if (size - pos < 2) {
        error = "truncated run-length data";
        return false;
      }
      x += data[pos], y += data[pos + 1];
      pos += 2;
    } else {  // value literal indices, padded to a 16-bit boundary
      const size_t bytes = bits == 8 ? value : (value + 1u) / 2u;
      const size_t padded = (bytes + 1u) & ~size_t{1};
      if (size - pos < bytes) {
        error = "truncated run-length data";
        return false;
      }
      for (int i = 0; i < value; ++i) {
        const uint8_t b = data[pos + (bits == 8 ? static_cast<size_t>(i) : static_cast<size_t>(i) / 2)];
        put(bits == 8 ? b : static_cast<uint8_t>(i & 1 ? b & 15 : b >> 4));
      }
      pos += std::min(padded, size - pos);
    }
    if (y >= h) return true;  // past the top row: nothing more can be drawn
  }
}

}  // namespace

HRESULT DecodeBmpImage(const uint8_t* p, size_t size, TImageData& image, std::string& error) {
  constexpr uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6;
  if (size < 26 || p[0] != 'B' || p[1] != 'M') return Fail(error, "not a bitmap file");
  const uint32_t offBits = LE32(p + 10), infoSize = LE32(p + 14);
  const bool core = infoSize == 12;  // the old header: 16-bit sides, three-byte colour entries
  if ((!core && infoSize < 40) || infoSize > size - 14) return Fail(error, "truncated header");
  int64_t w, ht;
  int bits;
  uint32_t compression = kRgb, colours = 0;
  if (core) {
    w = LE16(p + 18), ht = static_cast<int16_t>(LE16(p + 20)), bits = static_cast<int>(LE16(p + 24));
  } else {
    w = static_cast<int32_t>(LE32(p + 18)), ht = static_cast<int32_t>(LE32(p + 22));
    bits = static_cast<int>(LE16(p + 28));
    compression = LE32(p + 30), colours = LE32(p + 46);
  }
  const bool topDown = ht < 0;
  if (topDown) ht = -ht;
  if (!SizeOk(w, ht)) return Fail(error, "bad image size");
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
    return Fail(error, "unsupported pixel depth");
  if (compression != kRgb && compression != kRle8 && compression != kRle4 && compression != kBitFields &&
      compression != kAlphaBitFields)
    return Fail(error, "unsupported compression");
  const bool rle = compression == kRle8 || compression == kRle4;
  const bool fields = compression == kBitFields || compression == kAlphaBitFields;
  if ((compression == kRle8 && bits != 8) || (compression == kRle4 && bits != 4) ||
      (fields && bits != 16 && bits != 32))
    return Fail(error, "compression does not fit the pixel depth");
  if (rle && topDown) return Fail(error, "top-down bitmaps cannot be compressed");

  // Colour masks: in the header from its 52-byte form on, else right after a 40-byte header.
  size_t table = 14 + infoSize;
  uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};  // 16 bits without fields: five bits each
  if (bits == 32) masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
  if (fields) {
    size_t at = 14 + 40;
    if (infoSize == 40) {
      const size_t n = compression == kAlphaBitFields ? 16 : 12;
      if (size - table < n) return Fail(error, "truncated header");
      table += n;
    }
    if (size < at + 12) return Fail(error, "truncated header");
    for (int i = 0; i < 3; ++i) masks[i] = LE32(p + at + 4 * i);
  }
  const Channel red(masks[0]), green(masks[1]), blue(masks[2]);

  // The colour table of pictures of 8 bits and less (larger ones may carry one; it is skipped).
  const size_t entry = core ? 3 : 4;
  const uint32_t most = bits <= 8 ? 1u << bits : 0;
  if (bits <= 8 && (colours == 0 || colours > most)) colours = most;
  if (colours > (size - table) / entry) return Fail(error, "truncated colour table");
  uint32_t palette[256] = {};
  for (uint32_t i = 0; i < colours && i < 256; ++i) {
    const uint8_t* c = p + table + entry * i;
    palette[i] = RGBA(c[2], c[1], c[0], 255);
  }
  // The pixels start at the header's offset when that lies between the table and the end of
  // the file, else right after the table.
  const size_t tableEnd = table + entry * static_cast<size_t>(colours);
  const size_t start = offBits >= tableEnd && offBits <= size ? offBits : tableEnd;
  const size_t held = size - start;

  const size_t width = static_cast<size_t>(w), rows = static_cast<size_t>(ht);
  const size_t rowBytes = ((width * static_cast<size_t>(bits) + 31) / 32) * 4;
  if (rle ? held < 2 : held / rowBytes < rows) return Fail(error, rle ? "truncated run-length data" : "truncated pixel data");

  std::vector<uint8_t> indices;
  if (bits <= 8) {
    indices.assign(width * rows, 0);
    if (rle) {
      if (!DecodeRle(p + start, held, bits, w, ht, indices, error)) return E_FAIL;
    } else {
      for (size_t y = 0; y < rows; ++y) {
        const uint8_t* row = p + start + (topDown ? y : rows - 1 - y) * rowBytes;
        uint8_t* out = &indices[y * width];
        for (size_t x = 0; x < width; ++x) {
          const size_t bit = x * static_cast<size_t>(bits);
          out[x] = static_cast<uint8_t>((row[bit / 8] >> (8 - bits - bit % 8)) & (most - 1));
        }
      }
    }
  }
  image.width = static_cast<int32_t>(w), image.height = static_cast<int32_t>(ht), image.bits = bits;
  image.alphaMode = 0;
  image.pixels.assign(width * rows, 0);
  if (bits <= 8) {
    for (size_t i = 0; i < indices.size(); ++i) image.pixels[i] = palette[indices[i]];
    image.palette.assign(palette, palette + 256);
    image.indices = std::move(indices);
    return 0;
  }
  for (size_t y = 0; y < rows; ++y) {
    const uint8_t* row = p + start + (topDown ? y : rows - 1 - y) * rowBytes;
    uint32_t* out = &image.pixels[y * width];
    for (size_t x = 0; x < width; ++x) {
      if (bits == 24) {
        const uint8_t* c = row + x * 3;
        out[x] = RGBA(c[2], c[1], c[0], 255);
      } else {
        const uint32_t v = bits == 16 ? LE16(row + x * 2) : LE32(row + x * 4);
        out[x] = RGBA(red.Of(v), green.Of(v), blue.Of(v), 255);
      }
    }
  }
  return 0;
}

HRESULT ReadBmpImage(const char* path, TImageData& image, std::string& error) {
  std::vector<uint8_t> file;
  if (!ReadAll(path, file)) return Fail(error, "cannot be opened");
  return DecodeBmpImage(file.data(), file.size(), image, error);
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
