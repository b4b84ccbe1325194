// Writing of profile (INI) files that keeps what the writer does not replace.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/windef.h"

// The new text of a profile file: `head` (exact bytes; it holds the section's header line),
// then the lines of the first section named `section` in `old` except its header and the
// lines whose key is one of `replacedKeys`, then every other line of `old` in its order (lines
// before the first section, the other sections). Section names and keys match without regard
// to case and to blanks and tabs around them (the rules of platform/kernel/profile.h). Kept
// lines keep their text and take the old file's line end.
std::string MergeProfileSection(std::string_view old, std::string_view section,
                                std::string_view head, std::span<const std::string_view> replacedKeys);

// Replaces the profile file `path` (a Windows path) with MergeProfileSection of its current
// text (empty when it does not exist). The text goes to a temporary file in the same folder,
// which then takes the file's place, so a failure leaves the old file whole. FALSE on failure.
// Temporary files that earlier writers left beside the file are removed first.
BOOL RewriteProfileSection(LPCSTR path, std::string_view section, std::string_view head,
                           std::span<const std::string_view> replacedKeys);

// Removes the temporary files ("<name>.XXXXXX.tmp") that writers of the profile file `path`
// stopped mid-way left. A writer holds a lock on its temporary file for as long as the file
// exists, so a file that is locked (or only seconds old) is being written and stays. Returns
// the number removed.
int RemoveLeftoverProfileTemps(LPCSTR path);
