// Files over Windows paths: the Win32 file calls the game and the engine use, the C runtime
// open with Windows text mode, and the C runtime file helpers, all through the one path
// translation of platform/kernel/path.h. Paths that the translation refuses fail like missing
// files (ERROR_PATH_NOT_FOUND / ERROR_INVALID_NAME, errno ENOENT).
#pragma once

#include <cstdio>
#include <functional>
#include <string>

#include "platform/kernel/handle.h"
#include "platform/windef.h"

inline constexpr DWORD GENERIC_READ = 0x80000000u;
inline constexpr DWORD GENERIC_WRITE = 0x40000000u;

inline constexpr DWORD FILE_SHARE_READ = 0x1;
inline constexpr DWORD FILE_SHARE_WRITE = 0x2;
inline constexpr DWORD FILE_SHARE_DELETE = 0x4;

inline constexpr DWORD CREATE_NEW = 1;
inline constexpr DWORD CREATE_ALWAYS = 2;
inline constexpr DWORD OPEN_EXISTING = 3;
inline constexpr DWORD OPEN_ALWAYS = 4;
inline constexpr DWORD TRUNCATE_EXISTING = 5;

inline constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x1;
inline constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
inline constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x20;
inline constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
inline constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFFu;
inline constexpr DWORD FILE_FLAG_SEQUENTIAL_SCAN = 0x08000000u;

inline constexpr DWORD FILE_BEGIN = 0;
inline constexpr DWORD FILE_CURRENT = 1;
inline constexpr DWORD FILE_END = 2;
inline constexpr DWORD INVALID_SET_FILE_POINTER = 0xFFFFFFFFu;
inline constexpr DWORD INVALID_FILE_SIZE = 0xFFFFFFFFu;

inline constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x1;
inline constexpr DWORD MOVEFILE_COPY_ALLOWED = 0x2;
inline constexpr DWORD MOVEFILE_WRITE_THROUGH = 0x8;

struct SECURITY_ATTRIBUTES;
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;
struct OVERLAPPED;
using LPOVERLAPPED = OVERLAPPED*;
using LPDWORD = DWORD*;
using PLONG = LONG*;

// Share modes, security attributes, flags and templates are accepted and ignored. Returns
// INVALID_HANDLE_VALUE on failure. OPEN_ALWAYS and CREATE_ALWAYS on an existing file set
// ERROR_ALREADY_EXISTS, as Windows does.
HANDLE CreateFileA(LPCSTR fileName, DWORD desiredAccess, DWORD shareMode, LPSECURITY_ATTRIBUTES security,
                   DWORD creationDisposition, DWORD flagsAndAttributes, HANDLE templateFile);
// Reading at the end of the file succeeds with 0 bytes read. `overlapped` must be null.
BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD toRead, LPDWORD read, LPOVERLAPPED overlapped);
BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD toWrite, LPDWORD written, LPOVERLAPPED overlapped);
// Returns the low 32 bits of the new position (the high ones into *distanceHigh when given);
// INVALID_SET_FILE_POINTER with ERROR_NEGATIVE_SEEK before the start of the file.
DWORD SetFilePointer(HANDLE file, LONG distance, PLONG distanceHigh, DWORD moveMethod);
DWORD GetFileSize(HANDLE file, LPDWORD sizeHigh);
BOOL FlushFileBuffers(HANDLE file);
BOOL SetEndOfFile(HANDLE file);

