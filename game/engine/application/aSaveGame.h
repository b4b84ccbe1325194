// Save games: the file of one slot, "<root>DATA\SAVE\<slot>.vsv", is the sequence of the saved
// objects' records in a fixed order after a 20-byte header (magic "TavSav 1.00" with its zero,
// the game program's size and modification time) and the active chapter id. Saving and
// loading run the same code; every saved object has one LoadSave that writes in mode 2 and
// reads in mode 1.
#pragma once

#include <cstdint>
#include <string>

#include "game/engine/3d/W3d.h"

class aFileIo;

inline constexpr char kSaveMagic[12] = "TavSav 1.00";
inline constexpr int kSaveHeaderSize = 20;
// The numbered slots a player saves to and loads from: "save1" to "save10".
inline constexpr int kSaveSlotCount = 10;

// The open save file (null when no save or load runs), its mode and the tick count at start.
extern aFileIo* gSaveFile;
extern int gSaveMode;
extern uint32_t gSaveTick;

// The path of a slot: root path + "DATA\SAVE\" + slot + ".vsv".
std::string aSaveFilePath(const char* slot);

// The 3D layer's stream over the open save file: writes only in mode 2, reads only in mode 1.
class aFileIoStream : public xStream {
public:
    aFileIoStream(aFileIo* file, int mode) : file(file), mode(mode) {}
    bool Write(const void* data, int size) override;
    bool Read(void* data, int size) override;
    aFileIo* file;
    int mode;
};
