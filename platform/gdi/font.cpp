/*
 * Turns a LOGFONTA description into a sized FreeType face and renders its glyphs on demand.
 * Font::Create asks find_face for a file and face index, loads them through open_face, then works
 * out the metrics and which styles must be faked; glyph later renders one byte's bitmap at a time
 * into the font's own cache. add_font_file feeds extra files into the store that find_face and
 * open_face both consult. The FreeType library, the lookup cache and the added fonts are shared by
 * the whole process and have no lock here, so the GDI entry points call in while holding their own
 * mutex.
 */
#include "platform/gdi/font.h"

#include <fontconfig/fontconfig.h>
#include <fontconfig/fcfreetype.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <tuple>

namespace gdi {
namespace {

// Entry i belongs to byte 0x80 + i; a zero marks an unassigned byte, which glyph turns into glyph
// index 0.
const uint16_t kCp1250High[128] = {
    0x20AC, 0x0000, 0x201A, 0x0000, 0x201E, 0x2026, 0x2020, 0x2021,
    0x0000, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0000, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

// Started on first use and kept for the whole run. A failed start is remembered as null, so Create
// and add_font_file test for it before touching a face.
FT_Library library() {
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) l = nullptr;
    return l;
  }();
  return lib;
}

// Result of a lookup. The two flags describe the face that was found, not the one asked for;
// Create compares them with the request to decide whether to embolden or slant the glyphs itself.
struct FaceChoice {
  std::string file;
  int index = 0;
  bool bold = false;    // the face itself is bold
  bool italic = false;  // the face itself slants
};

// Face lookups are cached by (face name, weight class, italic); added font files clear the cache.
std::map<std::tuple<std::string, int, bool>, FaceChoice>& choice_cache() {
  static std::map<std::tuple<std::string, int, bool>, FaceChoice> cache;
  return cache;
}

// Font files the program added: their bytes, read through the path layer, and the fontconfig
// patterns of their faces (named by the file's host path). FreeType reads these faces from the
// bytes, never from the file by name. Kept for the life of the process, as faces made from them
// may be in use.
struct AddedFonts {
  std::map<std::string, std::shared_ptr<const std::string>> bytes;  // by host path
  FcFontSet* faces = nullptr;
};

// Allocated once and never destroyed, so the bytes outlast every face opened on them, even while
// other statics are torn down at exit.
AddedFonts& added_fonts() {
  static AddedFonts* fonts = new AddedFonts;
  return *fonts;
}

// Opens face `index` of a matched file: an added one from its bytes, else the installed file.
FT_Error open_face(FT_Library lib, const std::string& file, int index, FT_Face* face) {
  // The file name fontconfig reports for an added face is the host path it was registered under,
  // which is also the key of this map. FreeType does not copy a memory face's data, so the bytes
  // must stay in place while the face is open.
  const auto& added = added_fonts().bytes;
  if (auto it = added.find(file); it != added.end())
    return FT_New_Memory_Face(lib, reinterpret_cast<const FT_Byte*>(it->second->data()),
                              static_cast<FT_Long>(it->second->size()), index, face);
  return FT_New_Face(lib, file.c_str(), index, face);
}

// Fontconfig picks the nearest face rather than an exact one, so success does not mean that the
// family, weight or slant agree with the request. Only successes are cached; a failed lookup is
// tried again next time.
bool find_face(const std::string& name, int weight, bool italic, FaceChoice* out) {
  std::string key_name = name;
  // Lower-cased so that "Arial" and "ARIAL" share one cache entry. The cast to unsigned char is
  // needed because tolower is undefined for negative values other than EOF.
  for (char& c : key_name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  auto key = std::make_tuple(key_name, weight, italic);
  auto& cache = choice_cache();
  if (auto it = cache.find(key); it != cache.end()) {
    *out = it->second;
    return true;
  }
  if (!FcInit()) return false;
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return false;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.empty() ? "Arial" : name.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // Aliases and defaults have to be filled in before matching, since FcFontSetMatch works on the
  // pattern as it stands.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  // The installed fonts, then the added ones.
  FcFontSet* sets[2];
  int set_count = 0;
  if (FcFontSet* system = FcConfigGetFonts(nullptr, FcSetSystem)) sets[set_count++] = system;
  if (added_fonts().faces) sets[set_count++] = added_fonts().faces;
  FcPattern* match = FcFontSetMatch(nullptr, sets, set_count, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return false;
  FcChar8* file = nullptr;
  int index = 0, matched_weight = FC_WEIGHT_REGULAR, matched_slant = FC_SLANT_ROMAN;
  bool ok = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file;
  if (ok) {
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcPatternGetInteger(match, FC_WEIGHT, 0, &matched_weight);
    FcPatternGetInteger(match, FC_SLANT, 0, &matched_slant);
    // The string belongs to the match pattern, so it is copied before that pattern is destroyed
    // below.
    out->file = reinterpret_cast<const char*>(file);
    out->index = index;
    out->bold = matched_weight >= FC_WEIGHT_DEMIBOLD;
    out->italic = matched_slant != FC_SLANT_ROMAN;
    cache[key] = *out;
  }
  FcPatternDestroy(match);
  return ok;
}

// Rounds to the nearest integer, halves upward, for a non-negative num and positive den: 7 / 2
// gives (14 + 2) / 4 = 4.
inline int round_div(long long num, long long den) {
  return static_cast<int>((2 * num + den) / (2 * den));
}

}  // namespace

uint32_t cp1250_to_unicode(uint8_t byte) { return byte < 0x80 ? byte : kCp1250High[byte - 0x80]; }

// Null comes back when the library, the lookup, the open or the sizing fails. Once face_ is set
// the Font owns the face, so a later early return frees it through the destructor.
std::shared_ptr<Font> Font::Create(const LOGFONTA& d) {
  FT_Library lib = library();
  if (!lib) return nullptr;
  // One byte longer than the field and zeroed, so a name that fills all of lfFaceName still ends
  // in a terminator.
  char name[LF_FACESIZE + 1] = {};
  std::memcpy(name, d.lfFaceName, LF_FACESIZE);
  const int weight = d.lfWeight <= 0 ? FW_NORMAL : std::min<LONG>(d.lfWeight, 1000);
  const bool italic = d.lfItalic != 0;
  FaceChoice choice;
  if (!find_face(name, weight, italic, &choice)) return nullptr;
  FT_Face face = nullptr;
  if (open_face(lib, choice.file, choice.index, &face) != 0) return nullptr;
  std::shared_ptr<Font> font(new Font());
  font->face_ = face;
  font->description_ = d;
  font->file_ = choice.file;
  font->mono_ = d.lfQuality == NONANTIALIASED_QUALITY;
  font->embolden_ = weight >= FW_SEMIBOLD && !choice.bold;
  font->slant_ = italic && !choice.italic;

  // Vertical metrics from the Windows ascent and descent of the face.
  const long long upem = face->units_per_EM ? face->units_per_EM : 2048;
  // FreeType gives the descender as a negative number below the baseline, while the Windows
  // descent is positive, hence the sign change.
  long long win_ascent = face->ascender, win_descent = -face->descender;
  auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  if (os2 && os2->usWinAscent + os2->usWinDescent > 0) {
    win_ascent = os2->usWinAscent;
    win_descent = os2->usWinDescent;
  }
  if (win_ascent + win_descent <= 0) {
    win_ascent = upem * 9 / 10;
    win_descent = upem / 5;
  }
  const long long cell_units = win_ascent + win_descent;
  // Pixels per em in 26.6: a negative height is the em size, a positive one the cell height.
  long long ppem64;
  // Heights beyond 1000 pixels are taken as 1000 (glyph bitmaps stay of a sane size).
  LONG h = d.lfHeight == 0 ? 16 : std::clamp<LONG>(d.lfHeight, -1000, 1000);
  if (h < 0) {
    // With 2048 units per em, ascent 1854 and descent 434, height -16 gives an em of 16 pixels,
    // ascent 14 and a cell of 18, so descent 4. Taking descent as the remainder keeps the rounded
    // parts adding up to the rounded cell.
    const long long em = -static_cast<long long>(h);
    ppem64 = em * 64;
    font->ascent_ = round_div(win_ascent * em, upem);
    font->descent_ = round_div(cell_units * em, upem) - font->ascent_;
  } else {
    // With the same figures, height +16 must hold the whole 2288-unit cell: the em shrinks to
    // 917/64, about 14.3 pixels, with ascent 13 and descent 3.
    ppem64 = round_div(static_cast<long long>(h) * upem * 64, cell_units);
    font->ascent_ = round_div(win_ascent * h, cell_units);
    font->descent_ = h - font->ascent_;
  }
  ppem64 = std::max<long long>(ppem64, 64);
  // At 72 dpi a point is one pixel, so the 26.6 size is passed on as pixels per em. The floor of
  // 64 above keeps it at one pixel or more.
  if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(ppem64), 72, 72) != 0) return nullptr;
  const double px_per_unit = static_cast<double>(ppem64) / 64.0 / static_cast<double>(upem);
  font->line_thickness_ = std::max(1, static_cast<int>(std::lround(face->underline_thickness * px_per_unit)));
  font->underline_offset_ = std::max(1, static_cast<int>(std::lround(-face->underline_position * px_per_unit)));
  long long strike = os2 && os2->yStrikeoutPosition > 0 ? os2->yStrikeoutPosition : win_ascent / 3;
  font->strike_offset_ = std::max(1, static_cast<int>(std::lround(strike * px_per_unit)));
  return font;
}

