// Writes the seed inputs of the fuzz targets: a few small valid files per reader, built with
// the tests' own writers, and the edge cases each reader must refuse cleanly. Run it to
// refresh the corpus after a format change:
//   build/bin/fuzz_seed_writer tests/fuzz/corpus
// Inputs found by fuzzing are saved beside these by tools/fuzz.sh and are never rewritten here.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine3d/compression/mpx_support.h"
#include "fuzz/collision_floor.h"
#include "fuzz/instance_tables.h"
#include "game/engine/3d/xStream.h"
#include "fuzz/save_world.h"
#include "fuzz/visual_records.h"
#include "game/engine/3d/Containers.h"
#include "game/engine/3d/Visibility.h"
#include "game/engine/base/aErr.h"
#include "engine3d/loader/loader_files.h"
#include "engine3d/stream/container.h"
#include "game/engine/3d/character/M3dPuppeteer.h"
#include "game/engine/control/aCameraHandler.h"
#include "game/engine/sound/sound_fixtures.h"
#include "movieplayer/movie_writer.h"

// After the platform headers, whose TRUE and FALSE the library's would replace.
#include <jpeglib.h>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// The corpus folder. It is set once in main before any seed function runs, since Write resolves
// each target's folder against it.
fs::path gRoot;

// Puts one seed at gRoot/target/name, making the folder when absent. An existing file of that name
// is replaced whole, so a rerun refreshes the seeds and leaves files of other names alone. Binary
// mode keeps the bytes exactly as built.
void Write(const std::string& target, const std::string& name, const Bytes& bytes) {
  const fs::path folder = gRoot / target;
  fs::create_directories(folder);
  std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Stores the text byte for byte: the mixed line ends and zero bytes that some seeds contain reach
// the file unchanged.
void WriteText(const std::string& target, const std::string& name, const std::string& text) {
  Write(target, name, Bytes(text.begin(), text.end()));
}

// Overwrites two bytes in place, low byte first: Put16(b, 12, 4096) stores 00 10 at 12 and 13. The
// buffer must already reach at + 1, for nothing is grown here.
void Put16(Bytes& b, size_t at, uint32_t v) {
  b[at] = uint8_t(v);
  b[at + 1] = uint8_t(v >> 8);
}
// As Put16, but for four bytes. A negative number cast to uint32_t comes out in two's complement,
// which is how Bmp stores a negative height.
void Put32(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}

// Works on its own copy, so the caller's bytes stay whole for further variants. A buffer of n
// bytes or fewer comes back unchanged.
Bytes Cut(Bytes b, size_t n) {
  if (b.size() > n) b.resize(n);
  return b;
}

// ---- profile (INI) texts

void ProfileSeeds() {
  // One key appears in two sections in different letter case, with blanks and tabs around names
  // and values, a quoted value, an empty one and a negative one.
  WriteText("profile", "video.cfg",
            "; settings\r\n[Settings]\r\nWINDOW MODE = 1\r\n  Colour Depth\t=\t16  \r\n"
            "Texture=\"high quality\"\r\nEmpty=\r\nNegative=-3\r\n[ other ]\r\nWindow Mode=7\r\n");
  // The section [KEYS] and its key UP come back in lower case further down, so the reader has to
  // settle which of the two values counts.
  WriteText("profile", "keys.ini", "[KEYS]\nUP=1\nDown=2\n[MOUSE]\nM=3\n[keys]\nup=4\nLeft=5\n");
  // Section names that end exactly at size - 1 of a 7-byte list buffer.
  WriteText("profile", "list-ends-at-size-minus-one.ini", "[ab]\n[cd]\n[ef]\n");
  // Starts with a UTF-8 byte order mark, then goes through a section that is never closed, a value
  // with no key, an empty section name, quotes that do not match, a line with only a carriage
  // return and a key with no equals sign.
  WriteText("profile", "odd-lines.ini", "\xEF\xBB\xBF[unclosed\n=novalue\n[]\nk='x\"\n\r\n\n[s]\nk\n");
}

// ---- BMP pictures for vecPaint

Bytes Bmp(int width, int height, int bits, bool topDown, uint32_t palette = 0) {
  // A palette of 0 asks for the full one at 8 bits or fewer, so 8 bits give 256 entries. A caller
  // can pass a smaller count, as the picture with 4 entries does.
  if (bits <= 8 && palette == 0) palette = 1u << bits;
  // BMP rows are padded to a multiple of four bytes: 5 pixels at 24 bits are 15 bytes, and (120 +
  // 31) / 32 * 4 gives 16.
  const uint32_t stride = (uint32_t(width) * uint32_t(bits) + 31) / 32 * 4;
  // The pixels follow the 14-byte file header, the 40-byte info header and four bytes for each
  // palette entry.
  const uint32_t offset = 54 + 4 * palette;
  // Starting from zeros leaves the fields not set below at 0, among them the compression field,
  // where 0 means plain uncompressed rows.
  Bytes b(offset + stride * uint32_t(height), 0);
  b[0] = 'B', b[1] = 'M';
  Put32(b, 2, uint32_t(b.size()));
  Put32(b, 10, offset);
  Put32(b, 14, 40);
  Put32(b, 18, uint32_t(width));
  // A negative height is how BMP marks rows stored from the top down.
  Put32(b, 22, uint32_t(topDown ? -height : height));
  Put16(b, 26, 1);
  Put16(b, 28, uint32_t(bits));
  Put32(b, 46, palette);
  // Fills the row padding too, so a reader that mistakes padding for pixels gets a visibly
  // different picture. With 4 palette entries the pixels start at byte 70, where 490 mod 256 = 234
  // is an index beyond the palette.
  for (size_t i = offset; i < b.size(); ++i) b[i] = uint8_t(i * 7);
  return b;
}

void BmpSeeds() {
  Write("vecpaint_bmp", "24-bit.bmp", Bmp(5, 3, 24, false));
  Write("vecpaint_bmp", "32-bit-top-down.bmp", Bmp(4, 4, 32, true));
  Write("vecpaint_bmp", "8-bit.bmp", Bmp(3, 2, 8, false, 4));
  // The whole file would be 54 + 8 * 24 = 246 bytes. At 100 it keeps one full row and 22 bytes of
  // the next.
  Write("vecpaint_bmp", "pixels-cut-short.bmp", Cut(Bmp(8, 8, 24, false), 100));
  Bytes huge = Bmp(2, 2, 24, false);
  // Only the width field changes; the pixel data is still that of a 2 x 2 picture. The width times
  // 24 bits no longer fits in 32 bits, so a row size worked out in 32 bits would wrap.
  Put32(huge, 18, 0x7FFFFFFF);
  Write("vecpaint_bmp", "width-beyond-any-picture.bmp", huge);
}

// ---- MPEG audio, encoded by the encoders the tests use

void MpegSeeds() {
  mpxtest::TempDir dir;
  struct Form {
    const char* name;
    const char* encoder;
    const char* args;
    int rate, channels;
  };
  const Form forms[] = {
      {"layer3-mono-44k.mp3", "lame", "--quiet -b 32 -m m", 44100, 1},
      {"layer3-mpeg2-22k.mp3", "lame", "--quiet -b 16", 22050, 2},
      {"layer3-mpeg25-8k.mp3", "lame", "--quiet -b 8 -m m", 8000, 1},
      {"layer2-stereo.mp2", "twolame", "--quiet -b 64", 32000, 2},
  };
  Bytes any;
  for (const Form& f : forms) {
    // An empty result is taken to mean that the encoder is not installed. That form is then
    // skipped with a message and the others are still written, so the set of seeds depends on the
    // machine.
    Bytes file = mpxtest::MakeFile(dir, f.encoder, f.args, f.rate, f.channels, 0.12, mpxtest::Sines());
    if (file.empty()) {
      std::fprintf(stderr, "seed_writer: %s missing, %s not written\n", f.encoder, f.name);
      continue;
    }
    Write("mpx", f.name, Cut(file, 3000));
    // Keeps the first file that could be made, uncut, as the source of the shortened seed below.
    if (any.empty()) any = file;
  }
  if (!any.empty()) {
    // The first frame whole, the second cut in its middle: shorter than the measured length.
    Write("mpx", "second-frame-cut.mp3", Cut(any, 200));
  }
}

// ---- movies, with the movie tests' writer

// A 64 x 4 picture: sixteen vectors a row, so its rows are coded with block copies and runs of
// copies of the row above.
moviewriter::Movie WidePicture() {
  using namespace moviewriter;
  std::vector<uint16_t> map(16 * 4);
  // The first row cycles through 1, 2, 3, 4 and the rows below come out the same, since 16 is a
  // multiple of 4: entry 25 is 1 + 25 % 4 = 2, like entry 9 above it. The values stay within the
  // codebook's four entries.
  for (size_t i = 0; i < map.size(); ++i) map[i] = i < 16 || i % 5 == 0 ? uint16_t(1 + i % 4) : map[i - 16];
  Movie m;
  m.width = 64, m.height = 4;
  m.blocks = {FrameBlock(Frame{64, 4, 4, 4, 2500, 'S', map, RandomCodebook(4, 3)})};
  return m;
}

void MovieSeeds() {
  using namespace moviewriter;
  auto cb1 = RandomCodebook(20, 1), cb2 = RandomCodebook(20, 2);
  Movie movie;
  movie.frames = 3;
  movie.rate = 1500;
  movie.channels = 2;
  movie.channelRecords[0][0] = 0, movie.channelRecords[0][1] = 8;
  movie.channelRecords[1][0] = 1, movie.channelRecords[1][1] = 16;
  // The 8 x 4 picture is coded in vectors four pixels wide, so a row has 2 of them and each map
  // holds 2 * 4 = 8 entries.
  const int W = 2, R = 4;
  std::vector<uint16_t> m1(W * R), m2(W * R), m3(W * R);
  // With i from 0 to 7, m1 runs from 1 to 8, m2 is 9, 0, 11, 0, 13, 0, 15, 0, and m3 falls from 20
  // to 13. The highest value, 20, is also the size of the codebooks.
  for (int i = 0; i < W * R; ++i) {
    m1[i] = uint16_t(1 + i);
    m2[i] = i % 2 ? 0 : uint16_t(9 + i);
    m3[i] = uint16_t(20 - i);
  }
  // The order of the blocks matters: the first frame brings cb1 with it, the second brings no
  // codebook, and cb2 arrives in a block of its own before the third. Sound blocks lie in between,
  // and the three frame blocks match movie.frames.
  movie.blocks.push_back(SoundBlock('Z', std::vector<uint8_t>(40, 0x40)));
  movie.blocks.push_back(FrameBlock(Frame{8, 4, 4, 20, 1500, 'S', m1, cb1}));
  movie.blocks.push_back(FrameBlock(Frame{8, 4, 4, 20, 1500, 'S', m2, {}}));
  movie.blocks.push_back(CodebookBlock(cb2, 4));
  movie.blocks.push_back(SoundBlock('A', std::vector<uint8_t>(16, 0x11)));
  movie.blocks.push_back(FrameBlock(Frame{8, 4, 4, 20, 1500, 'U', m3, {}}));
  // Kept unchanged, because the damaged films further down are cut from it.
  const Bytes small = Build(movie);
  Write("movie", "small.vxm", small);

  Movie pairs;
  pairs.width = 8, pairs.height = 2, pairs.frames = 2;
  std::vector<uint16_t> p1(4 * 2);
  for (size_t i = 0; i < p1.size(); ++i) p1[i] = uint16_t(1 + i % 3);
  auto cbp = RandomCodebook(3, 5, 2);
  pairs.blocks.push_back(FrameBlock(Frame{8, 2, 2, 3, 2500, 'S', p1, cbp}));
  Bytes skip = FrameBlock(Frame{8, 2, 2, 3, 2500, 'S', p1, {}});
  // Byte 0 comes before the block's length at bytes 1 to 4. Replacing it alone gives a block of
  // another type whose length and payload are still those of a real frame.
  skip[0] = 'X';
  pairs.blocks.push_back(skip);
  Write("movie", "two-pixel-vectors.vxm", Build(pairs));

  // A film as the game kit writes them: its frames with their own codebooks, silence on channel 1.
  std::vector<std::vector<uint32_t>> film(2, std::vector<uint32_t>(8 * 4, 0xFF202830u));
  // The second frame differs from the first only in its first eight pixels, which are one row of
  // the picture.
  for (int x = 0; x < 8; ++x) film[1][size_t(x)] = 0xFFC0C0C0u;
  Write("movie", "film-with-silence.vxm", Film(8, 4, film, 1500, 8000));

  // Headers whose sizes the file cannot hold: each must be refused before anything is
  // allocated for it.
  // (Without sound channel records, so that the header is whole in 200 bytes.)
  Bytes controls = Cut(small, 200);
  controls[27] = 0;
  // The count is 134,217,712 and a table entry takes 8 bytes, which makes 1 GiB less 128 bytes.
  Put32(controls, 28, 0x07FFFFF0);  // 1 GiB of table
  Write("movie", "control-count-beyond-file.vxm", controls);
  Bytes tall = Cut(small, 200);
  tall[27] = 0;
  // With no control table announced, the picture's size is the one field left that asks for too
  // much, so the reader gets as far as judging it.
  Put32(tall, 28, 0);
  Put32(tall, 17, 4096), Put32(tall, 21, 0x0003FFFF);  // 1 GiB of index buffer
  Write("movie", "height-beyond-any-picture.vxm", tall);
  // A first frame announcing more data than the file holds: no picture is made for it.
  Bytes big = Cut(small, 192);
  // The sound channels and the control table are dropped as in the seeds above, since the frame
  // block is appended straight after these 192 bytes and has to stand where the first block is
  // expected.
  big[27] = 0;
  Put32(big, 28, 0);
  Put32(big, 17, 4096), Put32(big, 21, 4096);
  Bytes frame = FrameBlock(Frame{8, 4, 4, 20, 1500, 'S', m1, cb1});
  // The length is overwritten after the block is built, so a well-formed frame follows a header
  // that promises 100000 bytes.
  Put32(frame, 1, 100000);
  big.insert(big.end(), frame.begin(), frame.end());
  Write("movie", "picture-beyond-file.vxm", big);
  Write("movie", "cut-in-first-frame.vxm", Cut(small, small.size() - 30));
  Write("movie", "wide.vxm", Build(WidePicture()));
}

// ---- sound files: RIFF waves, ".wac" and ".was"

void SoundSeeds() {
  using namespace soundtest;
  std::vector<int16_t> ramp(300);
  // Runs from -12000 to 299 * 97 - 12000 = 17003, so both signs occur and no sample leaves the
  // 16-bit range.
  for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = int16_t(i * 97 - 12000);
  Write("sound", "mono-16.wav", Wave16(1, 22050, ramp));
  // The LIST and fact chunks stand around the format, so the reader must walk from chunk to chunk
  // and cannot expect the samples at a fixed offset. The three-byte LIST body brings in RIFF's
  // rule that chunks are padded to an even length.
  Write("sound", "chunks-around.wav",
        Riff({Chunk("LIST", Bytes{1, 2, 3}), Chunk("fmt ", FmtBody(1, 2, 11025, 16)), Chunk("fact", Bytes(4, 0)),
              Chunk("data", Pcm16(ramp))}));
  Bytes adpcm = FmtBody(2, 1, 22050, 4);
  // These two are soundtest's and take no offset, unlike the functions of the same names above,
  // hence the qualification. The 4 is the length of the format's extra data and matches the four
  // bytes after it.
  soundtest::Put16(adpcm, 4), soundtest::Put32(adpcm, 0x06070809);
  Write("sound", "non-pcm-format.wav", Riff({Chunk("fmt ", adpcm), Chunk("data", Bytes(8))}));
  // A 44-byte file whose data chunk declares 2.9 GB.
  Bytes huge = Riff({Chunk("fmt ", FmtBody(1, 1, 22050, 16)), Chunk("data", {})});
  // The data chunk is empty, so its length field is the last four bytes of the file. Setting the
  // upper two gives 0xACD00000 = 2,899,312,640, which is negative when read as a signed 32-bit
  // number.
  huge[huge.size() - 2] = 0xD0, huge[huge.size() - 1] = 0xAC;
  Write("sound", "data-chunk-of-2.9-GB.wav", huge);
  Write("sound", "cut-in-data.wav", Cut(Wave16(1, 22050, ramp), 200));
  Write("sound", "mono.wac", WacFile(std::vector<int16_t>(ramp.begin(), ramp.begin() + 200)));
  std::vector<int16_t> steady(64, 1000);
  // One sample far from its neighbours forces a large step down and up again in an otherwise
  // constant signal.
  steady[10] = -5;
  // The 128 beside the coded bits equals 64 samples of two bytes each.
  Write("sound", "stereo.was", WasFile(2, 22050, {WasBlock{WasBlockBits(WasEncode(steady)), 128}}));
  Write("sound", "was-blocks-beyond-file.was", WasFile(2, 22050, {WasBlock{WasBlockBits(WasEncode(steady)), 128}}, 5000));
}

// ---- the engine's texture pictures: TGA, bitmaps, JPEG

Bytes Tga(int width, int height, int bits, bool rle, bool topDown) {
  // Builds the 18-byte TGA header and then the pixels. Type 2 is plain true colour and type 10 is
  // the run-length coded form; bit 0x20 of the descriptor puts the first row at the top.
  Bytes b(18, 0);
  b[2] = rle ? 10 : 2;
  Put16(b, 12, uint32_t(width)), Put16(b, 14, uint32_t(height));
  b[16] = uint8_t(bits);
  b[17] = topDown ? 0x20 : 0;
  const int bytes = bits / 8;
  for (int i = 0; i < width * height;) {
    if (rle) {
      // Packets cover up to three pixels and take no account of row ends: in a 4 x 4 picture the
      // second one covers pixels 3 to 5, across two rows. The last one shrinks to what is left,
      // here pixel 15 alone.
      const int n = std::min(3, width * height - i);
      // The low seven bits hold the pixel count less one and the high bit marks a run. Packets
      // starting at an odd pixel are runs: i = 0 gives 0x02, three literal pixels, and i = 3 gives
      // 0x82, one pixel repeated three times.
      b.push_back(uint8_t(i % 2 ? 0x80 | (n - 1) : n - 1));
      // A run stores a single pixel whatever its length, while a literal packet stores all n.
      for (int k = 0; k < (i % 2 ? 1 : n) * bytes; ++k) b.push_back(uint8_t(i * 11 + k));
      i += n;
    } else {
      for (int k = 0; k < bytes; ++k) b.push_back(uint8_t(i * 5 + k));
      ++i;
    }
  }
  return b;
}

Bytes Jpeg(int width, int height, bool grey, bool progressive) {
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_compress_struct c;
  jpeg_error_mgr e;
  // The error handler has to be in place before jpeg_create_compress, which already reports
  // through it. The standard handler exits the program on a fatal error, so the calls below return
  // only when they succeed.
  c.err = jpeg_std_error(&e);
  jpeg_create_compress(&c);
  // libjpeg allocates the output buffer itself. The pointer and size are final only after
  // jpeg_finish_compress, and the buffer then belongs to this function.
  jpeg_mem_dest(&c, &out, &size);
  c.image_width = JDIMENSION(width), c.image_height = JDIMENSION(height);
  // The colour space must be known before jpeg_set_defaults, which derives the file's components
  // from it.
  c.input_components = grey ? 1 : 3, c.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 60, TRUE);
  // Must come after the defaults, which would otherwise set the file back to a single sequential
  // scan.
  if (progressive) jpeg_simple_progression(&c);
  jpeg_start_compress(&c, TRUE);
  std::vector<uint8_t> row(size_t(width) * (grey ? 1 : 3));
  for (int y = 0; y < height; ++y) {
    for (size_t x = 0; x < row.size(); ++x) row[x] = uint8_t(x * 9 + y * 17);
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&c, &r, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  Bytes b(out, out + size);
  // jpeg_destroy_compress leaves the memory destination's buffer alone, so it is released here
  // once its bytes are copied. It came from malloc, hence free.
  std::free(out);
  return b;
}

void EngineImageSeeds() {
  Write("engine_image", "24-bit.tga", Tga(5, 3, 24, false, false));
  Write("engine_image", "32-bit-rle-top-down.tga", Tga(4, 4, 32, true, true));
  Bytes tall = Cut(Tga(4, 4, 24, false, false), 40);
  // The header now announces 4096 * 4096 * 3 bytes, 48 MiB, with 22 bytes of pixels behind it.
  Put16(tall, 12, 4096), Put16(tall, 14, 4096);
  Write("engine_image", "4096-square-in-40-bytes.tga", tall);
  Bytes tallRle = Cut(Tga(4, 4, 24, true, false), 40);
  Put16(tallRle, 12, 4096), Put16(tallRle, 14, 4096);
  Write("engine_image", "4096-square-rle-in-40-bytes.tga", tallRle);
  Write("engine_image", "24-bit.bmp", Bmp(5, 3, 24, false));
  Write("engine_image", "8-bit.bmp", Bmp(3, 2, 8, false));
  Write("engine_image", "32-bit.bmp", Bmp(2, 2, 32, true));
  Write("engine_image", "colour.jpg", Jpeg(24, 17, false, false));
  Write("engine_image", "grey-progressive.jpg", Jpeg(9, 20, true, true));
  const Bytes photo = Jpeg(64, 64, false, false);
  Write("engine_image", "cut-in-coded-data.jpg", Cut(photo, photo.size() / 2));
  Bytes huge = photo;
  for (size_t i = 0; i + 9 < huge.size(); ++i) {
    // FF C0 opens the frame header of a baseline JPEG, so the source picture must not be a
    // progressive one, which uses FF C2. Two length bytes and the precision follow, then height
    // and width with the high byte first: 10 00 is 4096.
    if (huge[i] == 0xFF && huge[i + 1] == 0xC0) {
      huge[i + 5] = 0x10, huge[i + 6] = 0, huge[i + 7] = 0x10, huge[i + 8] = 0;  // 4096 x 4096
      break;
    }
  }
  Write("engine_image", "4096-square-in-a-small-file.jpg", huge);
}

// ---- the loader's files: models, scenes, animations, shader texts

void LoaderSeeds() {
  namespace lt = loadertest;
  // The loader tests have a byte builder of their own, which keeps its content in a string, so
  // these files go out through WriteText.
  auto write = [](const std::string& name, const lt::Bytes& b) { WriteText("loader", name, b.s); };
  lt::MeshLayout plain;
  lt::MeshLayout withAll;
  withAll.flags = 0x40 | 0x20 | 0x400000 | 0x10;
  lt::Bytes record = lt::MeshRecord(withAll);
  record.Raw("SMO0").I32(0).I32(9).Zero(8).I32(1).Zero(56);
  // The detail level nests a complete mesh record of the plain layout inside the record of the
  // first mesh, so the reader of meshes is entered a second time.
  record.Raw("LOD0").Name("lowmesh", 64).Append(lt::MeshRecord(plain));
  lt::Bytes portal;
  portal.I32(42).Matrix().Vector(0, 0, 0).Vector(1, 2, 3).Vector(4, 5, 6).I32(0).Zero(46);
  portal.I32(1).I32(3).Vector(0, 0, 0).Vector(1, 0, 0).Vector(1, 1, 0);
  lt::Bytes model;
  // The number after a chunk's tag has to equal the entries appended after it: MAS0 says 2 and is
  // followed by a material and a shader, OBS0 says 2 and is followed by a mesh and a portal.
  model.Raw("modelPCK");
  model.Raw("MAS0").I32(2).Append(lt::MaterialEntry("Wood", "wood.tga")).Append(lt::ShaderEntry("Glass", 1, "", 2));
  model.Raw("OBS0").I32(2).Append(lt::Entry("OBJ0", "table", record)).Append(lt::Entry("POR0", "door", portal));
  model.Raw("CAS0").I32(1).I32(0).Name("cam", 32).Matrix().F32(60).F32(1).F32(1).F32(100).Zero(28);
  model.Raw("SKE0").I32(1).Zero(28).Name("joint", 16).I32(-1).I32(0).Matrix().Matrix();
  model.Raw("MOR0").I32(1).I32(0).Name("morph", 64).I32(1).Zero(12).Vector(1, 1, 1).Vector(2, 2, 2);
  write("model-of-every-chunk.m", model);

  // Entries the loader does not finish: what they made must be released.
  lt::MeshLayout badFace;
  // The explicit length of 6 is needed because the text starts with a zero byte and would
  // otherwise be taken as empty. The bytes are the 16-bit indices 0, 1 and 3.
  badFace.faces = std::string("\0\0\1\0\3\0", 6);
  lt::Bytes partial;
  partial.Raw("modelPCK").Raw("OBS0").I32(3);
  // The sound entry comes first, so that the loader already holds a finished object when it
  // reaches the entry it does not know and the damaged one.
  partial.Append(lt::Entry("OBJ0", "keep", lt::MeshRecord(plain)));
  partial.Append(lt::Entry("XYZ0", "odd", lt::Bytes().Zero(8)));
  partial.Append(lt::Entry("OBJ0", "bad", lt::MeshRecord(badFace)));
  write("unknown-then-damaged-entry.m", partial);

  lt::Bytes scene;
  scene.Raw("modelSCE").Raw("JUNK").Raw("SCE0").I32(2);
  // The first name contains that of the mesh "table" in the model seed, while "nothing" is the
  // name of no object in these seeds.
  scene.I32(0).Name("xxtable_01", 32).Matrix(3, 0, 0).I32(0).Zero(16).Zero(28);
  scene.I32(0).Name("xxnothing_02", 32).Matrix().I32(0).Zero(16).Zero(28);
  write("scene.sce", scene);

  lt::Bytes animation;
  animation.Raw("ANI0").I32(0).Name("walk", 16).I32(5).F32(25.0f).I32(2).I32(2).I32(-1).I32(6).I32(7).Zero(16);
  for (int j = 0; j < 2; ++j) animation.Name("joint" + std::to_string(j), 16).I32(j == 0 ? 1 : -1);
  for (int f = 0; f < 2; ++f) animation.Vector(float(f), 0, 0).Vector(0, float(f), 0).Zero(8);
  write("animation.ani", animation);

  // Also covers a mode given before the first stage, blanks around a setting, an unknown mode, and
  // a last line that has no line end.
  WriteText("loader", "shader.shd",
            "mode=add\r\n; comment\r\n\r\nstage\r\nmode = add\r\n  factor=0.5  \r\nuvcoord=2\r\nmipbias=-0.5\r\n"
            "maxmipmap=3\r\nautocreateuvzoom=4\r\nmode=nonsense\r\nstage\r\nmode=add\r\nfactor=1");
}

// ---- the game's pictures: bitmaps, TGA, "eki3", compressed pictures

void GameImageSeeds() {
  Write("game_image", "24-bit.bmp", Bmp(5, 3, 24, false));
  Write("game_image", "8-bit.bmp", Bmp(3, 2, 8, false, 16));
  Bytes cutBmp = Bmp(5, 3, 24, false);
  // The whole file is 54 + 3 * 16 = 102 bytes. Without the last 20, one row is complete and the
  // second has 12 of its 16 bytes.
  Write("game_image", "rows-cut-short.bmp", Cut(cutBmp, cutBmp.size() - 20));
  Write("game_image", "24-bit.tga", Tga(5, 3, 24, false, false));
  Write("game_image", "32-bit-top.tga", Tga(3, 2, 32, false, true));
  Bytes tga = Cut(Tga(4, 4, 32, false, false), 60);
  // At four bytes a pixel the announced picture takes 3,600,000,000 bytes, more than a signed
  // 32-bit size can hold.
  Put16(tga, 12, 30000), Put16(tga, 14, 30000);
  Write("game_image", "picture-of-30000-square-in-60-bytes.tga", tga);
  // Builds a 48-byte header followed by the pixels, with 6 bytes a pixel when there is depth and 4
  // when there is none: 3 x 2 with depth gives 48 + 36 = 84 bytes, and 1 x 1 without gives 52.
  auto eki = [](int width, int height, bool withZ) {
    Bytes b(48, 0);
    std::memcpy(b.data(), "eki3", 4);
    Put32(b, 28, uint32_t(width)), Put32(b, 32, uint32_t(height)), Put32(b, 36, withZ ? 1 : 0);
    // The two floats are given as their bit patterns, since Put32 stores whole numbers.
    Put32(b, 40, 0x40200000), Put32(b, 44, 0x42200000);  // 2.5 and 40
    for (int i = 0; i < width * height * (withZ ? 6 : 4); ++i) b.push_back(uint8_t(i * 3));
    return b;
  };
  Write("game_image", "with-depth.eki", eki(3, 2, true));
  Write("game_image", "flat.eki", eki(2, 2, false));
  Bytes hugeEki = eki(1, 1, false);
  Put32(hugeEki, 28, 30000), Put32(hugeEki, 32, 30000);
  Write("game_image", "picture-of-30000-square-in-52-bytes.eki", hugeEki);
  using namespace moviewriter;
  const std::vector<Entry> cb = RandomCodebook(4, 9);
  Movie m;
  m.width = 8, m.height = 2;
  m.blocks = {FrameBlock(Frame{8, 2, 4, 4, 2500, 'S', {1, 2, 3, 4}, cb})};
  const Bytes picture = Build(m);
  Write("game_image", "compressed.vx3", picture);
  Write("game_image", "wide.vx3", Build(WidePicture()));
  Bytes controls = picture;
  Put32(controls, 28, 1u << 20);  // 8 MiB of control table in a file of a few hundred bytes
  Write("game_image", "control-table-beyond-file.vx3", controls);
}

// ---- archives and containers

Bytes Archive(const std::vector<std::pair<std::string, Bytes>>& members) {
  // A 32-byte header, one 255-byte record for each member, then the members' data end to end. The
  // zeros also end each name, which must stay shorter than 243 bytes or the offset field
  // overwrites its tail.
  Bytes b(32 + 255 * members.size(), 0);
  Put32(b, 12, uint32_t(members.size()));
  for (size_t i = 0; i < members.size(); ++i) {
    const size_t rec = 32 + 255 * i;
    std::memcpy(&b[rec], members[i].first.c_str(), members[i].first.size());
    // The offset is the size of the buffer so far, so it has to be taken before the data is
    // appended. With two members the directory ends at 32 + 510 = 542; the first starts there and,
    // being 40 bytes long, puts the second at 582.
    Put32(b, rec + 243, uint32_t(b.size()));
    Put32(b, rec + 247, uint32_t(members[i].second.size()));
    Put32(b, rec + 251, 0xABCD);
    b.insert(b.end(), members[i].second.begin(), members[i].second.end());
  }
  return b;
}

void ArchiveSeeds() {
  Write("archive", "two-members.at3", Archive({{"IMAGE\\door.vx3", Bytes(40, 7)}, {"text.txt", Bytes{'h', 'i'}}}));
  Write("archive", "empty.at3", Archive({}));
  Bytes outside = Archive({{"a", Bytes(10, 1)}});
  // Byte 279 is the size field of the first record. The member claims 5000 bytes in a file of 297.
  Put32(outside, 32 + 247, 5000);
  Write("archive", "member-outside-the-file.at3", outside);
  Bytes many = Archive({{"a", Bytes(4, 1)}});
  // 16,777,215 records of 255 bytes come to 4,278,189,825, just under 2^32, so the directory's
  // size turns negative in signed 32-bit arithmetic.
  Put32(many, 12, 0x00FFFFFF);
  Write("archive", "directory-longer-than-the-file.at3", many);
}

// A container written by the engine itself, packed as the target reads it: the directory's
// length (two bytes), the directory, the data.
void ContainerSeeds() {
  mpxtest::TempDir dir;
  auto pack = [&](const std::vector<std::pair<std::string, std::string>>& items) {
    {
      // The inner scope ends the container's life before its two files are read back and removed.
      TFileStreamContainer c;
      c.CreateContainer("c.con", sctCache);
      c.OpenContainer("c.con", 1, sctCache);
      for (const auto& [name, bytes] : items) {
        c.Open(name.c_str(), smWrite);
        c.Write(bytes.data(), int(bytes.size()));
        c.Close();
      }
      c.CloseContainer();
    }
    auto read = [](const std::string& path) {
      std::ifstream in(path, std::ios::binary);
      return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    const Bytes hdr = read(dir.File("c.con.hdr")), data = read(dir.File("c.con"));
    // The length goes low byte first, so 300 becomes 2C 01. Two bytes limit the directory to 65535
    // bytes.
    Bytes b{uint8_t(hdr.size()), uint8_t(hdr.size() >> 8)};
    b.insert(b.end(), hdr.begin(), hdr.end());
    b.insert(b.end(), data.begin(), data.end());
    // Both files go, so that the next call starts its container from nothing under the same name.
    std::filesystem::remove(dir.File("c.con.hdr"));
    std::filesystem::remove(dir.File("c.con"));
    return b;
  };
  Write("container", "two-items.con", pack({{"collision/room1", std::string(100, 'x')}, {"b", "small"}}));
  Write("container", "empty.con", pack({}));
  Bytes bad = pack({{"item", std::string(30, 'y')}});
  Write("container", "data-cut-short.con", Cut(bad, bad.size() - 10));
}

// ---- settings files: video.cfg, fl.ini, aPre.ini, key bindings

void SettingsSeeds() {
  WriteText("settings", "video.cfg",
            "[Settings]\r\nDISPLAY=0\r\nRESOLUTION=800x600\r\nCOLOR DEPTH=32\r\nWINDOW MODE=1\r\n"
            "VIDEO SHADOWS=LOWSHADOWS\r\nEFFECTS SKY=0\r\nTEXTURE QUALITY=MEDIUM\r\n");
  WriteText("settings", "fl.ini",
            "6\r\nCHECKCD: 0\r\nCDPATH: D:\\\r\nLOADFROM_COLLISION: HD\r\nSOUNDCHUNCK_DIA: 32000\r\n"
            "LOADFROM_DIA: cd\r\nTEXTURECOM: 1\r\n");
  // The 300-character value tries a reader that keeps its line in a fixed buffer, and the last
  // line has no line end.
  WriteText("settings", "fl-long-line.ini", "2\nX: " + std::string(300, 'y') + "\nART_BAG: 5");
  WriteText("settings", "aPre.ini", "3 80 -5 100000 1\n");
  WriteText("settings", "keys.ini",
            "[Actions]\nWALK=Walk forward\n[KEYS]\nWalk forward=UP\nAction=a\n[KEYS2]\nWalk forward=-1\n"
            "[MOUSE]\nAction=LEFT BUTTON\n");
}

// ---- the inspection link: the tool's blocks (tag, 32-bit length, payload)

void LinkSeeds() {
  // A length of -1 stands for the payload's real size; any other is written as given, even when it
  // disagrees with the payload. The parameter has 64 bits so that 0xFFFFFFF0 arrives as a positive
  // number and is not taken for the default.
  auto block = [](const char* tag, const Bytes& payload, int64_t length = -1) {
    Bytes b(tag, tag + 4);
    const uint32_t n = uint32_t(length >= 0 ? length : int64_t(payload.size()));
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(n >> (8 * i)));
    b.insert(b.end(), payload.begin(), payload.end());
    return b;
  };
  auto join = [](std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  };
  Write("mea_link", "frame-tree-and-models.bin", join({block("MSID", {7, 0, 0, 0}), block("FRMM", {}), block("MODM", {})}));
  Write("mea_link", "model-state-and-command.bin",
        join({block("RMDM", Bytes(12, 3)), block("MODD", {2, 0, 0, 0}), block("CAMM", Bytes(6, 1))}));
  // The reader finds the later blocks only by stepping over the unknown one by its length. The
  // MODD payload here is one byte, against four in the seed above.
  Write("mea_link", "unknown-block.bin", join({block("XXXX", Bytes(5, 1)), block("MODD", {1}), block("FRMM", {})}));
  Write("mea_link", "payload-cut-short.bin", block("RMDM", Bytes(10, 0), 1000));
  // Read as a signed 32-bit number this length is -16.
  Write("mea_link", "negative-length.bin", block("RMDM", {}, 0xFFFFFFF0));
}

// ---- the story's files; the first byte picks the reader (see story_files_fuzz.cpp)

void StoryFileSeeds() {
  // The count form of the string constructor keeps the byte for reader 0, which a plain character
  // string would lose as its end.
  auto write = [](const std::string& name, int reader, const std::string& text) {
    WriteText("story_files", name, std::string(1, char(reader)) + text);
  };
  const std::string camera =
      "CAMERA c01\r\nASPECT 1.333\r\nNEARCLIP 1\r\nFARCLIP 1000\r\nHEIGHTANGLE 45\r\nMATRIX\r\n"
      "1 0 0 0\r\n0 1 0 0\r\n0 0 1 0\r\n0 0 0 1\r\nEND_CAMERA c01\r\n";
  // The same camera twice, so the reader also meets a name it already has.
  write("cameras.A3D", 0, camera + camera);
  {
    // The cache the game writes for the same cameras.
    aCameraHandler cameras;
    cameras.ParseText(camera.data(), camera.size());
    const std::vector<uint8_t> image = cameras.CacheImage();
    // Taken from the handler's own output, so a rerun follows a change of the cache format without
    // any edit here.
    write("cameras.cb", 1, std::string(image.begin(), image.end()));
  }
  // The literal is split after \xA0 because the b that follows is a hexadecimal digit and would be
  // read as part of the escape.
  write("subtitles.dia", 2, "0 Hello\r\n  2000\tTwo#Lines\r\n1500,00:01.50 Coded\n100 a\xA0" "b#x#y\n42");
  write("bad-time-code.dia", 2, "0 One\n5,1x Two\n");
  write("mouth.dan", 3, "2\n1 5001 0\n2 5002 1\n0 1000 1\n1000 2500 2\n2600 -");
  // The count promises two billion entries and two numbers follow, so storage must not be reserved
  // on the count alone.
  write("huge-count.dan", 3, "2000000000 1 2");
  write("display.ini", 4,
        "I 20 2 10 0 30 5\r\nT 20 1 2 3 4 5 6 Hello_world\nI 21 1 abc 7x -4\nAO 12 34\n"
        "C 20 -1 1 2 3 4 5 6 0 0\nL 20 -9 1 1\n");
  write("sequence.seq", 5, "OB 5\nstart 0 10 0\nt 20 10 0\nt 21 11 0\ncm 1 1 0 A\ncm 1 2 0 B_is_a_longer_choice\n");
  {
    std::vector<M3dPuppetBone> bones(M3dPuppeteer::kBones);
    for (int i = 0; i < M3dPuppeteer::kBones; ++i) {
      std::snprintf(bones[size_t(i)].name, sizeof bones[size_t(i)].name, "bone%d", i);
      // Makes a single chain: bone 0 gets -1 for no parent, and each later bone hangs from the one
      // before it, so a parent comes before its child.
      bones[size_t(i)].parent = i - 1;
    }
    const std::vector<uint8_t> table = M3dPuppeteer::Write(bones);
    write("puppeteer.bin", 6, std::string(table.begin(), table.end()));
  }
  // The last edge leads to vertex 99, which the file does not define.
  write("ways.wyp", 7,
        "VERTEX 1 0 0 0 30\r\nVERTEX 2 400 0 0 30\r\nVERTEX 3 400 0 400 30\nEDGE 10 FROM 1 TO 2 RANGE 50\n"
        "EDGE 11 FROM 2 TO 3 RANGE 50\nEDGE 14 FROM 3 TO 99 RANGE 50\n");
  write("messages.txt", 8,
        "MESSAGE\r\nENG#Insert disc#Disc %d of %s\r\nGER#a#b\r\n5001\nENG#Hero#x\nFRA#Heros#x\nGER#Held#x\n"
        "ITA#a#b\nSPA#a#b\nHOL#a#b\nSWE#a#b\n\n2\n");
}

// ---- saved games, written by the small game itself

void SaveSeeds() {
  fuzz::SaveWorld world;
  world.Start();
  // The saved game is copied out while the world still runs; Finish tears it down and gives up the
  // manual clock.
  Bytes save = world.Save();
  world.Finish();
  // The header's program size and time (checked only when the installation asks for it) are
  // zeroed, so that the seeds do not change with every build.
  if (save.size() >= 20) std::fill(save.begin() + 12, save.begin() + 20, uint8_t(0));
  // The chapter number takes bytes 20 to 23 and is overwritten below, so a shorter save could not
  // be patched within its bounds.
  if (save.size() < 24) {
    std::fprintf(stderr, "seed_writer: the small game wrote no saved game (%s)\n", aErr::LastText());
    return;
  }
  Write("savegame", "chapter-3.vsv", save);
  Write("savegame", "cut-after-the-header.vsv", Cut(save, 24));
  Write("savegame", "cut-in-the-middle.vsv", Cut(save, save.size() / 2));
  Bytes unknown = save;
  Put32(unknown, 20, 99);  // a chapter the game does not know
  Write("savegame", "unknown-chapter.vsv", unknown);
}

// ---- the 3D layer's caches, written by the layer itself; the first byte picks the reader

void CacheSeeds() {
  mpxtest::TempDir dir;
  // Made before the layer writes anything, since the caches are read back from beneath this
  // folder.
  std::filesystem::create_directories(dir.File("data/Cache"));
  // The layer names its caches with backslashes, which are turned into slashes to open the file
  // here. A file that is not there gives no bytes, and write then reports it and skips the seed.
  auto read = [&](const std::string& windowsPath) {
    std::string host = windowsPath;
    for (char& c : host)
      if (c == '\\') c = '/';
    std::ifstream in(dir.File(host), std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  auto write = [](const std::string& name, uint8_t reader, const Bytes& cache) {
    if (cache.empty()) {
      std::fprintf(stderr, "seed_writer: no cache written for %s\n", name.c_str());
      return;
    }
    // The braces make a vector holding the one byte that picks the reader; parentheses would make
    // that many zero bytes.
    Bytes b{reader};
    b.insert(b.end(), cache.begin(), cache.end());
    Write("caches", name, b);
  };
  Container container(1);
  const float a[3] = {0, 0, 0}, b[3] = {1, 0, 0}, c[3] = {0, 0, 1}, d[3] = {1, 0, 1};
  // The two triangles share the edge from b to c and together cover a unit square in the plane y =
  // 0.
  container.AddTriangle(a, b, c);
  container.AddTriangle(b, d, c);
  container.WriteCache("room", "_1");
  write("room.cnt", 0, read(Container::CachePath("room", "_1")));
  Visibility mask;
  std::vector<uint16_t> depth(40 * 24);
  // The largest value, 959 * 61 = 58499, still fits in 16 bits, so the depths rise steadily
  // without wrapping.
  for (size_t i = 0; i < depth.size(); ++i) depth[i] = uint16_t(i * 61);
  mask.CreateMask(40, 24, 1, 1000, 80, depth.data());
  mask.SaveCache(0, "room", "_v");
  write("room.vis", 1, read(Visibility::CachePath("room", "_v")));
  // A light map of 4 x 2, and one a byte short of its size.
  Bytes light = {2, 3, 1};
  // Four bytes for each of the 8 points follow the reader's byte and the two size bytes, 35 in
  // all. The reader's byte is already in place, so these two seeds go straight to Write.
  for (int i = 0; i < 4 * 2 * 4; ++i) light.push_back(uint8_t(i * 7));
  Write("caches", "light.ilu", light);
  Write("caches", "light-short.ilu", Cut(light, light.size() - 1));
}

void CollisionSeeds() {
  const Bytes record = fuzz::CollisionFloorRecord();
  Write("collision", "floor.mcol", record);
  Write("collision", "floor-cut.mcol", Cut(record, record.size() / 2));
  Bytes badNodes = record;
  Put32(badNodes, 16, 0x7FFFFFFF);  // a node count no record can hold
  Write("collision", "floor-nodes.mcol", badNodes);
}

}  // namespace

// ---- the visuals' saved records, written by the visuals themselves; the first byte picks the kind

void VisualRecordSeeds() {
  fuzz::VisualRecordWorld world;
  world.Start();
  // The kind number picks the visual to make, its name in the table and the first byte of the
  // seed, so all three must keep the same order.
  for (int kind = 0; kind < fuzz::kVisualRecordKindCount; ++kind) {
    std::unique_ptr<aVisualObject> v = fuzz::VisualRecordWorld::Make(kind);
    v->x = 12, v->y = 34;
    // Only animated visuals have a clock to run. Starting at 1000 and updating at 1250 means the
    // record is taken from an animation that has been under way, not from a fresh one.
    if (auto* a = dynamic_cast<aVisualObjectAni*>(v.get())) {
      a->Start(1000);
      a->Update(1250);
    }
    Bytes record = world.Record(*v, 2000);
    if (record.empty()) {
      std::fprintf(stderr, "seed_writer: the %s visual wrote no record (%s)\n", fuzz::kVisualRecordKinds[kind],
                   aErr::LastText());
      continue;
    }
    // Added only after the check for an empty record, which would never be true with the kind in
    // front.
    record.insert(record.begin(), uint8_t(kind));
    Write("visual_records", std::string(fuzz::kVisualRecordKinds[kind]) + ".rec", record);
    // The leading 1 counts the kind byte just inserted; the cut keeps 122 bytes in all.
    if (kind == 1) Write("visual_records", "animation-cut-in-its-control.rec", Cut(record, 1 + 52 + 9 + 60));
  }
  world.Finish();
}

// ---- the 3D layer's instance section of a saved game, written by the layer itself

void InstanceSeeds() {
  // The tables must be in place before the instances are made from them, and the update runs the
  // layer once before its state is saved.
  fuzz::UseInstanceTables();
  fuzz::MakeInstances();
  W3dUpdate(40);
  xMemoryStream saved;
  if (!W3dSaveInstances(&saved)) {
    std::fprintf(stderr, "seed_writer: the 3D layer saved no instances (%s)\n", W3dLastError().c_str());
    return;
  }
  Write("instances", "model-character-animation.w3d", saved.bytes);
  Write("instances", "cut-in-the-character.w3d", Cut(saved.bytes, saved.bytes.size() * 2 / 3));
  Bytes unknown = saved.bytes;
  Put32(unknown, 8, uint32_t(kW3dInstanceBase + 40));  // an instance the tables do not hold
  Write("instances", "unknown-instance.w3d", unknown);
  // The layer's tables and instances outlive this function, so the model is unlocked, the
  // instances are cleared, and only then are the default tables put back.
  W3dUnlockInstance(fuzz::kFuzzModel);
  W3dReset();
  W3dSetTables(W3dDefaultSources(), W3dDefaultInstances());
}

// Takes the corpus folder as its only argument. Seeds that cannot be made are named on stderr and
// leave the exit status at 0; status 2 means a wrong call.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
    return 2;
  }
  gRoot = argv[1];
  ProfileSeeds();
  BmpSeeds();
  MpegSeeds();
  MovieSeeds();
  SoundSeeds();
  EngineImageSeeds();
  LoaderSeeds();
  GameImageSeeds();
  ArchiveSeeds();
  ContainerSeeds();
  SettingsSeeds();
  LinkSeeds();
  StoryFileSeeds();
  SaveSeeds();
  CacheSeeds();
  CollisionSeeds();
  VisualRecordSeeds();
  InstanceSeeds();
  return 0;
}
