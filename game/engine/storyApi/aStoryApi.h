// Stand-in for the story interface: the operations the framework calls through the game object,
// which inherits them, until the story interface is built.
#pragma once

#include <string>

class aVisualObjectBejba;

class aStoryApi {
public:
    virtual ~aStoryApi() = default;

    void CurSet(int cursorId) { cursor = cursorId; }
    void CurSetSho(int flag) { cursorShown = flag ? 1 : 0; }
    int CurIsSho() const { return cursorShown; }
    int SedGetAct() const { return sequence; }
    void SedSta(int id) { sequence = id; }
    void SedSto() { sequence = 0; }
    int SouStoAll(int reason) {
        lastStopReason = reason;
        return 1;
    }
    int LocActIsPuz() const { return puzzlePage; }
    void LoaProSta() {}
    int LoaProAdd(float amount) {
        loadingProgress += amount;
        return 1;
    }
    int LoaProSetLab(const char*) { return 1; }
    int LoaProEnd() { return 1; }

    // Chapters, spaces, objects, timers (aStoryApi.cpp).
    int AddObjectsFromFile(const char* fileName);
    int BagClose();
    bool CheckEpizodeCD(int chapterId);
    int GetEpizode() const;
    int GetSpace() const;
    aVisualObjectBejba* GetVisObjBejPtr(int objectId) const;
    int ObjPreSetAsyKeyFocOn(int objectId, int presentation);
    bool SetEpizodeId(int chapterId);
    bool SetZone(int spaceId);
    void TimStoAll();

    int cursor = 0;
    int cursorShown = 1;
    int sequence = 0;
    int lastStopReason = 0;
    int puzzlePage = 0;
    float loadingProgress = 0;
    std::string objectNamesFile;  // the file AddObjectsFromFile read last
    int bagCloses = 0;
    int keyFocusObject = 0;
};

inline void FrameLinkFreeAll() {}
inline void ShaderUpdate(double) {}
inline void ShaderReset() {}
