// Helpers of the MPEG audio tests: signals, WAVE files, encoders, decoding through
// TMpxCompressor and through the reference decoder, comparison with alignment.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine3d/compression/mpx/mpxcompressor.h"
#include "engine3d/stream/stream.h"
#include "platform/kernel/path.h"

namespace mpxtest {

namespace fs = std::filesystem;

// A fresh folder per test, removed at the end.
class TempDir {
 public:
  TempDir() {
    std::random_device rd;
    path_ = fs::temp_directory_path() / ("mpxtest-" + std::to_string(rd()) + "-" + std::to_string(rd()));
    fs::create_directories(path_);
    // The engine's file stream opens names below the game folder.
    platform::SetGameFolder(path_.string());
  }
  ~TempDir() {
    platform::SetGameFolder("");
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  // Host path of a file in the folder; the engine's streams take the bare name.
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  fs::path path_;
};

inline bool HaveProgram(const char* name) {
  const std::string cmd = std::string("command -v ") + name + " >/dev/null 2>&1";
  return std::system(cmd.c_str()) == 0;
}

// Signal value in [-1, 1] for time t (seconds) and channel c.
using Signal = std::function<double(double t, int c)>;

inline Signal Sines() {
  return [](double t, int c) { return 0.45 * std::sin(2 * M_PI * (c ? 660.0 : 440.0) * t) + 0.2 * std::sin(2 * M_PI * 2500.0 * t); };
}
inline Signal Sweep() {
  return [](double t, int c) { return 0.5 * std::sin(2 * M_PI * (100.0 + 1500.0 * t) * t + c); };
}
inline Signal Silence() {
  return [](double, int) { return 0.0; };
}
inline Signal Noise(unsigned seed) {
  auto gen = std::make_shared<std::mt19937>(seed);
  return [gen](double t, int) {
    std::uniform_real_distribution<double> d(-0.3, 0.3);
    return d(*gen) + 0.2 * std::sin(2 * M_PI * 300.0 * t);
  };
}

inline void WriteWave(const std::string& path, int rate, int channels, double seconds, const Signal& s) {
  const int frames = static_cast<int>(rate * seconds);
  std::vector<uint8_t> data;
  data.reserve(static_cast<size_t>(frames) * channels * 2);
  for (int i = 0; i < frames; ++i) {
    for (int c = 0; c < channels; ++c) {
      const double v = std::max(-1.0, std::min(1.0, s(static_cast<double>(i) / rate, c)));
      const int16_t x = static_cast<int16_t>(std::lrint(v * 32000.0));
      data.push_back(static_cast<uint8_t>(x & 0xFF));
      data.push_back(static_cast<uint8_t>((x >> 8) & 0xFF));
    }
  }
  auto u32 = [](std::ofstream& f, uint32_t v) {
    for (int i = 0; i < 4; ++i) f.put(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  auto u16 = [](std::ofstream& f, uint16_t v) {
    f.put(static_cast<char>(v & 0xFF));
    f.put(static_cast<char>(v >> 8));
  };
  std::ofstream f(path, std::ios::binary);
  f.write("RIFF", 4);
  u32(f, static_cast<uint32_t>(36 + data.size()));
  f.write("WAVEfmt ", 8);
  u32(f, 16);
  u16(f, 1);
  u16(f, static_cast<uint16_t>(channels));
  u32(f, static_cast<uint32_t>(rate));
  u32(f, static_cast<uint32_t>(rate * channels * 2));
  u16(f, static_cast<uint16_t>(channels * 2));
  u16(f, 16);
  f.write("data", 4);
  u32(f, static_cast<uint32_t>(data.size()));
  f.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

// Runs an encoder command line (input and output appended); true when the output exists.
inline bool Encode(const std::string& program, const std::string& args, const std::string& in, const std::string& out) {
  const std::string cmd = program + " " + args + " '" + in + "' '" + out + "' >/dev/null 2>&1";
  return std::system(cmd.c_str()) == 0 && fs::exists(out) && fs::file_size(out) > 0;
}

inline std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream f(path, std::ios::binary);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

struct Decoded {
  int result = -1;  // AssignInputStream result
  int channels = 0;
  int rate = 0;
  int bits = 0;
  std::vector<int16_t> pcm;
  bool eos = false;
};

// Decodes a whole file (a name in the game folder) through TMpxCompressor in requests of
// `chunk` bytes.
inline Decoded DecodeFile(const std::string& name, int chunk = 8192) {
  Decoded d;
  TFileStream in;
  if (in.Open(name.c_str(), smRead) != 0) return d;
  TMpxCompressor codec;
  d.result = codec.AssignInputStream(&in);
  d.channels = codec.channels;
  d.rate = codec.sampleRate;
  d.bits = codec.bitsPerSample;
  std::vector<uint8_t> buf(static_cast<size_t>(chunk));
  std::vector<uint8_t> bytes;
  for (int guard = 0; guard < 1000000; ++guard) {
    const int n = codec.Decompress(chunk, buf.data());
    if (n <= 0) break;
    bytes.insert(bytes.end(), buf.begin(), buf.begin() + n);
  }
  d.eos = codec.Eos() == 1;
  d.pcm.resize(bytes.size() / 2);
  for (size_t i = 0; i < d.pcm.size(); ++i)
    d.pcm[i] = static_cast<int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
  return d;
}

struct Comparison {
  long offset = 0;  // frames the decoder output leads the reference by
  double rms = 1e9;
  int maxDiff = 1 << 30;
  size_t compared = 0;
};

// Finds the alignment (decoder delay and skipped leading frames) by the least squared
// difference over a stretch, then compares every overlapping sample.
inline Comparison Compare(const std::vector<int16_t>& ours, const std::vector<int16_t>& ref, int channels,
                          long maxOffset = 2400) {
  Comparison best;
  const long frA = static_cast<long>(ours.size()) / channels;
  const long frB = static_cast<long>(ref.size()) / channels;
  const long probe = std::min<long>(2048, frB / 2);
  const long from = std::min<long>(frB / 4, frB - probe);
  double bestErr = -1;
  for (long off = -maxOffset; off <= maxOffset; ++off) {
    if (from + off < 0 || from + off + probe > frA) continue;
    double e = 0;
    for (long i = from; i < from + probe && (bestErr < 0 || e < bestErr); ++i)
      for (int c = 0; c < channels; ++c) {
        const double d = ours[(i + off) * channels + c] - ref[i * channels + c];
        e += d * d;
      }
    if (bestErr < 0 || e < bestErr) {
      bestErr = e;
      best.offset = off;
    }
  }
  double sum = 0;
  int mx = 0;
  size_t n = 0;
  for (long i = 0; i < frB; ++i) {
    const long j = i + best.offset;
    if (j < 0 || j >= frA) continue;
    for (int c = 0; c < channels; ++c) {
      const int d = ours[j * channels + c] - ref[i * channels + c];
      sum += static_cast<double>(d) * d;
      mx = std::max(mx, std::abs(d));
      ++n;
    }
  }
  best.rms = n ? std::sqrt(sum / static_cast<double>(n)) : 1e9;
  best.maxDiff = mx;
  best.compared = n;
  return best;
}

// Bit writer for hand-built frames (most significant bit first).
class BitWriter {
 public:
  void Put(uint32_t value, int bits) {
    for (int i = bits - 1; i >= 0; --i) {
      if (used_ % 8 == 0) bytes_.push_back(0);
      if ((value >> i) & 1) bytes_.back() |= static_cast<uint8_t>(0x80 >> (used_ % 8));
      ++used_;
    }
  }
  void PadTo(size_t bytes) {
    while (bytes_.size() < bytes) bytes_.push_back(0);
    used_ = bytes_.size() * 8;
  }
  size_t Bits() const { return used_; }
  const std::vector<uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
  size_t used_ = 0;
};

// The standard's synthesis, in double precision: V = N x S shifted into a 1024-value FIFO, U
// from V, then 16 windowed sums with D.
class DirectSynthesis {
 public:
  DirectSynthesis() {
    const float* w = MpegWindowCoefficients();
    for (int k = 0; k < 16; ++k)
      for (int j = 0; j < 16; ++j) d_[32 * k + j] = -w[16 * j + k];
    for (int m = 0; m < 8; ++m) {
      d_[64 * m + 48] = w[256 + m];
      d_[64 * m + 16] = -w[256 + 7 - m];
    }
    for (int i = 0; i < 512; ++i)
      if (i % 32 > 16) d_[i] = (i % 64 == 0) ? d_[512 - i] : -d_[512 - i];
  }
  void Slot(const float* s, double* pcm) {
    for (int i = 1023; i >= 64; --i) v_[i] = v_[i - 64];
    for (int i = 0; i < 64; ++i) {
      double a = 0;
      for (int k = 0; k < 32; ++k) a += std::cos((16 + i) * (2 * k + 1) * M_PI / 64) * s[k];
      v_[i] = a;
    }
    for (int j = 0; j < 32; ++j) {
      double p = 0;
      for (int i = 0; i < 8; ++i) p += v_[128 * i + j] * d_[64 * i + j] + v_[128 * i + 96 + j] * d_[64 * i + 32 + j];
      pcm[j] = p;
    }
  }

 private:
  double d_[512] = {};
  double v_[1024] = {};
};

}  // namespace mpxtest

namespace mpxtest {

// An open memory stream holding the bytes.
inline void Fill(TMemoryStream& s, const std::vector<uint8_t>& bytes) {
  s.Open("", smRead);
  if (!bytes.empty()) s.Write(bytes.data(), static_cast<int>(bytes.size()));
  s.Seek(0, 0);
}

// Decodes everything from a stream in requests of `chunk` bytes (bounded number of calls).
inline std::vector<uint8_t> Drain(TMpxCompressor& codec, int chunk, int maxCalls = 1000000) {
  std::vector<uint8_t> out, buf(static_cast<size_t>(chunk > 0 ? chunk : 1));
  for (int i = 0; i < maxCalls; ++i) {
    const int n = codec.Decompress(chunk, buf.data());
    if (n <= 0) break;
    out.insert(out.end(), buf.begin(), buf.begin() + n);
  }
  return out;
}

// Encodes a signal into a temporary file and returns the file's bytes (empty when the encoder
// is missing or failed).
inline std::vector<uint8_t> MakeFile(const TempDir& dir, const char* encoder, const std::string& args, int rate,
                                     int channels, double seconds, const Signal& s) {
  if (!HaveProgram(encoder)) return {};
  const std::string wav = dir.File("src.wav"), out = dir.File("src.mpa");
  WriteWave(wav, rate, channels, seconds, s);
  if (!Encode(encoder, args, wav, out)) return {};
  return ReadFile(out);
}

}  // namespace mpxtest
