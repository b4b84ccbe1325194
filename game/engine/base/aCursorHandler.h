// Stand-in for the cursor handler.
#pragma once

class aCursorHandler {
public:
    int current = 0;
};
