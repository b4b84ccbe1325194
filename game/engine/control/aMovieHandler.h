// Stand-in for the movie handler.
#pragma once

class aMovieHandler {
public:
    int Init() { return 1; }
};
