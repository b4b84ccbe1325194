// The one translation of a Windows path, as the game builds it, into a host path.
//
// The game and the engine build paths Windows-style (`DATA\03\IMAGE\door.tga`, root = current
// folder + `\`, `cache\collision.con`, `./Default.ini`) and keep them as such. Every file call
// of platform/kernel translates them here when a file is opened or created:
// - `\` and `/` both separate components; empty components and `.` are dropped.
// - Each component is matched without regard to ASCII case against the entries of its folder,
//   since game trees are copied from a case-insensitive file system. An exact match wins over
//   a case-insensitive one; among several case-insensitive matches the first in byte order
//   wins. Folder listings are cached per folder and re-read when the folder changes.
// - A relative path is taken from the game folder: the folder given by SetGameFolder, or the
//   current folder when none is set.
// - A host-absolute path (`/home/me/game\DATA\x`, as root path + name gives) is accepted when
//   it lies in the game folder or the disc folder; the part below that folder is matched as
//   above.
// - A drive path (`D:\DATA\...`, `d:DATA`) is the game disc: it maps to the folder named by the
//   environment variable BRACKWOOD_DISC (a host path), or to the game folder when it is unset.
// - Refused with an error: any `..` component, a path starting with a single separator (the
//   root of a drive), UNC paths (`\\server\share`), absolute host paths outside the two folders,
//   and empty paths, and a symbolic link on the way whose target lies outside both folders.
//   Nothing outside the game and disc folders is reached: the file calls open through
//   OpenInside and act on entries (remove, rename, make folders, attributes) relative to the
//   folder OpenEntryFolder opens, both of which check the links again as they act.
// - A disc folder that is the root or holds the game folder is not used (it would open the
//   fence): drive paths then fail, naming the reason.
//
// Translation for opening needs every component to exist. Translation for creating needs the
// folders to exist; the last component is matched case-insensitively against an existing entry
// (so re-saving `SAVE1.vsv` replaces `save1.VSV`, as on Windows) and is kept as given when there
// is none.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

enum class PathUse {
  Open,    // every component must exist
  Create,  // the folders must exist; the last component may be new
};

enum class PathFailure { None, Refused, FolderMissing, FileMissing };

struct HostPath {
  bool ok = false;
  PathFailure failure = PathFailure::None;
  std::string path;   // host path when ok
  std::string error;  // why the path was refused or not found, naming the given path
  // Its last entry was found, no link on the way, in a listing taken or checked in the calling
  // thread's run of trusted look-ups (see TrustedListings): it is there as far as the run goes.
  bool listed = false;
};

HostPath TranslatePath(std::string_view windowsPath, PathUse use = PathUse::Open);

// Why the last path the calling thread's translations refused was refused, in words ("it is a
// link that leads to nothing", "a link on its way leads outside the game folder", ...); "" when
// none was.
std::string LastRefusal();

// While one lives on the calling thread, a folder listed or checked once is taken as listed for
// the names looked up after: a name it does not hold is not found without looking at the
// folder again. Changes made through the file calls of platform/kernel are still seen (they drop
// the listing); changes made by other programs meanwhile may not be. For runs of look-ups over
// folders that do not change under them (the files of a space as it is built).
class TrustedListings {
 public:
  TrustedListings();
  ~TrustedListings();
  TrustedListings(const TrustedListings&) = delete;
  TrustedListings& operator=(const TrustedListings&) = delete;

 private:
  uint64_t outer_;  // the run this one is nested in (0: none)
};
// Whether the calling thread is in a run of trusted look-ups.
bool TrustingListings();

// Sets the game folder (host path); an empty text returns to "the current folder".
void SetGameFolder(std::string_view hostFolder);
// The game folder as an absolute host path without a trailing slash.
std::string GameFolder();
// The disc folder (BRACKWOOD_DISC, else the game folder); "" when BRACKWOOD_DISC names the root
// or a folder holding the game folder, which are refused (disc paths then fail).
std::string DiscFolder();

// Opens a host path that TranslatePath gave (open(2) flags and mode) so that no link leads the
// open outside the game and disc folders, whatever changed since the translation: the folder is
// opened and where it really lies checked, the last component is opened from that folder
// without following a link, and a link there is followed only to a place inside. Returns the
// descriptor, or -1 with errno; a refusal fails like a missing file (ENOENT).
int OpenInside(const std::string& hostPath, int flags, unsigned mode = 0644);

// Opens a folder given by a host path (flags: O_PATH or O_RDONLY; O_DIRECTORY is added) when
// where it really lies is the game or disc folder or inside them; -1 with errno otherwise
// (ENOENT when refused).
int OpenFolderInside(const std::string& hostFolder, int flags);

// For the calls that act on an entry itself relative to its folder (remove, rename, make a
// folder, read its attributes): opens the folder holding a host path that TranslatePath gave,
// checked as OpenInside checks it, and gives the entry's name in it ("." for the game or disc
// folder itself, opened as the folder). An entry that is a link leading outside (or to nothing)
// is refused; one that stays inside is the entry acted on, or with followLink the place where
// it leads is (its folder and name are returned). -1 with errno ENOENT when refused.
int OpenEntryFolder(const std::string& hostPath, std::string& name, bool followLink);

// Tells the cache that an entry of the folder holding hostPath was created, removed or renamed.
// The file calls of platform/kernel do this themselves; only code that changes the file system
// by other means needs it.
void NotePathChanged(const std::string& hostPath);
// Drops the cached listings of every folder on the way to hostPath, so that the next
// translation sees links swapped in since they were listed.
void ForgetListingsOnTheWay(const std::string& hostPath);
void ClearPathCache();

}  // namespace platform
