// The small root classes of the game's class tree. Each has one virtual operation, the
// destructor.
#pragma once

class aRooObj {
public:
    virtual ~aRooObj() = default;
};

// Base of the game's file objects.
class aIO : public aRooObj {
public:
    ~aIO() override = default;
};

// Base of the error reporter, the font handler and the timer handler.
class aBaseObject : public aRooObj {
public:
    ~aBaseObject() override = default;
};