Font::~Font() {
  if (face_) FT_Done_Face(static_cast<FT_Face>(face_));
}

// The returned reference stays valid as long as the Font, because the cache is a fixed array.
const Glyph& Font::glyph(uint8_t byte) {
  Glyph& g = glyphs_[byte];
  if (ready_[byte]) return g;
  // Marked before the work, so a glyph that fails to load stays empty and is not tried again on
  // each use.
  ready_[byte] = true;
  auto face = static_cast<FT_Face>(face_);
  uint32_t code = cp1250_to_unicode(byte);
  FT_UInt index = code ? FT_Get_Char_Index(face, code) : 0;
  FT_Int32 flags = FT_LOAD_DEFAULT | (mono_ ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL);
  if (FT_Load_Glyph(face, index, flags) != 0) return g;
  FT_GlyphSlot slot = face->glyph;
  if (embolden_) FT_GlyphSlot_Embolden(slot);
  if (slant_) FT_GlyphSlot_Oblique(slot);
  // Read after emboldening, which can widen the advance, and before rendering, so a glyph whose
  // rendering fails still moves the pen. Rounds 26.6 to whole pixels: 480 (7.5) gives 512 >> 6 =
  // 8.
  g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
  if (FT_Render_Glyph(slot, mono_ ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) != 0) return g;
  const FT_Bitmap& bm = slot->bitmap;
  g.left = slot->bitmap_left;
  g.top = slot->bitmap_top;
  g.width = static_cast<int>(bm.width);
  g.height = static_cast<int>(bm.rows);
  // The slot is reused by the face's next load, so the bitmap is copied out. A space has no pixels
  // and leaves this empty.
  g.coverage.assign(static_cast<size_t>(g.width) * g.height, 0);
  for (int y = 0; y < g.height; ++y) {
    const unsigned char* row = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
    for (int x = 0; x < g.width; ++x) {
      // Mono rows pack eight pixels to a byte, leftmost in the high bit: x = 10 is bit 5 of byte
      // 1. They become 0 or 255, so drawing handles both modes alike.
      uint8_t c = bm.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x >> 3] >> (7 - (x & 7))) & 1 ? 255 : 0) : row[x];
      g.coverage[static_cast<size_t>(y) * g.width + x] = c;
    }
  }
  return g;
}

