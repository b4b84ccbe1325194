/*
 * Supplies the default behaviour that visual types fall back on when they override nothing: input
 * is passed on, and type-specific operations log a message and answer 0. It also resolves a
 * visual's resource to a file name, where a set name and a number exclude each other through
 * SetName and SetNumber, and leaves the path building to the current game. LoadSave handles the
 * common record that derived types read or write ahead of their own data. VisObjGet leads from a
 * game object id to its visual.
 */
#include "game/engine/visualObject/aVisualObject.h"

#include "game/engine/application/aApplication.h"
#include "game/engine/application/aGame.h"
#include "game/engine/base/aErr.h"
#include "game/engine/control/aObjectHandler.h"
#include "game/engine/visualObject/aSaveRecord.h"

namespace {
// Always answers 0, so that an int operation can report and return in one expression.
int NotHere(const char* text) {
    aErr::Log(0, text);
    return 0;
}
}  // namespace

aVisualObject::~aVisualObject() {
    // Leave the fields as a fresh object holds them, so that a stale pointer reads no state.
    id = type = 0;
    // These values repeat the member initialisers of the class: the switches start at 1, and the
    // numbers below at -1 for "not set".
    shown = active = prepare = running = 1;
    resourceNumber = zone = rootKind = loadFrom = flags = layer = -1;
    name.reset();
    x = y = originX = originY = width = height = fixedSize = 0;
    presentation = nullptr;
    allocated = keyFocus = heading = 0;
}

int aVisualObject::OnMouseLeftUp(aEvent*) { return 0; }
int aVisualObject::OnMouseLeftDown(aEvent*) { return 0; }
int aVisualObject::OnMouseLeftDrag(aEvent*) { return 0; }
int aVisualObject::OnMouseRightUp(aEvent*) { return 0; }
int aVisualObject::OnMouseRightDown(aEvent*) { return 0; }
int aVisualObject::OnMouseRightDrag(aEvent*) { return 0; }
int aVisualObject::OnMouseMove(aEvent*) { return 0; }
int aVisualObject::OnKeyPress(aEvent*) { return 0; }
int aVisualObject::OnLocationEvent(aEvent*) { return 1; }
int aVisualObject::OnSoundEnd(aEvent*) { return 1; }

// InitBase clears prepare, so a visual set up through it answers 0 here until something sets
// prepare again.
int aVisualObject::Prepare() { return shown && prepare ? 1 : 0; }
int aVisualObject::Render3D(CeKGLDevice*, const float*) { return 1; }

void aVisualObject::SetActive() { active = 1; }
void aVisualObject::SetInactive() { active = 0; }
int aVisualObject::IsActive() { return active; }
void aVisualObject::SetKeyFocus() { keyFocus = 1; }
void aVisualObject::ClearKeyFocus() { keyFocus = 0; }

void aVisualObject::GetPosition(TVector* out) {
    // Only x, y and z are cleared; the caller's w is handed back unchanged.
    if (out) out->Set(0, 0, 0, out->w);
    NotHere("aVisualObject::GetPosition -> Must not be here !!!");
}
void aVisualObject::GetOri(float* out) {
    if (out) *out = 0;
    NotHere("aVisualObject::GetOri -> Must not be here !!!");
}
void aVisualObject::SetPosition(TVector) { NotHere("aVisualObject::SetPosition -> Must not be here !!!"); }
void aVisualObject::SetOri(float) { NotHere("aVisualObject::SetOri -> Must not be here !!!"); }
void aVisualObject::SetRotateX(float) { NotHere("aVisualObject::SetRotateX -> Must not be here !!!"); }
void aVisualObject::SetRotateY(float) { NotHere("aVisualObject::SetRotateY -> Must not be here !!!"); }
void aVisualObject::SetRotateZ(float) { NotHere("aVisualObject::SetRotateZ -> Must not be here !!!"); }
void aVisualObject::SetScaleXYZ(float, float, float) {
    NotHere("aVisualObject::SetScaleXYZ -> Must not be here !!!");
}
int aVisualObject::GetImageType() { return NotHere("aVisualObject::GetImageType() -> Must not be here !!!"); }
int aVisualObject::SetText(const char*) { return NotHere("aVisualObject::SetText() -> Must not be here !!!"); }
void aVisualObject::SetFont(int) { NotHere("aVisualObject::SetFont() -> Must not be here !!!"); }
int aVisualObject::GetTextWidth() { return NotHere("aVisualObject::GetTextWidth() -> Must not be here !!!"); }
int aVisualObject::GetTextHeight() { return NotHere("aVisualObject::GetTextHeight() -> Must not be here !!!"); }
void aVisualObject::SetColor(int, int, int) { NotHere("aVisualObject::SetColor() -> Must not be here !!!"); }
void aVisualObject::SetBkColor(int, int, int) { NotHere("aVisualObject::SetBkColor() -> Must not be here !!!"); }
int aVisualObject::Init(int, int, int, int) { return NotHere("aVisualObject::Init() -> Must not be here !!!"); }
// Unlike the stubs above, these two answer 0 without a report, so calling them on a visual without
// a model does not fill the log.
int aVisualObject::Load3D() { return 0; }
int aVisualObject::Free3D() { return 0; }

