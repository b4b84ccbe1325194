// Stand-in for the effects' particle-emitter settings.
#pragma once

class ekfxTemplates {
public:
    static void ResetGlobals() {}
};
