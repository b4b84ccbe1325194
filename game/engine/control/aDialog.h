// Stand-in for the dialogue handler (subtitles).
#pragma once

class CeKGLDevice;

class aDialog {
public:
    int SetDisplay(int, int, int, int, int, int, int, int, int) { return 1; }
    void Update(CeKGLDevice*) {}
    int subtitles = 1;
};
