// Stand-in for the texture images' cache releases.
#pragma once

class ekglobImage {
public:
    static void ReleaseAll() {}
    static void PurgeUnused(int /*frames*/) {}
};

class ekglobDebug {
public:
    static void InitStates() {}
};

class ekfxTemplates {
public:
    static void ResetGlobals() {}
};
