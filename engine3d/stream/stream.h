// Byte streams: the abstract TStream, a stream on a C runtime file and a stream in memory.
//
// Names are Windows-style paths as the engine builds them; TFileStream opens them through the
// platform layer's path translation.
#pragma once

#include <cstdint>
#include <cstdio>

#include "engine3d/globals/tarray.h"

// 1 = write ("wb": created or emptied), 2 = update ("rb+": must exist), anything else = read.
// Of type int: the network streams pass their own modes (client, server) through it.
enum TStreamMode : int { smRead = 0, smWrite = 1, smUpdate = 2 };

// Error flag bits of TFileStream (and of the container stream).
inline constexpr int kStreamOpenFailed = 1;  // TFileStream: the last open failed; container: item not found
inline constexpr int kStreamClosed = 2;      // an operation was tried without an open stream / item

class TStream {
 public:
  TStream() { name[0] = 0; }
  TStream(const TStream& other);
  TStream& operator=(const TStream& other);

  virtual int Opened() = 0;
  virtual int Open(const char* name, TStreamMode mode) = 0;
  virtual void Close() = 0;
  virtual int Read(void* buffer, int n) = 0;
  virtual int Write(const char* text) = 0;
  virtual int Write(const void* buffer, int n) = 0;
  virtual int GetPos() { return 0; }
  virtual int GetSize() { return 0; }
  virtual int Seek(int offset, int whence) { return (void)offset, (void)whence, 0; }
  virtual int Eof() { return 0; }
  virtual int Bof() { return 0; }
  virtual int Lock() { return 0; }
  virtual int Unlock() { return 0; }
  virtual int Commit() { return 0; }

  // Reads one line ended by a carriage return; the byte after the carriage return (the line
  // feed) is consumed and replaced by the terminator. Returns one less than the number of
  // characters before the carriage return (0 for one character or none), -1 at the end of the
  // stream with nothing read, or the number of bytes read (no terminator) when the stream ends
  // or max (when > 0) bytes were read first. A line feed alone does not end a line.
  int Readln(char* buffer, int max);

  void SetName(const char* text);

  char name[128];

 protected:
  ~TStream() = default;  // streams are destroyed through their concrete type
};

class TFileStream : public TStream {
 public:
  TFileStream() = default;
  TFileStream(const char* name, TStreamMode mode) { Open(name, mode); }
  TFileStream(const TFileStream&) = delete;
  TFileStream& operator=(const TFileStream&) = delete;
  ~TFileStream();

  int Opened() override { return opened; }
  int Open(const char* name, TStreamMode mode) override;  // 0 or -1 (error bit 1)
  void Close() override;
  int Read(void* buffer, int n) override;                 // bytes read, -1 when closed
  int Write(const char* text) override;
  int Write(const void* buffer, int n) override;          // bytes written, -1 when closed
  int GetPos() override;
  int GetSize() override;
  int Seek(int offset, int whence) override;              // 0 done; -1 closed or failed
  int Eof() override { return eof; }
  int Bof() override { return bof; }
  int Commit() override;

  // Modification time of the open file in seconds since 1970; -1 when closed.
  int GetDate();

  int eof = 0;
  int bof = 0;
  FILE* file = nullptr;
  int opened = 0;
  int error = 0;
};

class TMemoryStream : public TStream {
 public:
  TMemoryStream() = default;
  TMemoryStream(const char* name, TStreamMode mode) { Open(name, mode); }
  TMemoryStream(const TMemoryStream&) = default;
  TMemoryStream& operator=(const TMemoryStream&) = default;
  ~TMemoryStream() = default;

  int Opened() override { return opened; }
  int Open(const char* name, TStreamMode mode) override;  // position 0, length 0, storage kept
  void Close() override { opened = 0; }
  int Read(void* buffer, int n) override;
  int Write(const char* text) override;
  int Write(const void* buffer, int n) override;          // appends at the end, position unchanged
  int GetPos() override { return position; }
  int GetSize() override { return data.count; }
  int Seek(int offset, int whence) override;              // position = offset (whence ignored)
  int Eof() override { return position >= data.count; }

  uint8_t* GetBuffer() { return data.data; }

  int opened = 0;
  int position = 0;
  TArray<uint8_t> data;
};
