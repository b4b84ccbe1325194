// An application over a temporary game folder with a story space 5 (folder "Z5") whose name
// tables know a few images, the global space 21, and helpers that write small picture files
// and save records into the folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/engine/application/aApplication.h"
#include "game/engine/application/aGame.h"
#include "game/engine/application/aZone.h"
#include "game/engine/base/aFilIO.h"
#include "game/engine/application/spine_fixture.h"

// A space whose image table names number 7 "door" and whose callbacks are recorded.
class WorldZone : public aZone {
public:
    const char* GetImageName(int index) override { return index == 7 ? "door" : ""; }
    const char* GetAniName(int index) override { return index == 7 ? "fire" : ""; }
    int GameMouseLeftUp(void* o, void* a, void* l, aEvent e) override { return Note("LeftUp", o, a, l, e); }
    int GameMouseLeftDown(void* o, void* a, void* l, aEvent e) override { return Note("LeftDown", o, a, l, e); }
    int GameMouseLeftMove(void* o, void* a, void* l, aEvent e) override { return Note("Move", o, a, l, e); }
    int GameMouseRightUp(void* o, void* a, void* l, aEvent e) override { return Note("RightUp", o, a, l, e); }
    int GameMouseRightDown(void* o, void* a, void* l, aEvent e) override { return Note("RightDown", o, a, l, e); }
    int GameKeyPress(void* o, void* a, void* l, aEvent e) override { return Note("Key", o, a, l, e); }
    int GameMouseLeftDrag(void* o, void* a, int phase, void* l, aEvent e) override {
        return Note("Drag" + std::to_string(phase), o, a, l, e);
    }
    int GameLocationeEnter(aEvent e) override { return Note("Enter", nullptr, nullptr, nullptr, e); }
    int GameLocationeExit(aEvent e) override { return Note("Exit", nullptr, nullptr, nullptr, e); }
    int Note(const std::string& what, void* o, void* a, void* l, const aEvent& e);
    int answer = 500001;
    static std::vector<std::string> log;  // "<zone>:<what>"
    static std::vector<aEvent> events;
    static std::vector<void*> targets;  // object, accessibility, location of each call
};

class WorldTest : public SpineTest {
protected:
    void SetUp() override;
    void TearDown() override;
    WorldZone* Space(int id, const char* dir);
    // A 24-bit top-down Targa file of one colour at the game-folder-relative path.
    void WriteTga(const std::string& relative, int width, int height, uint8_t r, uint8_t g, uint8_t b);
    // A save file in the game folder, opened for writing (2) or reading (1).
    aFileIo* Open(const std::string& name, int mode);
    std::string Host(const std::string& relative) const { return (dir_ / relative).string(); }
    aGame* Game() { return app->GetGame(); }
    WorldZone* space = nullptr;   // 5, the active space
    WorldZone* global = nullptr;  // 21
    aFileIo file;
};
