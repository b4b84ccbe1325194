// The movie library's error log "VexoraMovieError.txt" in the current directory: the first
// line after the library is loaded empties the file, every later line is appended. The file is
// opened and closed again for every line.
#pragma once

inline constexpr const char* kMovieErrorLog = "VexoraMovieError.txt";

// Writes one report line "Error <code>: <text>\n". Returns 0 when the log cannot be opened,
// otherwise the result of closing it (0, or -1 when closing failed).
int aMovieLog(int code, const char* text);

// The text of an export error code -1..-19; "Can not find that error" for any other value.
const char* aMovieErrorText(int code);

// Makes the next line empty the log again, as after loading the library (for tests).
void aMovieLogRestart();