BOOL DeleteFileA(LPCSTR fileName);
BOOL CreateDirectoryA(LPCSTR pathName, LPSECURITY_ATTRIBUTES security);
BOOL RemoveDirectoryA(LPCSTR pathName);
// Fails with ERROR_ALREADY_EXISTS when the target exists.
BOOL MoveFileA(LPCSTR existingName, LPCSTR newName);
// MOVEFILE_REPLACE_EXISTING replaces the target in one step (a reader sees the old or the new
// file, never a part); MOVEFILE_WRITE_THROUGH flushes the file to the disc before the move (a
// flush that fails refuses the move, so the target stays as it was) and the folder after it.
BOOL MoveFileExA(LPCSTR existingName, LPCSTR newName, DWORD flags);
DWORD GetFileAttributesA(LPCSTR fileName);
inline constexpr DWORD MAX_PATH = 260;
// Creates a new, empty file of a unique name "<prefix, 3 characters at most><4 hex digits>.tmp"
// in the folder (unique 0; created exclusively, so two processes never share one) and writes
// its Windows path into tempFileName (MAX_PATH bytes). Returns the number used, 0 on failure.
UINT GetTempFileNameA(LPCSTR pathName, LPCSTR prefixString, UINT unique, LPSTR tempFileName);
// Removes the files of the folder named as GetTempFileNameA names them with this prefix
// ("<prefix><1 to 4 hex digits>.tmp", any letter case): what writers stopped mid-way (a crash)
// left. Only for a caller that knows no writer of those names runs now (the game holds its
// single-copy lock). Returns the number removed.
int RemoveLeftoverTempFiles(LPCSTR pathName, LPCSTR prefixString);

// The game's current folder: the game folder of platform/kernel/path.h (the process's current
// folder unless one was set), as a host path without a trailing slash, so that paths built from
// it ("<current folder>\video.cfg") translate. Returns the length written, or the size needed
// (with the terminating zero) when the buffer is too small.
DWORD GetCurrentDirectoryA(DWORD bufferLength, LPSTR buffer);
// The program's own path (module must be null). Returns the length copied; a too small buffer
// receives a cut, terminated text and the result is the buffer size.
DWORD GetModuleFileNameA(HINSTANCE module, LPSTR fileName, DWORD size);

// C runtime fopen over a Windows path, with the Windows meaning of the mode: without 'b' the
// file is in text mode (as Windows' default), where reading drops the CR of each CR LF and
// stops at a Ctrl-Z, and writing turns each LF into CR LF. 'b' gives the raw bytes. 't' is
// accepted. The result is an ordinary FILE* (fread, fgets, fprintf, fseek, ftell, fclose); a
// text-mode stream has no file descriptor (fileno gives -1), and its ftell counts file bytes.
FILE* fopen_win(const char* windowsPath, const char* mode);

// C runtime helpers over Windows paths. Names end in _win so they never clash with libc.
// access_win: mode 0 tests existence, 2 write, 4 read, 6 both; 0 when allowed, -1 otherwise.
int access_win(const char* windowsPath, int mode);
int remove_win(const char* windowsPath);
int mkdir_win(const char* windowsPath);

// What the game takes from _stat: fixed-width size and time fields.
struct StatWin {
  uint32_t mode = 0;       // 0x4000 folder, 0x8000 regular file
  int64_t size = 0;        // bytes
  int64_t modifyTime = 0;  // seconds since 1970
};
inline constexpr uint32_t STATWIN_IFDIR = 0x4000;
inline constexpr uint32_t STATWIN_IFREG = 0x8000;
int stat_win(const char* windowsPath, StatWin* out);
// The same of the running program's own file.
int stat_module(StatWin* out);

namespace platform {

// Reads a whole file given by a Windows path into bytes, raw. False (with a reason naming the
// file in *error when given) when it cannot be read.
bool ReadWholeFile(const char* windowsPath, std::string& bytes, std::string* error = nullptr);

// Why the last file call on a Windows path failed, in words (error: the errno it left): "it is
// missing", "it is a folder, not a file", "refused: " and the path layer's reason for a name or
// link it refuses ("it is a link that leads to nothing", "a link on its way leads outside the
// game folder", ...), else the system's reason.
std::string FileFaultReason(int error);
inline constexpr const char kFileMissing[] = "it is missing";

// Removes the plain files (not folders or links) of a host folder inside the game or disc folder
// whose names `ours` accepts (given the folder's descriptor, to look at the file relative to
// it); returns the number removed.
int RemoveFilesNamed(const std::string& hostFolder, const std::function<bool(int folder, const char* name)>& ours);

}  // namespace platform