std::string face_file(const std::string& name) {
  FaceChoice choice;
  return find_face(name, FW_NORMAL, false, &choice) ? choice.file : std::string();
}

int add_font_file(const std::string& host_path, std::string bytes) {
  FT_Library lib = library();
  if (!lib || !FcInit()) return 0;
  AddedFonts& added = added_fonts();
  auto kept = added.bytes.find(host_path);
  const bool fresh = kept == added.bytes.end();
  // A file added again keeps the bytes first read: faces made from them may be in use.
  const auto data = fresh ? std::make_shared<const std::string>(std::move(bytes)) : kept->second;
  auto open = [&](int index, FT_Face* face) {
    return FT_New_Memory_Face(lib, reinterpret_cast<const FT_Byte*>(data->data()), static_cast<FT_Long>(data->size()),
                              index, face);
  };
  FT_Face face = nullptr;
  // Index -1 opens no particular face; it only checks the format and reports how many faces the
  // file holds.
  if (open(-1, &face) != 0) return 0;
  const int faces = static_cast<int>(face->num_faces);
  FT_Done_Face(face);
  // A file already registered only reports its count; adding its patterns again would duplicate
  // them in the set.
  if (faces <= 0 || !fresh) return faces > 0 ? faces : 0;
  if (!added.faces && !(added.faces = FcFontSetCreate())) return 0;
  int described = 0;
  for (int index = 0; index < faces; ++index) {
    if (open(index, &face) != 0) continue;
    FcPattern* pattern = FcFreeTypeQueryFace(face, reinterpret_cast<const FcChar8*>(host_path.c_str()),
                                             static_cast<unsigned>(index), nullptr);
    FT_Done_Face(face);
    if (!pattern) continue;
    // On success the set owns the pattern; on failure it is still ours to destroy.
    if (FcFontSetAdd(added.faces, pattern)) {
      ++described;
    } else {
      FcPatternDestroy(pattern);
    }
  }
  if (described == 0) return 0;
  added.bytes.emplace(host_path, data);
  // Earlier lookups may have settled for a substitute that a new face now beats. Fonts already
  // created keep the face they have.
  choice_cache().clear();
  return faces;
}

}  // namespace gdi
