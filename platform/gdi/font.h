// Fonts of the GDI layer: a face found through fontconfig, sized by the GDI height rule, with its
// glyphs rendered once per byte value (Windows-1250) by FreeType.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"

namespace gdi {

struct Glyph {
  int advance = 0;  // whole pixels
  int left = 0;     // bitmap offset from the pen position
  int top = 0;      // rows from the bitmap's top down to the baseline
  int width = 0, height = 0;
  std::vector<uint8_t> coverage;  // width x height, 0..255
};

class Font {
 public:
  // Null when no face can be found or loaded.
  static std::shared_ptr<Font> Create(const LOGFONTA& description);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const LOGFONTA& description() const { return description_; }
  int ascent() const { return ascent_; }
  int descent() const { return descent_; }
  int cell_height() const { return ascent_ + descent_; }
  int underline_offset() const { return underline_offset_; }  // below the baseline
  int line_thickness() const { return line_thickness_; }
  int strike_offset() const { return strike_offset_; }  // above the baseline
  const std::string& file() const { return file_; }

  // The glyph of one text byte (rendered on first use; call under the GDI lock).
  const Glyph& glyph(uint8_t byte);
  int advance(uint8_t byte) { return glyph(byte).advance; }

 private:
  Font() = default;
  LOGFONTA description_{};
  std::string file_;
  void* face_ = nullptr;  // FT_Face
  bool mono_ = false, embolden_ = false, slant_ = false;
  int ascent_ = 0, descent_ = 0, underline_offset_ = 1, line_thickness_ = 1, strike_offset_ = 0;
  bool ready_[256] = {};
  Glyph glyphs_[256];
};

// The Unicode code point of a Windows-1250 byte (0 for the five unassigned bytes).
uint32_t cp1250_to_unicode(uint8_t byte);

// Adds the faces of a font file, given by its bytes (read through the path layer) and named by
// its host path, to the faces the font lookups find; the number of faces in it (0 when none
// can be used). The faces are read from these bytes from then on.
int add_font_file(const std::string& host_path, std::string bytes);

// The host path of the font file fontconfig picks for a face name (regular, upright); empty
// when there is none.
std::string face_file(const std::string& name);

}  // namespace gdi
