// Build identity of the movie-player library.
extern "C" __attribute__((visibility("default"))) const char* VexoraMovieBuildName() { return "VexoraMovieM 1.0"; }
