// Build identity of the engine library.
extern "C" const char* MorvBuildName() { return "Morv 1.0"; }
