// Byte streams.
#include "engine3d/stream/stream.h"

#include <algorithm>
#include <cstring>

#include "platform/kernel/file.h"

// Implements the name handling and line reading shared by all streams, then a stream on a C
// runtime file and one in memory. Readln pulls single bytes through the virtual Read, so it works
// on either kind. File operations first test opened and, when it is 0, set the closed bit and
// return -1, except Close, which returns nothing. The memory stream appends at the end of its
// array while reads advance a separate position, so written data can be read back without a seek.
TStream::TStream(const TStream& other) { SetName(other.name); }

TStream& TStream::operator=(const TStream& other) {
  if (this != &other) SetName(other.name);
  return *this;
}

void TStream::SetName(const char* text) {
  std::snprintf(name, sizeof name, "%s", text ? text : "");
}

// The bytes "abc\r\n" leave "abc" in buffer and return 2; with max 2 the same input returns 2 with
// no terminator, so the result alone does not tell the two cases apart.
int TStream::Readln(char* buffer, int max) {
  int i = 0;
  for (;;) {
    if (Read(&buffer[i], 1) != 1) return i == 0 ? -1 : i;
    if (buffer[i] == 13) {
      // Consumes the byte after the carriage return. Its result can be ignored because the
      // terminator overwrites the slot either way.
      Read(&buffer[i], 1);
      buffer[i] = 0;
      return i > 1 ? i - 1 : 0;
    }
    ++i;
    if (max > 0 && i >= max) return i;
  }
}

// ---- TFileStream ----

TFileStream::~TFileStream() { Close(); }

int TFileStream::Open(const char* fileName, TStreamMode mode) {
  if (opened) Close();  // an open file is closed first, never leaked
  SetName(fileName);
  // Cleared after the Close above, so each open starts without the flags of the previous file.
  error = 0;
  opened = 0;
  const char* modeText = mode == smWrite ? "wb" : mode == smUpdate ? "rb+" : "rb";
  file = fileName && *fileName ? fopen_win(fileName, modeText) : nullptr;
  if (!file) {
    error |= kStreamOpenFailed;
    return -1;
  }
  eof = 0;
  bof = 1;
  opened = 1;
  return 0;
}

void TFileStream::Close() {
  if (!opened) {
    error |= kStreamClosed;
    return;
  }
  std::fclose(file);
  file = nullptr;
  opened = 0;
}

int TFileStream::Read(void* buffer, int n) {
  if (!opened) return error |= kStreamClosed, -1;
  size_t got = n > 0 ? std::fread(buffer, 1, static_cast<size_t>(n), file) : 0;
  // feof turns true only once a read has tried to pass the end: reading exactly the last byte
  // leaves eof at 0 until the next read.
  eof = std::feof(file) ? 1 : 0;
  bof = 0;
  return static_cast<int>(got);
}

int TFileStream::Write(const char* text) { return Write(text, static_cast<int>(std::strlen(text))); }

int TFileStream::Write(const void* buffer, int n) {
  if (!opened) return error |= kStreamClosed, -1;
  bof = 0;
  return n > 0 ? static_cast<int>(std::fwrite(buffer, 1, static_cast<size_t>(n), file)) : 0;
}

int TFileStream::GetPos() {
  if (!opened) return error |= kStreamClosed, -1;
  return static_cast<int>(std::ftell(file));
}

int TFileStream::GetSize() {
  if (!opened) return error |= kStreamClosed, -1;
  // The position is saved before moving to the end and restored afterwards, so asking for the size
  // does not disturb reading or writing.
  long here = std::ftell(file);
  std::fseek(file, 0, SEEK_END);
  long size = std::ftell(file);
  std::fseek(file, here, SEEK_SET);
  return static_cast<int>(size);
}

int TFileStream::Seek(int offset, int whence) {
  if (!opened) return error |= kStreamClosed, -1;
  bof = 0;
  return std::fseek(file, offset, whence);
}

int TFileStream::Commit() {
  if (!opened) return error |= kStreamClosed, -1;
  return std::fflush(file);
}

int TFileStream::GetDate() {
  if (!opened) return error |= kStreamClosed, -1;
  StatWin st;
  // Looks the file up by the name that Open stored, not through the open handle.
  return stat_win(name, &st) == 0 ? static_cast<int>(st.modifyTime) : -1;
}

// ---- TMemoryStream ----

int TMemoryStream::Open(const char*, TStreamMode) {
  position = 0;
  opened = 1;
  data.count = 0;
  return 0;
}

int TMemoryStream::Read(void* buffer, int n) {
  // Seek may place position beyond the data; this test keeps the subtraction below positive.
  if (!opened || position >= data.count || n <= 0) return 0;
  if (n > data.count - position) n = data.count - position;
  std::memcpy(buffer, data.data + position, static_cast<size_t>(n));
  position += n;
  return n;
}

int TMemoryStream::Write(const char* text) { return Write(text, static_cast<int>(std::strlen(text))); }

int TMemoryStream::Write(const void* buffer, int n) {
  if (!opened || n <= 0) return 0;
  // Must precede the capacity test, whose sum could otherwise overflow. A refused write stores
  // nothing and returns 0.
  if (n > INT32_MAX - data.count) return 0;
  if (data.capacity < data.count + n) {
    // Geometric growth: a record written a few bytes at a time costs linear time, not quadratic.
    const int doubled = data.capacity > INT32_MAX / 2 ? INT32_MAX : 2 * data.capacity;
    // With count and capacity both 100, adding 8 bytes asks for 200, while adding 300 asks for
    // 400.
    data.SetCapacity(std::max(data.count + n, doubled));
  }
  std::memcpy(data.data + data.count, buffer, static_cast<size_t>(n));
  data.count += n;
  return n;
}

int TMemoryStream::Seek(int offset, int) {
  // A negative position would read in front of the data: it is taken as 0.
  if (opened) position = offset < 0 ? 0 : offset;
  return 0;
}
