// Choice sequences from texts for the visual tests: a width of ten pixels per character for the
// breaking of choice texts, and a choice-sequence visual filled from a display and a sequence text.
#pragma once

#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "game/engine/visualObject/aSeductionData.h"
#include "game/engine/visualObject/aVisualObjectSeduction.h"

// Ten pixels per character.
inline int TenPerChar(std::string_view text) { return int(text.size()) * 10; }

// The visual's display and sequences read from the texts, as zone 21 places its visual; what
// InitFrom answers.
inline int InitFromTexts(aVisualObjectSeduction& sed, const char* display, const char* sequences) {
    aSeductionDisplay d;
    aSeductionFiles::ReadDisplay(display, std::strlen(display), d);
    std::vector<aSeductionObject> s;
    aSeductionReadState state;
    aSeductionFiles::ReadSequences(sequences, std::strlen(sequences), s, state, TenPerChar);
    return sed.InitFrom(std::move(d), std::move(s), 21, 2, 101, 65555);
}
