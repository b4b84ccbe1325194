// Buffered RIFF file reading over the kernel's file calls.
#include "platform/mmio/mmio.h"

#include <cstring>
#include <limits>
#include <new>
#include <vector>

#include "platform/kernel/file.h"

// An open file with its read buffer. 0 <= next <= end <= buffer.size() holds throughout, and the
// current position is derived from bufOffset and next, not from the handle's own file pointer. The
// destructor does not close the handle; mmioClose does.
struct MMIO_FILE {
  HANDLE file = INVALID_HANDLE_VALUE;
  bool exposed = false;      // opened with MMIO_ALLOCBUF: the buffer may be handed out
  std::vector<char> buffer;  // bytes of the file from bufOffset on
  int64_t bufOffset = 0;
  size_t next = 0;  // index of the byte at the current position
  size_t end = 0;   // bytes of the buffer that hold file data
  int64_t Position() const { return bufOffset + static_cast<int64_t>(next); }
};

namespace {

// Positions are returned as LONG, so a seek beyond this is refused.
constexpr int64_t kMaxPosition = std::numeric_limits<LONG>::max();
constexpr LONG kMaxBuffer = 16 * 1024 * 1024;

bool Valid(HMMIO file) { return file != nullptr && file->file != INVALID_HANDLE_VALUE; }

// Loads the buffer with the file bytes from `position` on. False when the file cannot be read;
// at the end of the file the buffer is simply empty.
bool Fill(HMMIO f, int64_t position) {
  // The position is recorded before any call can fail, so after an error the buffer is empty but
  // the current position still stands at `position`.
  f->bufOffset = position;
  f->next = 0;
  f->end = 0;
  // INVALID_SET_FILE_POINTER can also be the low half of a valid position, so only an error set
  // after this reset counts as failure.
  SetLastError(ERROR_SUCCESS);
  LONG high = static_cast<LONG>(position >> 32);
  DWORD low = SetFilePointer(f->file, static_cast<LONG>(position & 0xFFFFFFFF), &high, FILE_BEGIN);
  if (low == INVALID_SET_FILE_POINTER && GetLastError() != ERROR_SUCCESS) return false;
  DWORD got = 0;
  if (!ReadFile(f->file, f->buffer.data(), static_cast<DWORD>(f->buffer.size()), &got, nullptr)) return false;
  f->end = got;
  return true;
}

// Moves the current position without reading; the buffer is kept when the position lies in it.
bool MoveTo(HMMIO f, int64_t position) {
  if (position < 0 || position > kMaxPosition) return false;
  // The end of the data counts as inside. With bufOffset 8192 and end 4096, position 9000 sets
  // next to 808 and 12288 sets it to 4096, where the next read refills; 20000 empties the buffer
  // and starts it there.
  if (position >= f->bufOffset && position <= f->bufOffset + static_cast<int64_t>(f->end)) {
    f->next = static_cast<size_t>(position - f->bufOffset);
  } else {
    f->bufOffset = position;
    f->next = 0;
    f->end = 0;
  }
  return true;
}

// Reads exactly `count` bytes; false when the file ends first or cannot be read.
bool ReadExact(HMMIO f, void* out, LONG count) { return mmioRead(f, static_cast<HPSTR>(out), count) == count; }

// Built byte by byte, so the result depends on neither the host's byte order nor the alignment of
// p.
DWORD Le32(const unsigned char* p) {
  return static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) | (static_cast<DWORD>(p[2]) << 16) |
         (static_cast<DWORD>(p[3]) << 24);
}

void FillInfo(HMMIO f, LPMMIOINFO info) {
  *info = MMIOINFO{};
  info->hmmio = f;
  // Without MMIO_ALLOCBUF the caller learns only the handle; the pointers and offsets stay at
  // their defaults.
  if (!f->exposed) return;
  info->dwFlags = MMIO_ALLOCBUF | MMIO_READ;
  info->cchBuffer = static_cast<LONG>(f->buffer.size());
  // The pointers stay valid until mmioClose, because the buffer is sized once in mmioOpenA. The
  // bytes behind them change with each Fill.
  info->pchBuffer = f->buffer.data();
  info->pchNext = f->buffer.data() + f->next;
  info->pchEndRead = f->buffer.data() + f->end;
  info->pchEndWrite = f->buffer.data() + f->buffer.size();
  info->lBufOffset = static_cast<LONG>(f->bufOffset);
  info->lDiskOffset = static_cast<LONG>(f->bufOffset + static_cast<int64_t>(f->end));
}

