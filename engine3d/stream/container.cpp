// Container files.
#include "engine3d/stream/container.h"

#include <cstring>
#include <string>

#include "engine3d/system/log.h"
#include "platform/kernel/file.h"

namespace {

// Stores named items one after another in a data file and keeps their names, offsets and sizes in
// a hashed directory in memory. OpenContainer loads the directory through ReadHeader and compares
// its data size with the real file. Open then finds or adds an entry, Read and Write move through
// the data file from the entry's offset, and Close records the size of a new item. CloseContainer
// closes the item before Commit writes the directory, because that size is set only by Close.
// These calls share one current entry and one position, so only one item is open at a time.
int32_t GetLE32(const uint8_t* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                              static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

void PutLE32(uint8_t* p, int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  p[0] = static_cast<uint8_t>(u), p[1] = static_cast<uint8_t>(u >> 8);
  p[2] = static_cast<uint8_t>(u >> 16), p[3] = static_cast<uint8_t>(u >> 24);
}

// Reads exactly n bytes; false on a short read.
bool ReadExact(TFileStream& s, void* buffer, int n) { return s.Read(buffer, n) == n; }

bool WriteExact(TFileStream& s, const void* buffer, int n) { return s.Write(buffer, n) == n; }

// The bucket number is part of the file format: ReadHeader puts entries back into the bucket they
// were stored under without hashing the names again. A different hash would make Find look in the
// wrong bucket for existing items.
int Bucket(const char* name) { return THash<TContainerEntry, kContainerBuckets>::Bucket(NameHash(name)); }

}  // namespace

TFileStreamContainer::TFileStreamContainer() = default;

TFileStreamContainer::TFileStreamContainer(const char* itemName, TStreamMode m) { Open(itemName, m); }

TFileStreamContainer::~TFileStreamContainer() {
  if (itemOpen) Close();
  CloseContainer();
  if (dataStream.Opened()) dataStream.Close();
  if (dirStream.Opened()) dirStream.Close();
}

void TFileStreamContainer::EmptyDirectory() {
  for (int b = 0; b < kContainerBuckets; ++b) directory[b].count = 0;  // storage kept
  entryCount = 0;
}

// The result points into the bucket's own array and is null while no item is current.
const TContainerEntry* TFileStreamContainer::CurrentEntry() const {
  return currentBucket < 0 ? nullptr : &directory[currentBucket][currentIndex];
}

// Compares names exactly, case included, within one bucket. bucket and index are set only on a
// hit, so callers must give them a value beforehand.
TContainerEntry* TFileStreamContainer::Find(const char* itemName, int* bucket, int* index) {
  const int b = Bucket(itemName);
  TArray<TContainerEntry>& list = directory[b];
  for (int i = 0; i < list.count; ++i) {
    if (std::strcmp(list[i].name, itemName) == 0) {
      *bucket = b, *index = i;
      return &list[i];
    }
  }
  return nullptr;
}

// Opening for writing is what makes the file; the type plays no part, and no directory file is
// written here.
int TFileStreamContainer::CreateContainer(const char* name, TStreamContainerType) {
  TFileStream created(name, smWrite);
  if (!created.Opened()) return 1;
  created.Close();
  return 0;
}

int TFileStreamContainer::OpenContainer(const char* name, int create, TStreamContainerType type) {
  if (containerOpen) CloseContainer();
  // A failed open may just mean that the file does not exist yet, so with create set it is made
  // and opened a second time.
  if (dataStream.Open(name, smUpdate) != 0 && create) {
    CreateContainer(name, type);
    dataStream.Open(name, smUpdate);
  }
  if (!dataStream.Opened()) {
    if (pLog->enabled) pLog->Add("TFileStreamContainer::OpenContainer(%s) error: Unable to open file.", name);
    return 1;
  }
  std::snprintf(containerName, sizeof containerName, "%s", name);
  const bool sound = ReadHeader();
  if (!sound || dataStream.GetSize() != dataSize) {
    // containerOpen is still 0 on this path, so CloseContainer and the destructor do not commit
    // the emptied directory over the one on disk.
    if (type != sctCache) {
      if (pLog->enabled) pLog->Add("TFileStreamContainer::OpenContainer(%s) error: Integrity check error.", name);
      dataStream.Close();
      EmptyDirectory();
      return 2;
    }
    if (pLog->enabled)
      pLog->Add("TFileStreamContainer::OpenContainer(%s,sctCache) error: Integrity check error - file purged.", name);
    dataSize = 0;
    EmptyDirectory();
    // The data file has to be closed before CreateContainer opens the same name for writing; it is
    // then reopened for update.
    dataStream.Close();
    CreateContainer(name, sctCache);
    if (dataStream.Open(name, smUpdate) != 0) {
      if (pLog->enabled) pLog->Add("TFileStreamContainer::OpenContainer(%s) error: Unable to open file.", name);
      return 1;
    }
  }
  containerOpen = 1;
  return 0;
}

bool TFileStreamContainer::ReadHeader() {
  const std::string hdr = std::string(containerName) + ".hdr";
  if (dirStream.Open(hdr.c_str(), smRead) != 0) return true;  // no directory yet: empty
  const int fileSize = dirStream.GetSize();
  const char* problem = nullptr;
  uint8_t head[kContainerHeaderBytes];
  uint8_t word[4];
  if (!ReadExact(dirStream, head, kContainerHeaderBytes)) {
    problem = "header cut short";
  } else {
    std::memcpy(header, head, sizeof header);
    if (!ReadExact(dirStream, word, 4)) problem = "bucket count missing";
  }
  // word holds the bucket count only when both reads above succeeded, hence the test of problem
  // first.
  if (!problem && GetLE32(word) == kContainerBuckets) {
    EmptyDirectory();
    int total = 0;
    const int32_t dataBytes = GetLE32(header + 8);
    for (int b = 0; b < kContainerBuckets && !problem; ++b) {
      if (!ReadExact(dirStream, word, 4)) {
        problem = "bucket list cut short";
        break;
      }
      const int32_t n = GetLE32(word);
      const int64_t left = static_cast<int64_t>(fileSize) - dirStream.GetPos();
      // Checked before SetCapacity so that a damaged count cannot ask for a huge array. The
      // product is taken in 64 bits; with 1000 bytes left, 6 entries (888 bytes) pass and 7 (1036)
      // do not.
      if (n < 0 || static_cast<int64_t>(n) * kContainerEntryBytes > left) {
        problem = "bucket entry count larger than the file";
        break;
      }
      TArray<TContainerEntry>& list = directory[b];
      list.SetCapacity(n);
      for (int i = 0; i < n; ++i) {
        uint8_t raw[kContainerEntryBytes];
        if (!ReadExact(dirStream, raw, kContainerEntryBytes)) {
          problem = "entry cut short";
          break;
        }
        TContainerEntry e{};
        std::memcpy(e.name, raw, sizeof e.name);
        // Forces an end on the name, as strcmp in Find would otherwise run past the field.
        e.name[127] = 0;  // names hold at most 127 characters
        e.offset = GetLE32(raw + 140);
        e.size = GetLE32(raw + 144);
        // The 64-bit sum cannot wrap, and passing the test also means that offset + size fits an
        // int, which Read and Write rely on. An entry at 100 with size 50 needs at least 150 data
        // bytes.
        if (e.offset < 0 || e.size < 0 || static_cast<int64_t>(e.offset) + e.size > dataBytes) {
          problem = "entry outside the data";
          break;
        }
        list.Add(e);
      }
      total += list.count;
    }
    entryCount = total;
    if (!problem && total != GetLE32(header + 4)) problem = "entry count differs from the buckets";
  }
  dirStream.Close();
  // OpenContainer compares this value with the real size of the data file.
  dataSize = GetLE32(header + 8);
  if (problem) {
    if (pLog->enabled) pLog->Add("TFileStreamContainer::ReadHeader(%s) error: %s.", hdr.c_str(), problem);
    EmptyDirectory();
    return false;
  }
  return true;
}

// Writes the complete directory to a temporary file and swaps it in only when every step has
// succeeded, so a failure leaves the previous directory file as it was. Sizes come from the
// entries, and that of an item being written is filled in by Close.
int TFileStreamContainer::Commit() {
  if (!containerName[0]) return -1;  // no container was ever opened
  PutLE32(header + 4, entryCount);
  PutLE32(header + 8, dataSize);
  const std::string hdr = std::string(containerName) + ".hdr";
  const std::string temp = hdr + ".tmp";
  bool ok = dirStream.Open(temp.c_str(), smWrite) == 0;
  if (ok) {
    uint8_t word[4];
    ok = WriteExact(dirStream, header, kContainerHeaderBytes);
    PutLE32(word, kContainerBuckets);
    ok = ok && WriteExact(dirStream, word, 4);
    for (int b = 0; b < kContainerBuckets && ok; ++b) {
      const TArray<TContainerEntry>& list = directory[b];
      PutLE32(word, list.count);
      ok = WriteExact(dirStream, word, 4);
      for (int i = 0; i < list.count && ok; ++i) {
        uint8_t raw[kContainerEntryBytes] = {};
        // Copies the name only up to its end, so the rest of the zeroed record stays zero in the
        // file. A name without an end in 127 bytes is cut there, which leaves room for the final
        // zero.
        const void* end = std::memchr(list[i].name, 0, 127);
        const size_t len = end ? static_cast<size_t>(static_cast<const char*>(end) - list[i].name) : 127;
        std::memcpy(raw, list[i].name, len);
        PutLE32(raw + 140, list[i].offset);
        PutLE32(raw + 144, list[i].size);
        ok = WriteExact(dirStream, raw, kContainerEntryBytes);
      }
    }
    // Commit stands first in the condition so that it runs even after a failed write; the stream
    // must then be closed before the file can be renamed or deleted.
    ok = dirStream.Commit() == 0 && ok;
    dirStream.Close();
    ok = ok && MoveFileExA(temp.c_str(), hdr.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!ok) DeleteFileA(temp.c_str());
  }
  if (!ok) {
    if (pLog->enabled)
      pLog->Add("TFileStreamContainer::Commit(%s) error: Unable to write the directory file.", hdr.c_str());
    return -1;
  }
  return 0;
}

void TFileStreamContainer::CloseContainer() {
  if (!containerOpen) return;
  if (itemOpen) Close();
  Commit();
  dataStream.Close();
  containerOpen = 0;
}

// Mode 0 looks up an existing item, mode 1 adds a new one, and any other mode ends as not found.
// An item left open is closed first, which also brings dataSize up to date for the offset of a new
// item.
int TFileStreamContainer::Open(const char* itemName, TStreamMode m) {
  if (!containerOpen) return 2;
  if (itemOpen) Close();
  SetName(itemName);
  mode = m;
  error = 0;
  itemOpen = 0;
  currentBucket = currentIndex = -1;
  int b = -1, i = -1;
  TContainerEntry* entry = nullptr;
  if (m == 0) {
    entry = Find(name, &b, &i);
  } else if (m == 1) {
    // An item is written once, so an existing name is refused before the directory changes.
    if (Find(name, &b, &i)) return -2;
    TContainerEntry e{};
    std::memcpy(e.name, name, sizeof name);
    // New data goes at the end of the data file: with dataSize 5000 the item starts at 5000. Its
    // size stays 0 until Close.
    e.offset = dataSize;
    b = Bucket(name);
    i = directory[b].Add(e);
    ++entryCount;
    entry = &directory[b][i];
  }
  if (!entry) {
    error |= kStreamOpenFailed;
    return -1;
  }
  currentBucket = b, currentIndex = i;
  position = entry->offset;
  dataStream.Seek(entry->offset, SEEK_SET);
  itemOpen = 1;
  eof = 0;
  bof = 1;
  return 0;
}

void TFileStreamContainer::Close() {
  if (currentBucket >= 0) {
    TContainerEntry& e = directory[currentBucket][currentIndex];
    // The data file's position is the end of the written item: offset 1000 and position 1300 give
    // size 300.
    if (mode == 1) e.size = dataStream.GetPos() - e.offset;
    currentBucket = currentIndex = -1;
    itemOpen = 0;
  } else {
    error |= kStreamClosed;
  }
  // Takes the size from the file itself, as the next new item is placed there.
  if (dataStream.Opened()) dataSize = dataStream.GetSize();
}

int TFileStreamContainer::Read(void* buffer, int n) {
  if (!itemOpen) return error |= kStreamClosed, -1;
  bof = 0;
  const TContainerEntry& e = directory[currentBucket][currentIndex];
  const int end = e.offset + e.size;
  if (mode == 1 || n <= 0) return 0;
  const int got = dataStream.Read(buffer, n);
  eof = dataStream.Eof();
  if (got < 0) return got;
  // The read is not limited to the item beforehand, so it can run into the next one and the
  // surplus is taken back here. For an item at 100 with size 50 and position 130, a read of 40
  // reaches 170; it returns 20 and leaves position at 150. Buffer bytes beyond the returned count
  // do not belong to the item.
  if (position + got > end) {
    eof = 1;
    dataStream.Seek(end, SEEK_SET);
    const int counted = end - position;
    position = end;
    return counted;
  }
  position += got;
  return got;
}

int TFileStreamContainer::Write(const char* text) { return Write(text, static_cast<int>(std::strlen(text))); }

int TFileStreamContainer::Write(const void* buffer, int n) {
  if (!itemOpen) return error |= kStreamClosed, -1;
  bof = 0;
  if (n <= 0) return 0;
  if (mode != 1) {
    // An item read back is overwritten in place, never past its end into the next item.
    const TContainerEntry& e = directory[currentBucket][currentIndex];
    // An item at 100 with size 50 and position 140 has room for 10 bytes, so a write of 30 is cut
    // to 10.
    const int room = e.offset + e.size - position;
    if (n > room) n = room > 0 ? room : 0;
    if (n == 0) return 0;
    dataStream.Seek(position, SEEK_SET);  // switching from reading to writing needs a seek
  }
  const int written = dataStream.Write(buffer, n);
  // Seeks again so that a read may follow the write, and so that the file stands where position
  // will be.
  if (mode != 1) dataStream.Seek(position + (written > 0 ? written : 0), SEEK_SET);
  if (written > 0) {
    position += written;
    // Only a new item lengthens the data; overwriting leaves dataSize alone.
    if (mode == 1) dataSize += written;
  }
  return written;
}

int TFileStreamContainer::GetPos() {
  if (!itemOpen) error |= kStreamClosed;
  return -1;
}

int TFileStreamContainer::GetSize() {
  if (!itemOpen) error |= kStreamClosed;
  return -1;
}

int TFileStreamContainer::Seek(int, int) {
  if (!itemOpen) error |= kStreamClosed;
  return -1;
}
