/*
 * Feeds light rows through one reused record: each row overwrites the record's colours,
 * attenuation and range, then adds a presentation to its object. A map from object id to next
 * presentation number carries the numbering from row to row, and from table to table when the
 * caller owns it.
 */
#include "game/script/aZoneLights.h"

namespace {

void Write(float (&colour)[4], aColourWrite how, const float (&values)[4]) {
    if (how == kAll) {
        for (float& c : colour) c = values[0];
    } else {
        // With kRgb the fourth component keeps what an earlier write left there.
        for (int k = 0; k < (how == kRgba ? 4 : 3); ++k) colour[k] = values[k];
    }
}

}  // namespace

void DeclareLightRows(aStoryApi& s, aVisObjFXRecord& t, const aLightRow* rows, std::size_t count,
                      int firstPresentation) {
    aLightCounts made;
    // Seeding with, say, 2 makes the object count as known: no AddObj, and its next presentation
    // is 2. The map is local, so tables that share objects need the other overload.
    if (firstPresentation > 0)
        for (std::size_t i = 0; i < count; ++i) made.emplace(rows[i].object, firstPresentation);
    DeclareLightRows(s, t, rows, count, made);
}

void DeclareLightRows(aStoryApi& s, aVisObjFXRecord& t, const aLightRow* rows, std::size_t count,
                      aLightCounts& presentations) {
    for (std::size_t i = 0; i < count; ++i) {
        const aLightRow& l = rows[i];
        Write(t.colour1, l.diffuseWrite, l.diffuse);
        Write(t.colour2, l.ambientWrite, l.ambient);
        for (int k = 0; k < 3; ++k) t.attenuation[k] = l.attenuation[k];
        t.range = l.range;
        auto [at, first] = presentations.try_emplace(l.object, 0);
        if (first) s.AddObj(l.object, 0);
        const int presentation = at->second++;
        s.ObjAddPre(l.object);
        for (const aLightSpan& v : l.spans) {
            if (v.first == 0) break;
            s.ObjPreAddFX(l.object, presentation, 0, v.first, v.last, v.ignored);
        }
        for (const aLightSpan& v : l.more) {
            if (v.first == 0) break;
            if (v.first == v.last) s.ObjPreAddLoc(l.object, presentation, v.first, 0);
            else s.ObjPreAddLoc(l.object, presentation, v.first, v.last, 0);
        }
        s.ObjPreSetFX(l.object, presentation, &t);
        if (l.placed) s.ObjPreSetPos(l.object, presentation, l.position[0], l.position[1], l.position[2]);
        if (l.shown) s.ObjPreSho(l.object, presentation);
    }
}
