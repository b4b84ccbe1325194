// The light-tuning values shared by every space and chapter, the shared light template, and the
// light-tuning panel: sixteen invisible image rows whose sideways drags step one light value
// and apply it at once to the tuned light, with eight text lines showing the values.
#pragma once

#include "game/engine/storyApi/aStoryApi.h"
#include "game/engine/videodevice/ekfxTemplates.h"

// Indices of the colour arrays: the level, then red, green and blue.
enum { DCLevel = 0, DCRed = 1, DCGreen = 2, DCBlue = 3 };

struct aLightTuning {
    float ColorDiffuse[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float ColorAmbient[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float Attenuation[3] = {1.5f, 0.01f, 0.0f};
    float Range = 2.0f;
    float x = 559.0f, y = 160.0f, z = -399.0f;
    int targetObject = 85006;
    int targetPresentation = 0;
    // Further values that space 10 sets and edits beside the others.
    float further[6] = {-2.0f, 0, 0, 0, 0, 0};
};

// The shared values; each space's set-up writes its first light here.
extern aLightTuning dMag;

// A light record with the point-light defaults, as every script's records start.
aVisObjFXRecord LightTemplate();

// The light the panel tunes: the record takes each colour's level from the shared values in all
// four components (withRgb: then red, green and blue in their own), the attenuations and the
// range; the object gets one effect presentation over first..last with it, placed at the tuned
// position, shown when `show` says so.
void DeclareTunedLight(aStoryApi& s, aVisObjFXRecord& record, int object, int first, int last, bool withRgb,
                       bool show);
// The panel's marker: the small model placed at the tuned position in first..last, shown.
void DeclarePanelMarker(aStoryApi& s, int marker, int first, int last);
// The record most spaces fill for their lights, filled with the point-light defaults at start.
extern aVisObjFXRecord gSharedLightRecord;

// One space's panel: its objects and how it behaves.
struct aLightPanelConfig {
    int rowsObject = 0;    // 16 presentations and hot spots
    int textObject = 0;    // 8 text lines; 0 when the space has none
    int markerObject = 0;  // the model placed at the tuned light; 0 for none
    int spaceBase = 0;     // the space number x 10000
    int liveRows = 0;      // hot spots left on after set-up: 0 none, 1 the first row, 16 all
    bool textRefresh = true;
    bool buildsMarker = true;  // false: the space declares the marker itself (BuildMarker, or unshown)
    int textLast = 0;          // the last location of the text lines; 0: the space's base + 9999
    int rowsLast = 9599;       // the rows' locations end at base + this
    int rowsCursor = 2;        // the cursor over the rows
};

// Step and bounds of one row; rows 12-14 (the position) have no bounds.
struct aLightPanelRow {
    const char* image;
    int x, y;
    float step;
    float upper;  // the value is raised only while below this (and lowered only while above 0)
    bool bounded;
};
extern const aLightPanelRow kLightPanelRows[16];
// The eight text lines of the current values.
void LightPanelTexts(const aLightTuning& values, char lines[8][128]);

class aLightPanel {
public:
    aLightPanel(const aLightPanelConfig& config, aVisObjFXRecord* record)
        : config_(config), record_(record) {}

    // Builds the panel hidden (texts, rows with their hot spots, images), then the marker at
    // the tuned position. Locations must exist first: the rows belong to the space's locations
    // base .. base + rowsLast, the texts and the marker to base .. base + 9999.
    void Build(aStoryApi& story);
    // The marker alone, placed at the tuned position and shown, in base .. base + 9999: for a
    // space that makes it after its lights.
    void BuildMarker(aStoryApi& story);
    // The drag callback's part for the panel: true when the object is the rows object (its
    // texts are rewritten after every phase); any other object is left to the caller.
    bool Drag(aStoryApi& story, int objectId, int row, int phase);
    // The print row hands the current values to the error reporter, which discards them.
    bool LeftUp(int objectId, int row);

    const aLightPanelConfig& Config() const { return config_; }

private:
    void Step(aStoryApi& story, int row);
    void RefreshTexts(aStoryApi& story);

    aLightPanelConfig config_;
    aVisObjFXRecord* record_;
};
