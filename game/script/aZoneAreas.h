// The collider tables of the spaces: each row one collision or accessibility area of the
// current collision space, made in table order with its location bindings, its object data,
// its look-at point and its start state.
#pragma once

#include <cstddef>

#include "game/engine/storyApi/aStoryApi.h"

// A box, a sphere, or a movement box (a box that changes the location when the player enters).
enum aAreaShape { kBox, kSphere, kMoveBox };

struct aAreaRow {
    int id;
    aAreaShape shape;
    int triggers;  // contact phases reported: 1 first, 2 ended, 4 inside, 16 action; 8 none
    int kind;      // 1 solid, 2 passable
    float centre[3];
    float size[3];  // a sphere's radius is size[0]
    float angle;
    bool startsOff;
    bool looksAt;
    float lookAt[3];
    int locations[3] = {0, 0, 0};  // the views the area acts in; none: it acts everywhere
    int moveTo = 0;                // a movement box: the location it activates for the player
};

// Makes one area; withData attaches the player to it (AccAddDat) unless it is a movement box.
void DeclareArea(aStoryApi& s, const aAreaRow& a, bool withData);

template <std::size_t N>
void DeclareAreas(aStoryApi& s, const aAreaRow (&rows)[N], bool withData) {
    for (const aAreaRow& a : rows) DeclareArea(s, a, withData);
}
