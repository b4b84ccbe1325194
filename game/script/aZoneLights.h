// The light tables of the spaces: each row is one point light, a presentation of a light object
// holding one or more effect visuals. Every row is written into one light record that the space
// reuses from light to light and handed over as a copy, so a field a row does not write keeps
// what the row before it left there.
#pragma once

#include <cstddef>

#include "game/engine/storyApi/aStoryApi.h"
#include "game/engine/videodevice/ekfxTemplates.h"

// How a row writes a colour: red, green and blue one by one, or all four with the first value.
enum aColourWrite { kRgb, kAll };

struct aLightSpan {
    int first, last;  // the locations of one effect visual; first 0 ends the list
    int ignored = 0;  // the effect add's last word
};

struct aLightRow {
    int object;  // made with AddObj at its first row; its presentations count in the order of the rows
    aColourWrite diffuseWrite;
    float diffuse[3];
    aColourWrite ambientWrite;
    float ambient[3];
    float attenuation[3];
    float range;
    float position[3];
    aLightSpan spans[4];
    bool shown = true;
    aLightSpan more[3] = {};  // further locations added to the presentation; first 0 ends the list
};

// Declares the rows in order through the record.
void DeclareLightRows(aStoryApi& s, aVisObjFXRecord& record, const aLightRow* rows, std::size_t count);

template <std::size_t N>
void DeclareLightRows(aStoryApi& s, aVisObjFXRecord& record, const aLightRow (&rows)[N]) {
    DeclareLightRows(s, record, rows, N);
}
