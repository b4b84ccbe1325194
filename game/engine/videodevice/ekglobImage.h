// Stand-in for the texture images' cache releases.
#pragma once

class ekglobImage {
public:
    static void ReleaseAll() {}
    static void PurgeUnused(int /*frames*/) {}
};
