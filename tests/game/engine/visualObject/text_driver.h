// A display driver for visual tests: a port of a chosen size, a device context that is only a
// token, and a record of the device-context calls the text visual makes and of the blits drawn.
#pragma once

#include <string>
#include <vector>

#include "game/engine/videodevice/stub_driver.h"
#include "game/engine/visualObject/aVisualObjectText.h"

class TextDriver : public StubDriver {
public:
    aSharedString GetName() override { return aSharedString("text"); }
    bool Draw(CeKGLDevice&) override {
        ++draws;
        return true;
    }
    RECT GetPortRect(CeKGLDevice&) override { return RECT{0, 0, width, height}; }
    void GetPortSize(CeKGLDevice&, int* w, int* h) override { *w = width, *h = height; }
    int32_t GetVertexCapacity(const ekglHandle&) override { return 1 << 16; }
    bool StoreBackground(CeKGLDevice&, ekglToken, const ekglImageWords&) override {
        ++backgrounds;
        return true;
    }
    void GetDeviceContext(CeKGLDevice&, HDC* dc) override {
        ++contexts;
        *dc = reinterpret_cast<HDC>(&token);
    }
    void ReleaseDeviceContext(CeKGLDevice&, HDC* dc) override {
        ++released;
        *dc = nullptr;
    }

    int width = 1024;
    int height = 768;
    int token = 0;
    int contexts = 0;
    int released = 0;
    int draws = 0;
    int backgrounds = 0;
};

// The one driver of a test program, registered on first use.
inline TextDriver& TheTextDriver() {
    static TextDriver* d = [] {
        auto* p = new TextDriver;
        ekglRegisterDriver(p);
        return p;
    }();
    return *d;
}

// What the text visual did on its device context, one line per call.
struct DcRecord {
    static std::vector<std::string>& Calls() {
        static std::vector<std::string> calls;
        return calls;
    }
    static void Install() {
        Calls().clear();
        gTextDeviceCalls.setBkMode = [](HDC, int m) {
            Calls().push_back(m == TRANSPARENT ? "mode transparent" : "mode opaque");
            return 1;
        };
        gTextDeviceCalls.setBkColor = [](HDC, COLORREF c) {
            Calls().push_back("back " + std::to_string(c));
            return COLORREF(0);
        };
        gTextDeviceCalls.setTextColor = [](HDC, COLORREF c) {
            Calls().push_back("colour " + std::to_string(c));
            return COLORREF(0);
        };
        gTextDeviceCalls.selectObject = [](HDC, HGDIOBJ) -> HGDIOBJ {
            Calls().push_back("font");
            return reinterpret_cast<HGDIOBJ>(1);
        };
        gTextDeviceCalls.textOut = [](HDC, int x, int y, LPCSTR s, int n) {
            Calls().push_back("text " + std::to_string(x) + "," + std::to_string(y) + " " + std::string(s, size_t(n)));
            return TRUE;
        };
    }
    static void Remove() { gTextDeviceCalls = aTextDeviceCalls{}; }
};