// Takes the caller's read position from a handed-out buffer state.
MMRESULT TakeNext(HMMIO f, const MMIOINFO* info) {
  if (!f->exposed) return MMSYSERR_NOERROR;
  const char* base = f->buffer.data();
  // pchNext may equal the end of the data, meaning that all of it was used. It is measured against
  // the present buffer, so the state must not date from before a refill.
  if (info->pchNext < base || info->pchNext > base + f->end) return MMSYSERR_INVALPARAM;
  f->next = static_cast<size_t>(info->pchNext - base);
  return MMSYSERR_NOERROR;
}

}  // namespace

HMMIO mmioOpenA(LPCSTR fileName, LPMMIOINFO info, DWORD openFlags) {
  auto fail = [info](MMRESULT code) -> HMMIO {
    if (info) info->wErrorRet = code;
    return nullptr;
  };
  if (fileName == nullptr) return fail(MMIOERR_CANNOTOPEN);
  if (openFlags & (MMIO_WRITE | MMIO_READWRITE)) return fail(MMIOERR_CANNOTWRITE);
  LONG size = MMIO_DEFAULTBUFFER;
  if ((openFlags & MMIO_ALLOCBUF) && info && info->cchBuffer > 0) size = info->cchBuffer < kMaxBuffer ? info->cchBuffer : kMaxBuffer;
  HMMIO f = new (std::nothrow) MMIO_FILE;
  if (f == nullptr) return fail(MMIOERR_OUTOFMEMORY);
  try {
    // Allocated before the file is opened, so a failure here leaves no handle to close.
    f->buffer.resize(static_cast<size_t>(size));
  } catch (const std::bad_alloc&) {
    delete f;
    return fail(MMIOERR_OUTOFMEMORY);
  }
  f->exposed = (openFlags & MMIO_ALLOCBUF) != 0;
  f->file = CreateFileA(fileName, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f->file == INVALID_HANDLE_VALUE) {
    DWORD error = GetLastError();
    delete f;
    return fail(error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? MMIOERR_FILENOTFOUND
                                                                              : MMIOERR_CANNOTOPEN);
  }
  if (info) info->wErrorRet = MMSYSERR_NOERROR;
  return f;
}

MMRESULT mmioClose(HMMIO file, UINT) {
  if (!Valid(file)) return MMSYSERR_INVALHANDLE;
  BOOL closed = CloseHandle(file->file);
  // The object is freed even when closing fails, so the caller must not use the handle again after
  // either result.
  file->file = INVALID_HANDLE_VALUE;
  delete file;
  return closed ? MMSYSERR_NOERROR : MMIOERR_CANNOTCLOSE;
}

LONG mmioRead(HMMIO file, HPSTR out, LONG count) {
  if (!Valid(file) || count < 0 || (out == nullptr && count > 0)) return -1;
  LONG done = 0;
  while (done < count) {
    // The buffer is used up. Filling from the current position also covers the first read and a
    // seek that emptied the buffer.
    if (file->next == file->end) {
      if (!Fill(file, file->Position())) return -1;
      // An empty fill is the end of the file: the count so far is returned, which is 0 when
      // nothing was left.
      if (file->end == 0) break;
    }
    size_t take = file->end - file->next;
    // With 192 bytes left in the buffer, a read of 500 copies 192, refills, and goes on with the
    // other 308.
    if (take > static_cast<size_t>(count - done)) take = static_cast<size_t>(count - done);
    std::memcpy(out + done, file->buffer.data() + file->next, take);
    file->next += take;
    done += static_cast<LONG>(take);
  }
  return done;
}

LONG mmioSeek(HMMIO file, LONG offset, int origin) {
  if (!Valid(file)) return -1;
  int64_t base = 0;
  if (origin == SEEK_CUR) {
    base = file->Position();
  } else if (origin == SEEK_END) {
    DWORD high = 0;
    DWORD low = GetFileSize(file->file, &high);
    base = (static_cast<int64_t>(high) << 32) | low;
  } else if (origin != SEEK_SET) {
    return -1;
  }
  // Computed in 64 bits, so the sum cannot overflow before MoveTo checks it. In a file of 1000
  // bytes, SEEK_END with -100 gives 900.
  int64_t target = base + offset;
  if (!MoveTo(file, target)) return -1;
  return static_cast<LONG>(target);
}

