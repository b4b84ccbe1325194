#include "game/script/aGameSpaces.h"

#include "game/script/01/aGameZone_01.h"
#include "game/script/02/aGameZone_02.h"
#include "game/script/03/aGameZone_03.h"
#include "game/script/04/aGameZone_04.h"
#include "game/script/05/aGameZone_05.h"
#include "game/script/06/aGameZone_06.h"
#include "game/script/07/aGameZone_07.h"
#include "game/script/08/aGameZone_08.h"
#include "game/script/09/aGameZone_09.h"
#include "game/script/10/aGameZone_10.h"
#include "game/script/11/aGameZone_11.h"

aZone* NewStorySpace(int spaceId) {
    if (spaceId < 1 || spaceId > 11) return nullptr;
    if (spaceId == 1) return new aGameZone_01;
    if (spaceId == 2) return new aGameZone_02;
    if (spaceId == 3) return new aGameZone_03;
    if (spaceId == 4) return new aGameZone_04;
    if (spaceId == 5) return new aGameZone_05;
    if (spaceId == 6) return new aGameZone_06;
    if (spaceId == 7) return new aGameZone_07;
    if (spaceId == 8) return new aGameZone_08;
    if (spaceId == 9) return new aGameZone_09;
    if (spaceId == 10) return new aGameZone_10;
    if (spaceId == 11) return new aGameZone_11;
    return nullptr;
}

std::vector<const char*> StorySpaceCameraFiles(int spaceId) {
    switch (spaceId) {
        case 3: return space03::CameraFiles();
        case 4: return {".\\data\\cameras\\04_cameras.A3D"};
        case 5: return space05::CameraFiles();
        case 6: return {".\\data\\cameras\\06_camera02.A3D", ".\\data\\cameras\\06_camera03.A3D"};
        case 9: return {".\\data\\cameras\\09_camera.A3D"};
        default: return {};
    }
}
