// Container files: many named items, each written once, in one data file, with a directory file
// beside it (data file name + ".hdr") that maps names to offsets and sizes through 1024 hash
// buckets. After Open of an item name, the stream's Read and Write work on that item.
//
// Directory file, little-endian: 64-byte header (entry count at 4, data size at 8, the rest
// zero), the bucket count 1024, then per bucket an entry count n and n entries of 148 bytes
// (name 132, two reserved words, offset at 140, size at 144). The directory is checked against
// the data when it is read: counts bounded by the file, every entry inside the data.
#pragma once

#include <cstdint>

#include "engine3d/stream/stream.h"

// sctCache marks a cache: items can always be rebuilt, so a directory that does not match its
// data empties the container. Any other type refuses to open on a mismatch.
enum TStreamContainerType { sctCache = 0, sctPermanent = 1 };

class TStreamContainer : public TStream {
 public:
  virtual int OpenContainer(const char* name, int create, TStreamContainerType type) = 0;
  virtual int CreateContainer(const char* name, TStreamContainerType type) = 0;
  virtual int ContainerOpened() = 0;
  virtual void CloseContainer() = 0;
  virtual int CleanContainer() { return 0; }

 protected:
  ~TStreamContainer() = default;
};

struct TContainerEntry {
  char name[132];
  int32_t reserved[2];
  int32_t offset;
  int32_t size;
};
static_assert(sizeof(TContainerEntry) == 148);

inline constexpr int kContainerBuckets = 1024;
inline constexpr int kContainerHeaderBytes = 64;
inline constexpr int kContainerEntryBytes = 148;

class TFileStreamContainer : public TStreamContainer {
 public:
  TFileStreamContainer();
  TFileStreamContainer(const char* itemName, TStreamMode mode);  // opens nothing: no container yet
  TFileStreamContainer(const TFileStreamContainer&) = delete;
  TFileStreamContainer& operator=(const TFileStreamContainer&) = delete;
  ~TFileStreamContainer();

  // 0 open; 1 the data file cannot be opened (or re-created after a purge); 2 the directory
  // does not match the data and the type is not sctCache.
  int OpenContainer(const char* name, int create, TStreamContainerType type) override;
  int CreateContainer(const char* name, TStreamContainerType type) override;  // 0, or 1
  int ContainerOpened() override { return containerOpen; }
  void CloseContainer() override;  // commits the directory, closes the data file

  // 0 item open; 2 no container; -2 write mode and the name exists; -1 not found or bad mode.
  int Opened() override { return containerOpen && itemOpen; }
  int Open(const char* itemName, TStreamMode mode) override;
  void Close() override;
  int Read(void* buffer, int n) override;
  int Write(const char* text) override;
  int Write(const void* buffer, int n) override;
  int GetPos() override;   // not supported: -1
  int GetSize() override;  // not supported: -1
  int Seek(int offset, int whence) override;  // not supported: -1
  int Eof() override { return eof; }
  int Bof() override { return bof; }
  // Writes the directory file (through a temporary file, then a rename). 0, or -1 with a log
  // line naming the file when it cannot be written.
  int Commit() override;

  // Reads the directory file; false (with a log line) when it is damaged.
  bool ReadHeader();

  int EntryTotal() const { return entryCount; }
  const TContainerEntry* CurrentEntry() const;

  int containerOpen = 0;
  int itemOpen = 0;
  int dataSize = 0;
  int position = 0;
  int eof = 0;
  int bof = 0;
  uint8_t header[kContainerHeaderBytes] = {};
  int entryCount = 0;
  THash<TContainerEntry, kContainerBuckets> directory;
  int currentBucket = -1;  // the current entry, while an item is open
  int currentIndex = -1;
  int mode = 0;
  char containerName[128] = {};
  TFileStream dataStream;
  TFileStream dirStream;
  int error = 0;

 private:
  TContainerEntry* Find(const char* itemName, int* bucket, int* index);
  void EmptyDirectory();
};
