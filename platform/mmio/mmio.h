// Multimedia file I/O for reading RIFF files (wave sounds): buffered reading, seeking, chunk
// descent and ascent, and direct access to the I/O buffer. Files are opened through the Windows
// path translation of platform/kernel. Only reading is offered.
// Also the PCM wave format record shared with the sound buffers.
#pragma once

#include <cstdio>

#include "platform/windef.h"

using FOURCC = DWORD;
using MMRESULT = UINT;
using HPSTR = char*;

constexpr FOURCC mmioFOURCC(char a, char b, char c, char d) {
  return static_cast<FOURCC>(static_cast<uint8_t>(a)) | (static_cast<FOURCC>(static_cast<uint8_t>(b)) << 8) |
         (static_cast<FOURCC>(static_cast<uint8_t>(c)) << 16) | (static_cast<FOURCC>(static_cast<uint8_t>(d)) << 24);
}
inline constexpr FOURCC FOURCC_RIFF = mmioFOURCC('R', 'I', 'F', 'F');
inline constexpr FOURCC FOURCC_LIST = mmioFOURCC('L', 'I', 'S', 'T');

// The wave format record: 18 bytes with 2-byte packing, so that the extra bytes of a non-PCM
// format follow cbSize directly in memory (callers allocate 18 + cbSize bytes).
#pragma pack(push, 2)
struct WAVEFORMATEX {
  WORD wFormatTag;
  WORD nChannels;
  DWORD nSamplesPerSec;
  DWORD nAvgBytesPerSec;
  WORD nBlockAlign;
  WORD wBitsPerSample;
  WORD cbSize;
};
#pragma pack(pop)
static_assert(sizeof(WAVEFORMATEX) == 18, "the wave format record is 18 bytes");
using LPWAVEFORMATEX = WAVEFORMATEX*;
inline constexpr WORD WAVE_FORMAT_PCM = 1;

struct MMIO_FILE;
using HMMIO = MMIO_FILE*;

// Result codes.
inline constexpr MMRESULT MMSYSERR_NOERROR = 0;
inline constexpr MMRESULT MMSYSERR_INVALHANDLE = 5;
inline constexpr MMRESULT MMSYSERR_INVALPARAM = 11;
inline constexpr MMRESULT MMIOERR_FILENOTFOUND = 257;
inline constexpr MMRESULT MMIOERR_OUTOFMEMORY = 258;
inline constexpr MMRESULT MMIOERR_CANNOTOPEN = 259;
inline constexpr MMRESULT MMIOERR_CANNOTCLOSE = 260;
inline constexpr MMRESULT MMIOERR_CANNOTREAD = 261;
inline constexpr MMRESULT MMIOERR_CANNOTWRITE = 262;
inline constexpr MMRESULT MMIOERR_CANNOTSEEK = 263;
inline constexpr MMRESULT MMIOERR_CANNOTEXPAND = 264;
inline constexpr MMRESULT MMIOERR_CHUNKNOTFOUND = 265;
inline constexpr MMRESULT MMIOERR_UNBUFFERED = 266;

// Open flags. Only reading is supported: MMIO_WRITE and MMIO_READWRITE fail to open.
inline constexpr DWORD MMIO_READ = 0x0;
inline constexpr DWORD MMIO_WRITE = 0x1;
inline constexpr DWORD MMIO_READWRITE = 0x2;
inline constexpr DWORD MMIO_ALLOCBUF = 0x10000;
inline constexpr DWORD MMIO_DEFAULTBUFFER = 8192;

// Descend flags.
inline constexpr UINT MMIO_FINDCHUNK = 0x10;
inline constexpr UINT MMIO_FINDRIFF = 0x20;
inline constexpr UINT MMIO_FINDLIST = 0x40;

// A chunk: its id, its size (the data bytes, the form or list type included), the form or list
// type of a RIFF or LIST chunk, and the file offset of its data (for RIFF and LIST, of the type).
struct MMCKINFO {
  FOURCC ckid = 0;
  DWORD cksize = 0;
  FOURCC fccType = 0;
  DWORD dwDataOffset = 0;
  DWORD dwFlags = 0;
};
using LPMMCKINFO = MMCKINFO*;

// The state of a file's I/O buffer, as mmioGetInfo hands it out. Bytes from pchNext up to
// pchEndRead are the file's next bytes; lBufOffset is the file offset of pchBuffer[0].
// cchBuffer given to mmioOpenA with MMIO_ALLOCBUF chooses the buffer size.
struct MMIOINFO {
  DWORD dwFlags = 0;
  UINT wErrorRet = 0;
  LONG cchBuffer = 0;
  HPSTR pchBuffer = nullptr;
  HPSTR pchNext = nullptr;
  HPSTR pchEndRead = nullptr;
  HPSTR pchEndWrite = nullptr;
  LONG lBufOffset = 0;
  LONG lDiskOffset = 0;
  HMMIO hmmio = nullptr;
};
using LPMMIOINFO = MMIOINFO*;

// Opens a file by its Windows path for reading. Null on failure; when `info` is given its
// wErrorRet receives MMIOERR_FILENOTFOUND, MMIOERR_CANNOTOPEN or MMIOERR_OUTOFMEMORY.
HMMIO mmioOpenA(LPCSTR fileName, LPMMIOINFO info, DWORD openFlags);
MMRESULT mmioClose(HMMIO file, UINT flags);
// Reads up to `count` bytes; returns the bytes read (0 at the end of the file), -1 on error.
LONG mmioRead(HMMIO file, HPSTR buffer, LONG count);
// origin is SEEK_SET, SEEK_CUR or SEEK_END of <cstdio>. Returns the new position, or -1 (a
// position before the start or past 2 GiB, or another origin).
LONG mmioSeek(HMMIO file, LONG offset, int origin);

// Without flags, reads the chunk header at the current position. MMIO_FINDCHUNK looks for the
// chunk whose id is ck->ckid, MMIO_FINDRIFF / MMIO_FINDLIST for a RIFF / LIST chunk whose type
// is ck->fccType, skipping other chunks (each padded to an even size), within `parent` when given.
// On success the position is at the chunk's data (behind the type of a RIFF or LIST chunk).
// MMIOERR_CHUNKNOTFOUND when the file or the parent ends first.
MMRESULT mmioDescend(HMMIO file, LPMMCKINFO ck, const MMCKINFO* parent, UINT flags);
// Moves to the end of the chunk, padded to an even size.
MMRESULT mmioAscend(HMMIO file, LPMMCKINFO ck, UINT flags);

// Direct buffer access: GetInfo hands out the buffer state, the caller reads from pchNext and
// advances it, Advance (MMIO_READ) refills the buffer with the bytes following pchNext (an empty
// buffer at the end of the file), SetInfo gives the advanced state back.
// Advance and GetInfo's buffer need a file opened with MMIO_ALLOCBUF (else MMIOERR_UNBUFFERED).
MMRESULT mmioGetInfo(HMMIO file, LPMMIOINFO info, UINT flags);
MMRESULT mmioSetInfo(HMMIO file, const MMIOINFO* info, UINT flags);
MMRESULT mmioAdvance(HMMIO file, LPMMIOINFO info, UINT flags);
