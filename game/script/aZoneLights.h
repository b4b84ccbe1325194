// The light tables of the spaces: each row is one point light, a presentation of a light object
// holding one or more effect visuals. Every row is written into one light record that the space
// reuses from light to light and handed over as a copy, so a field a row does not write keeps
// what the row before it left there.
#pragma once

#include <cstddef>
#include <map>

#include "game/engine/storyApi/aStoryApi.h"
#include "game/engine/videodevice/ekfxTemplates.h"

// How a row writes a colour: red, green and blue one by one, all four with the first value, or
// all four one by one.
enum aColourWrite { kRgb, kAll, kRgba };

struct aLightSpan {
    int first, last;  // the locations of one effect visual; first 0 ends the list
    int ignored = 0;  // the effect add's last word
};

struct aLightRow {
    int object;  // made with AddObj at its first row; its presentations count in the order of the rows
    aColourWrite diffuseWrite;
    float diffuse[4];
    aColourWrite ambientWrite;
    float ambient[4];
    float attenuation[3];
    float range;
    float position[3];
    aLightSpan spans[6];
    bool shown = true;
    aLightSpan more[3] = {};  // further locations added to the presentation; first 0 ends the list
    bool placed = true;       // false: the light is given no position
};

// The presentations made so far of each light object, for a space whose lights come in several
// tables: an object not met yet gets its AddObj, one met before goes on with its next presentation.
using aLightCounts = std::map<int, int>;
void DeclareLightRows(aStoryApi& s, aVisObjFXRecord& record, const aLightRow* rows, std::size_t count,
                      aLightCounts& made);
template <std::size_t N>
void DeclareLightRows(aStoryApi& s, aVisObjFXRecord& record, const aLightRow (&rows)[N], aLightCounts& made) {
    DeclareLightRows(s, record, rows, N, made);
}

// Declares the rows in order through the record. With `firstPresentation` above 0 the rows'
// objects exist already with that many presentations, and the rows add to them.
void DeclareLightRows(aStoryApi& s, aVisObjFXRecord& record, const aLightRow* rows, std::size_t count,
                      int firstPresentation = 0);

template <std::size_t N>
void DeclareLightRows(aStoryApi& s, aVisObjFXRecord& record, const aLightRow (&rows)[N], int firstPresentation = 0) {
    DeclareLightRows(s, record, rows, N, firstPresentation);
}
