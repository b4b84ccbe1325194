// The shadow shaders of the manor: the list of shaders is the whole game's, and the manor is the
// space that fills it, so every set-up starts by emptying it.
#include "game/engine/storyApi/asaShader.h"
#include "game/script/01/aGameZone_01.h"

void MakeShadowShaders() {
    ShaderReset();
    // 16: the round blob under the characters.
    ShaderAdd(16);
    ShaderAddImage("Shadow");
    ShaderSetFilterLinear();
    ShaderClose();
    // 17: the companion's shaped shadow, modulated over the floor.
    ShaderAdd(17);
    ShaderClearMode();
    ShaderSetFlag();
    ShaderAddImage("muvellina4_shadow");
    ShaderSetLayerMode();
    ShaderSetFilterLinear();
    ShaderClose();
}
