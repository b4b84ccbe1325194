/*
 * Turns a story space's id into its script object and supplies the lists of camera files and
 * collision layers that go with the spaces. The three functions share no state and can be called
 * in any order. aGame::NewSpace reaches the factory for ids 1 to 11 and passes its result on. The
 * two list functions build a new vector on each call, so a caller may change its copy freely. A
 * new story space needs its header here, a branch in the factory, a wider range test and, if its
 * rules switch cameras, a case in the camera list.
 */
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
#include "game/script/10/zone10Rules.h"
#include "game/script/11/aGameZone_11.h"

aZone* NewStorySpace(int spaceId) {
    // The range test here and the one in aGame::NewSpace have to be widened together.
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
        case 1:
            return {".\\data\\cameras\\01_camera01.A3D", ".\\data\\cameras\\01_camera02.A3D",
                    ".\\data\\cameras\\01_camera04.A3D", ".\\data\\cameras\\01_camera06.A3D"};
        case 3: return space03::CameraFiles();
        case 4: return {".\\data\\cameras\\04_cameras.A3D"};
        case 5: return space05::CameraFiles();
        case 6: return {".\\data\\cameras\\06_camera02.A3D", ".\\data\\cameras\\06_camera03.A3D"};
        case 9: return {".\\data\\cameras\\09_camera.A3D"};
        case 10:
            return {space10::kMainCameras,   space10::kChurchyardCameras, space10::kGraveyardCameras,
                    space10::kGravesCameras, space10::kSteepleCameras,    space10::kVestryCameras};
        // Spaces 2, 7, 8 and 11 end here as well as unknown ids, so an empty list does not tell
        // whether the space exists.
        default: return {};
    }
}

std::vector<int> StoryCollisionLayers() {
    // 120: the graveyard's (space 10, chapter 1); 40110 to 40130: the sets' (space 4, chapter 1);
    // 80111 to 80123: the house's upper and lower floors (space 8, chapter 3).
    return {120, 40110, 40111, 40120, 40130, 80111, 80112, 80113, 80121, 80122, 80123};
}
