// Readers of the engine's texture images: uncompressed and run-length encoded TGA, Windows
// bitmaps (1, 4 and 8 bits with a colour table, uncompressed or run-length encoded; 16, 24 and
// 32 bits, with or without colour bit fields; rows bottom-up or top-down) and JPEG. Every reader
// checks the sizes against the file and reports a damaged file with a line naming it and the
// fault, never reading past what the file holds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/windef.h"

struct TImageData {
  int32_t width = 0, height = 0;
  int32_t bits = 0;       // bits per pixel of the stored image
  int32_t alphaMode = 0;  // 1: the pixels carry alpha
  std::vector<uint32_t> pixels;  // 0xRRGGBBAA, rows from the top
  // Bitmaps of 8 bits and less also keep their colour table (256 entries, 0xRRGGBBAA, unused
  // ones 0) and colour indices.
  std::vector<uint32_t> palette;
  std::vector<uint8_t> indices;
};

// Largest side of an image the readers accept: twice the largest texture the render device
// takes, and more than any screen picture of the game needs.
inline constexpr int32_t kMaxImageSide = 4096;

// Each returns 0 on success; E_FAIL for a file it cannot use (error says why). The path is a
// Windows path.
HRESULT ReadTgaImage(const char* path, TImageData& image, std::string& error);
HRESULT ReadBmpImage(const char* path, TImageData& image, std::string& error);
// The bitmap reader over the bytes of a whole file.
HRESULT DecodeBmpImage(const uint8_t* data, size_t size, TImageData& image, std::string& error);
HRESULT ReadJpegImage(const char* path, TImageData& image, std::string& error);