// Searches forward from the current position, stepping over whole chunks without entering them. On
// success the position is at the chunk's data, or behind the 4-byte type for RIFF and LIST. On
// failure *ck is unchanged, but the position may have moved.
MMRESULT mmioDescend(HMMIO file, LPMMCKINFO ck, const MMCKINFO* parent, UINT flags) {
  if (!Valid(file) || ck == nullptr) return MMSYSERR_INVALPARAM;
  // ck is both request and result, so the wanted values are read before it is overwritten.
  const FOURCC wantedId = ck->ckid;
  const FOURCC wantedType = ck->fccType;
  const int64_t parentEnd = parent ? static_cast<int64_t>(parent->dwDataOffset) + parent->cksize : kMaxPosition;
  for (;;) {
    const int64_t start = file->Position();
    // A chunk header needs 8 bytes before the parent's end. A parent with its data at 8 and size
    // 100 ends at 108, so the last header may start at 100.
    if (start + 8 > parentEnd) return MMIOERR_CHUNKNOTFOUND;
    unsigned char header[8];
    if (!ReadExact(file, header, 8)) return MMIOERR_CHUNKNOTFOUND;
    MMCKINFO found;
    found.ckid = Le32(header);
    found.cksize = Le32(header + 4);
    found.dwDataOffset = static_cast<DWORD>(start + 8);
    const bool typed = found.ckid == FOURCC_RIFF || found.ckid == FOURCC_LIST;
    if (typed) {
      unsigned char type[4];
      if (!ReadExact(file, type, 4)) return MMIOERR_CHUNKNOTFOUND;
      found.fccType = Le32(type);
    }
    // Without a find flag the next chunk is taken, whatever its id.
    bool match = true;
    if (flags & MMIO_FINDCHUNK) match = found.ckid == wantedId;
    else if (flags & MMIO_FINDRIFF) match = found.ckid == FOURCC_RIFF && found.fccType == wantedType;
    else if (flags & MMIO_FINDLIST) match = found.ckid == FOURCC_LIST && found.fccType == wantedType;
    if (match) {
      *ck = found;
      return MMSYSERR_NOERROR;
    }
    // RIFF pads odd-sized chunks by one byte: data at 20 with size 5 puts the next header at 26.
    // The size of a RIFF or LIST chunk already includes its type.
    const int64_t after = static_cast<int64_t>(found.dwDataOffset) + found.cksize + (found.cksize & 1);
    if (!MoveTo(file, after)) return MMIOERR_CHUNKNOTFOUND;
  }
}

MMRESULT mmioAscend(HMMIO file, LPMMCKINFO ck, UINT) {
  if (!Valid(file) || ck == nullptr) return MMSYSERR_INVALPARAM;
  // Counted from the chunk's start, so it does not matter how much of the data was read. ck must
  // be as mmioDescend filled it.
  const int64_t after = static_cast<int64_t>(ck->dwDataOffset) + ck->cksize + (ck->cksize & 1);
  return MoveTo(file, after) ? MMSYSERR_NOERROR : MMIOERR_CANNOTSEEK;
}

MMRESULT mmioGetInfo(HMMIO file, LPMMIOINFO info, UINT) {
  if (!Valid(file)) return MMSYSERR_INVALHANDLE;
  if (info == nullptr) return MMSYSERR_INVALPARAM;
  FillInfo(file, info);
  return MMSYSERR_NOERROR;
}

MMRESULT mmioSetInfo(HMMIO file, const MMIOINFO* info, UINT) {
  if (!Valid(file)) return MMSYSERR_INVALHANDLE;
  if (info == nullptr) return MMSYSERR_INVALPARAM;
  return TakeNext(file, info);
}

// Refills from the caller's position, so unread bytes are loaded again at the front: with
// bufOffset 0, end 8192 and next 8000, the new bufOffset is 8000. At the end of the file it still
// succeeds, and pchNext equals pchEndRead.
MMRESULT mmioAdvance(HMMIO file, LPMMIOINFO info, UINT flags) {
  if (!Valid(file)) return MMSYSERR_INVALHANDLE;
  if (!file->exposed) return MMIOERR_UNBUFFERED;
  if (flags & (MMIO_WRITE | MMIO_READWRITE)) return MMIOERR_CANNOTWRITE;
  if (info) {
    MMRESULT taken = TakeNext(file, info);
    if (taken != MMSYSERR_NOERROR) return taken;
  }
  if (!Fill(file, file->Position())) {
    // Refreshed on failure too, so the caller's pointers show the emptied buffer.
    if (info) FillInfo(file, info);
    return MMIOERR_CANNOTREAD;
  }
  if (info) FillInfo(file, info);
  return MMSYSERR_NOERROR;
}
