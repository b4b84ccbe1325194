// Types that the story interface's operations take or return, declared for aStoryOps.inc.
#pragma once

class aVisualObjectBejba;
struct aVisObjFXRecord;
