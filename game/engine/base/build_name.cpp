// Build identity of the game.
extern "C" const char* BrackwoodBuildName() { return "Brackwood 1.0"; }