// Leaves the resource number, name, allocated mark, key focus, heading and presentation alone, so
// a number or name chosen beforehand survives. SetActive is virtual, so an override in a derived
// type runs in the middle of this setup, before type and position are assigned.
void aVisualObject::InitBase(int z, int root, int from, int l, int f, int t, int run) {
    zone = z, rootKind = root, loadFrom = from, layer = l;
    flags = f;
    id = 0;
    shown = 1;
    SetActive();
    prepare = 0;
    running = run;
    type = t;
    x = y = originX = originY = width = height = 0;
    fixedSize = 1;
}

// A hidden visual returns 0 with allocated untouched, so the first call after it is shown still
// loads the part. Later calls return 1 without calling part->Alloc again, until allocated is
// cleared. The part's own result is not passed on.
int aVisualObject::AllocWith(aVisualObject* part) {
    if (!shown) return 0;
    if (!allocated) {
        allocated = 1;
        if (part) part->Alloc();
    }
    return 1;
}

void aVisualObject::SetNumber(int number) {
    resourceNumber = number;
    // The name has to go, because GetFileName would return it ahead of the new number.
    name.reset();
}

bool aVisualObject::SetName(const char* text) {
    // Null is stored as an empty text, which still counts as a name: HasName then answers true.
    resourceNumber = 0;
    if (!name) name = std::make_unique<aString>();
    return name->SetString(text ? text : "");
}

std::string aVisualObject::BuildName(int kind, int mode, int imageType, int frame) {
    aGame* game = aCurrentGame();
    if (!game) {
        aErr::Log(0, "aVisualObject::GetName -> gp == NULL");
        return std::string();
    }
    // Both the number and the name text are passed; for a visual without a name the text is "".
    return game->GetName(resourceNumber, GetNameText(), zone, rootKind, loadFrom, kind, mode, imageType, frame);
}

// A set name is returned exactly as stored, even when no game is running. Otherwise the builder is
// called with mode 2, where GetLoadName and GetFrameName use mode 1. GetImageType is virtual, and
// a type without its own version logs a report and contributes 0.
std::string aVisualObject::GetFileName() {
    if (name) return name->Text();
    aGame* game = aCurrentGame();
    if (!game) return std::string();
    return game->GetName(resourceNumber, "", zone, rootKind, loadFrom, type, 2, GetImageType(), 0);
}

std::string aVisualObject::GetLoadName() { return BuildName(type, 1, GetImageType(), 0); }

std::string aVisualObject::GetFrameName(int frame, int imageType) {
    // The animation code replaces the visual's own type, so other types can ask for frames as
    // well.
    return BuildName(kVisualAnimation, 1, imageType, frame);
}

// The record is 13 words of 4 bytes, 52 in all, followed by the name only when word 1 is 1.
// Reading fills a local array first, so a record that is cut short leaves the fields as they were.
bool aVisualObject::LoadSave(aFileIo* file, int mode, int tick) {
    if (!file) {
        aErr::Log(0, "aVisualObject::LoadSave -> fp == NULL");
        return false;
    }
    int32_t r[13];
    if (mode == 1) {
        if (!aReadWords(file, r, 13)) {
            aErr::Log(0, "aVisualObject::LoadSave -> Reading error - Unpossible OPERATION");
            return false;
        }
        resourceNumber = r[0];
        x = r[2], y = r[3], originX = r[4], originY = r[5], width = r[6], height = r[7];
        fixedSize = r[8], keyFocus = r[9], heading = r[10], active = r[11], shown = r[12];
        if (r[1] == 1) {
            if (!name) SetName("");
            // SetName has just set the number to 0, so it is put back from the record.
            resourceNumber = r[0];
            if (!name->LoadSave(file, mode, tick)) {
                aErr::Log(0, "aVisualObject::LoadSave -> namStr FAILED");
                return false;
            }
        }
        return true;
    }
    // The order must match the indexes used for reading above; changing it makes existing saves
    // unreadable.
    const int32_t w[13] = {resourceNumber, name ? 1 : 0, x, y, originX, originY, width,
                           height, fixedSize, keyFocus, heading, active, shown};
    if (!aWriteWords(file, w, 13)) {
        aErr::Log(0, "aVisualObject::LoadSave -> Writing error");
        return false;
    }
    if (name && !name->LoadSave(file, mode, tick)) {
        aErr::Log(0, "aVisualObject::LoadSave -> Write -> namStr FAILED");
        return false;
    }
    return true;
}

// Goes from the id to the object, its presentation 0 and that one's visual 0. With no application
// or object handler the search ends in the same report as an unknown id, so that message alone
// does not prove the object is missing.
aVisualObject* VisObjGet(int objectId) {
    aObjectHandler* oh = gApplication ? gApplication->GetObjectHandler() : nullptr;
    aObject* object = oh ? oh->GetObjectPtr(objectId) : nullptr;
    if (!object) {
        aErr::Log1(0, "VisObjGet -> Object with that ID does not exsist -> ", objectId);
        return nullptr;
    }
    aPresentation* pres = object->GetPresentation(0);
    if (!pres) {
        aErr::Log1(0, "VisObjGet -> Object does not have any presentation -> ", objectId);
        return nullptr;
    }
    return pres->GetVisual(0);
}
