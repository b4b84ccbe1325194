// Stand-in for the story interface: the operations the framework calls through the game object,
// which inherits them, until the story interface is built.
#pragma once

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

    int cursor = 0;
    int cursorShown = 1;
    int sequence = 0;
    int lastStopReason = 0;
    int puzzlePage = 0;
    float loadingProgress = 0;
};

inline void FrameLinkFreeAll() {}
inline void ShaderUpdate(double) {}
inline void ShaderReset() {}
