// Story interface: the story variables, forwarded to the variable handler. Each definition
// counts towards the loading progress of the current space (also when it fails); setting and
// reading do not.
#include "game/engine/application/aApplication.h"
#include "game/engine/application/aGame.h"
#include "game/engine/control/aCurrentZone.h"
#include "game/engine/control/aVar.h"
#include "game/engine/storyApi/aStoryApi.h"

namespace asa {
namespace {

constexpr int kProgressVariable = 0;

aVar* Vars() { return gApplication ? gApplication->GetVariableHandler() : nullptr; }

// The handler after the definition's share of the loading progress; null without one.
aVar* Defining() {
    aVar* v = Vars();
    // Leaves before the progress is counted, so definitions without a handler add nothing to it.
    if (!v) return nullptr;
    // gApplication needs no null test here, since Vars only returns a handler when the application
    // exists. A missing game skips the counting but not the definition.
    if (aGame* game = gApplication->GetGame()) game->LoaProAddKin(kProgressVariable, aCurrentZoneId());
    return v;
}

}  // namespace

bool VarDefByte(int id, uint8_t value) {
    aVar* v = Defining();
    // False means either that there is no handler or that the handler refused the definition; the
    // other definitions answer in the same way.
    return v && v->VarDefByte(id, value);
}
bool VarDefWord(int id, int16_t value) {
    aVar* v = Defining();
    return v && v->VarDefWord(id, value);
}
bool VarDefDwrd(int id, int32_t value) {
    aVar* v = Defining();
    return v && v->VarDefDwrd(id, value);
}
bool VarDefFloa(int id, float value) {
    aVar* v = Defining();
    return v && v->VarDefFloa(id, value);
}
bool VarDefStrg(int id, const char* text) {
    aVar* v = Defining();
    return v && v->VarDefStrg(id, text);
}
bool VarDefVec(int id, float x, float y, float z) {
    aVar* v = Defining();
    return v && v->VarDefVec(id, x, y, z);
}

bool VarSetByte(int id, uint8_t value) {
    // Taken from Vars and not from Defining, because a set that went through Defining would add to
    // the loading progress each time a script changes a value.
    aVar* v = Vars();
    return v && v->VarSetByte(id, value);
}
bool VarSetWord(int id, int16_t value) {
    aVar* v = Vars();
    return v && v->VarSetWord(id, value);
}
bool VarSetDwrd(int id, int32_t value) {
    aVar* v = Vars();
    return v && v->VarSetDwrd(id, value);
}
bool VarSetFloa(int id, float value) {
    aVar* v = Vars();
    return v && v->VarSetFloa(id, value);
}
bool VarSetStrg(int id, const char* text) {
    aVar* v = Vars();
    return v && v->VarSetStrg(id, text);
}
bool VarSetVec(int id, float x, float y, float z) {
    aVar* v = Vars();
    return v && v->VarSetVec(id, x, y, z);
}
bool VarSetVec(int id, float x, float y, float z, float w) {
    aVar* v = Vars();
    // The overload with four components goes to a handler method of its own, VarSetVec4.
    return v && v->VarSetVec4(id, x, y, z, w);
}

uint8_t VarGetByte(int id) {
    aVar* v = Vars();
    // Without a handler the answer is 0, which a caller cannot tell from a stored 0. The other
    // numeric reads behave alike.
    return v ? v->VarGetByte(id) : 0;
}
int16_t VarGetWord(int id) {
    aVar* v = Vars();
    return v ? v->VarGetWord(id) : 0;
}
int32_t VarGetDwrd(int id) {
    aVar* v = Vars();
    return v ? v->VarGetDwrd(id) : 0;
}
float VarGetFloa(int id) {
    aVar* v = Vars();
    return v ? v->VarGetFloa(id) : 0.0f;
}
const char* VarGetStrg(int id) {
    aVar* v = Vars();
    // An empty text and not null, so a missing handler does not hand the caller a null pointer.
    return v ? v->VarGetStrg(id) : "";
}
aVarVec4 VarGetVec(int id) {
    aVarVec4 out;
    // The handler fills the result in place; without one, out is returned as its default
    // construction left it.
    if (aVar* v = Vars()) v->VarGetVec(out, id);
    return out;
}

}  // namespace asa
