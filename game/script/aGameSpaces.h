// The story spaces 1 to 11 as the game registers them, and the factory of their scripts.
#pragma once

#include <vector>

class aZone;

struct aSpaceEntry {
    int id;
    const char* name;  // padded with blanks and tabs as registered
    const char* dir;
};
extern const aSpaceEntry kStorySpaces[11];

// The script of story space 1 to 11; null for any other id.
aZone* NewStorySpace(int spaceId);

// The automatic-camera files a story space's rules switch to while the player walks (besides the
// one its chapter loads on entry); empty for a space whose rules switch none.
std::vector<const char*> StorySpaceCameraFiles(int spaceId);

// The collision layers of the global collision model (collision space 2) that the spaces'
// rules and the chapters switch on and off.
std::vector<int> StoryCollisionLayers();
