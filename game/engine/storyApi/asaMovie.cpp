// Story operations of the cut-scene movies: play a movie through the movie handler and return
// once it has ended.
#include "game/engine/application/aApplication.h"
#include "game/engine/control/aMovieHandler.h"
#include "game/engine/storyApi/aStoryApi.h"

namespace asa {

int MoviePlay(const char* name, int background, float frameRate) { return MoviePlay(name, -1, -1, background, frameRate); }

int MoviePlay(const char* name, int x, int y, int background, float frameRate) {
    if (aMovieHandler* movies = gApplication ? gApplication->GetMovieHandler() : nullptr)
        movies->Play(name, x, y, background, 1, frameRate);
    return 1;
}

}  // namespace asa
