// The dialogue player: keeps the dialogue lines that are playing, reads for each one its
// subtitle file ".dia" and its mouth-animation file ".dan", shows the current subtitle line
// through the subtitle object 5027 on the subtitle page 9609, switches the speakers' mouth
// animation, and ends a line when its last line time has passed with the sound-end event
// (12, id, 5, 4097). Only the first line of the list is shown and timed; the others wait.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/engine/control/aDialogFiles.h"

class CeKGLDevice;
class aPresentation;
class aVisualObjectBejba;

class aDialogItem {
public:
    aDialogItem() = default;
    // Frees the subtitle lines, the speakers and the keys.
    ~aDialogItem();
    aDialogItem(const aDialogItem&) = delete;
    aDialogItem& operator=(const aDialogItem&) = delete;

    struct Level {
        int objectId = 0;
        aPresentation* presentation = nullptr;  // not owned
        aVisualObjectBejba* visual = nullptr;   // the speaker's character visual, not owned
        int levelId = 0;
    };

    // Reads "<root>DATA\<space folder>\DIA\ENG\<voice stem>dia" and the ".dan" beside it. 1 when
    // the subtitle file was read (whether or not there is a mouth-animation file), else 0.
    int Init(int id, const char* voiceName, int spaceId, int forcedSubtitles);
    // The same from the files' bytes (dan may be null: no mouth animation). name names the
    // subtitle file in the reports.
    int InitFromData(int id, const std::string& dia, const std::string* dan, int forcedSubtitles,
                     const std::string& name = ".dia");
    void Start(uint32_t now);
    // The mouth-animation step.
    void Update(uint32_t now);
    void MouthOff();

    int id = 0;
    int forced = 0;
    std::vector<aDialogLyric> lines;
    uint32_t startTick = 0;
    int hasMouth = 0;
    int currentLevel = 0;
    std::vector<Level> levels;
    std::vector<aDialogKey> keys;
};

class aDialog {
public:
    static constexpr int kSubtitleObject = 5027;
    static constexpr int kSubtitlePage = 9609;

    aDialog();
    ~aDialog();
    aDialog(const aDialog&) = delete;
    aDialog& operator=(const aDialog&) = delete;

    int SetDisplay(int fontId, int w0, int w1, int w2, int w3, int w4, int w5, int w6, int w7);
    int SetFont(int fontId);
    // Takes the item; 0 for a null one.
    int AddDialog(aDialogItem* item);
    int RemoveDialog(int id);
    int IsPlaying(int id) const;
    int IsAnyPlaying() const { return items.empty() ? 0 : 1; }
    // The per-frame step, at the current tick count.
    void Update(CeKGLDevice* context);
    void UpdateAt(uint32_t now);

    aDialogItem* Find(int id) const;

    int fontId = 1000001;
    int display[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    std::vector<std::unique_ptr<aDialogItem>> items;
    int subtitlesOn = 1;
    int imageFont = 0;
    int currentLine = -1;
    int lastShown = -1;

private:
    void ShowLine(const aDialogLyric& line);
};
