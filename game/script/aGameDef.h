// The game definition's globals that the framework reads.
#pragma once

// Set by the global space's message page before it closes the window at the player's request:
// the application then does not save the slot "endstart" at exit.
extern int aGameZone_GL_noExitSave;
