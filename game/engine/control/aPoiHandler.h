// The points handler: created with the other handlers at start-up and destroyed at shut-down;
// it holds no points yet and is not saved with the game.
#pragma once

class aPoiHandler {
public:
    aPoiHandler() = default;
    ~aPoiHandler() { points = nullptr; }
    aPoiHandler(const aPoiHandler&) = delete;
    aPoiHandler& operator=(const aPoiHandler&) = delete;
    int Init() { return 1; }

    void* points = nullptr;  // stays null for the handler's life
};
