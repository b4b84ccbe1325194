// Inside the movie library, the owned text of the shared file reader is the library's own.
#pragma once
#include "movieplayer/aString.h"
