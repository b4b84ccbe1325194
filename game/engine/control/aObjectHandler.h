// Objects and presentations.
//
// Every thing the story places in the world is an object: a story id, a name and an icon name,
// the accessibility areas through which the player reaches it and a list of presentations. A
// presentation is one way of showing the object: visual objects that are shown and hidden
// together and lie in a range of locations. The object handler owns every object, looks them
// up by id, keeps trash copies of objects whose space was torn down while they were in the
// inventory bag, and saves and loads the whole set.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "game/engine/base/aDynArray.h"
#include "game/engine/base/aString.h"
#include "game/engine/control/aAccesibility.h"
#include "game/engine/visualObject/aVisualObject.h"

class aObject;

// The inventory bag object.
inline constexpr int kBagObject = 5016;

class aPresentation {
public:
    aPresentation() = default;
    aPresentation(const aPresentation&) = delete;
    aPresentation& operator=(const aPresentation&) = delete;
    ~aPresentation() { DeInit(); }

    int Init(int index, aObject* owner);
    void DeInit();
    void Show();
    void Hide();
    void SetAsyKeyFoc(int on);
    // Enters the visual in every existing location of the id range first..last.
    int AddVisualToLocations(aVisualObject* visual, int first, int last, int priority);
    int AddVisualImage(int number, const char* name, int flags, int x, int y, int layer, int first, int last);
    // Types 9, 10, 12, 14, 15, 16 and 17 (set up through their Init).
    int AddVisaul(int layer, int first, int last, int type);
    int AddVisual3D(int modelId, int layer, int first, int last, int type);
    int AddVisual(aVisualObject* visual);
    aObject* GetObject() const { return owner; }
    int GetVisualCount() const { return visuals.GetTop(); }
    aVisualObject* GetVisual(int i) const { return visuals.Get(i); }
    bool LoadSave(aFileIo* file, int mode, int tick);

    int index = 0;
    aObject* owner = nullptr;
    uint8_t shown = 0;
    aDynArray<aVisualObject> visuals;  // owned

private:
    // The steps after a successful set-up: hidden, freed, entered in the locations, appended.
    int Adopt(aVisualObject* visual, int first, int last, int layer);
    void RedrawWhenFlagged(aVisualObject* visual);
};

class aObject {
public:
    aObject() = default;
    aObject(const aObject&) = delete;
    aObject& operator=(const aObject&) = delete;
    ~aObject() { DeInit(); }

    int Init(int id, int type, const char* name, const char* iconName, int iconImageType);
    void DeInit();
    void SetName(const char* text) { name.SetString(text); }
    const char* GetIconName() const { return iconName.Text(); }
    int GetPresentationCount() const { return presentations.GetTop(); }
    aPresentation* GetPresentation(int i) const { return presentations.Get(i); }
    int GetAccesibilityCount() const { return accesibilities.GetTop(); }
    aAccesibility* GetAccesibility(int i) const { return accesibilities.Get(i); }

    int AddAccesibility(int eventMask, int left, int top, int right, int bottom, int enabled, int cursor,
                        int param1, int param2, int priority, int first, int last);
    int AddAccesiblityLoc(int accessIndex, int priority, int first, int last);
    int AccSetKeyFoc(int accessIndex, int on);
    int AccSetKey(int accessIndex, int key);
    int ObjSetAccOnOrOff(int on);
    int ObjSetAccOnOrOffRange(int on, int first, int last);
    int AddPresentation();
    int AddVisualImage(int pres, int number, const char* name, int flags, int x, int y, int layer, int first,
                       int last);
    int AddVisual3D(int pres, int modelId, int layer, int first, int last, int type);
    int AddVisual(int pres, int layer, int first, int last, int type);
    int ShowHidePresentation(int first, int last, int mode);
    int ShowAllPresentations() { return ShowHidePresentation(0, GetPresentationCount() - 1, 1); }
    int ShowPresentation(int i) { return ShowHidePresentation(i, i, 1); }
    int ShowPresentations(int first, int last) { return ShowHidePresentation(first, last, 1); }
    int HideAllPresentations() { return ShowHidePresentation(0, GetPresentationCount() - 1, 2); }
    int HidePresentation(int i) { return ShowHidePresentation(i, i, 2); }
    int HidePresentations(int first, int last) { return ShowHidePresentation(first, last, 2); }
    int PreSetAsyKeyFoc(int first, int last, int on);
    bool LoadSave(aFileIo* file, int mode, int tick);

    int id = 0;
    int type = 0;
    int zone = -1;
    aDynArray<aAccesibility> accesibilities;  // owned
    aDynArray<aPresentation> presentations;   // owned
    aString name;
    aString iconName;
    int iconImageType = 0;
    int iconKind = 0;

private:
    bool PresentationRange(int first, int last, const char* operation) const;
};

// What the object handler needs of the inventory bag to keep carried objects through a tear-down:
// whether an id is in the bag, taking it out, and putting it back without a sound, a wait or a
// choice sequence. The bag installs one; without one no object counts as carried.
class aBagLink {
public:
    virtual ~aBagLink() = default;
    virtual bool IsIn(int objectId) = 0;
    virtual void Remove(int objectId) = 0;
    virtual void AddSilently(int objectId) = 0;
};

class aObjectHandler {
public:
    aObjectHandler() = default;
    aObjectHandler(const aObjectHandler&) = delete;
    aObjectHandler& operator=(const aObjectHandler&) = delete;
    ~aObjectHandler();

    int Init() { return 1; }
    int AddObject(int id, int type, const char* name, const char* iconName, int iconImageType);
    aObject* GetObjectPtr(int id) const;
    int AddAccesibility(int id, int eventMask, int left, int top, int right, int bottom, int enabled, int cursor,
                        int param1, int param2, int priority, int first, int last);
    int ObjPreSetAsyKeyFoc(int on);
    int AddGlobalVisualsToLocations(int visualType, int first, int last, int priority);
    int AddGlobalVisualsToLocations8(int first, int last, int priority) {
        return AddGlobalVisualsToLocations(kVisualCharacter, first, last, priority);
    }
    int AddGlobalVisualsToLocations5(int first, int last, int priority) {
        return AddGlobalVisualsToLocations(kVisual3D, first, last, priority);
    }
    int AddGlobalVisualsToLocations4(int first, int last, int priority) {
        return AddGlobalVisualsToLocations(kVisualAnimation, first, last, priority);
    }
    int AddGlobalVisualsToLocations12(int first, int last, int priority) {
        return AddGlobalVisualsToLocations(kVisualChoiceSequence, first, last, priority);
    }
    int AddObjectTrash(int id, int type, const char* name, const char* iconName, int iconImageType);
    int AddObjectTrashFrom(int id);
    aObject* GetObjectPtrTrash(int id) const;
    int RemoveObjectTrash(int id);
    int RemoveZoneObjects(int zoneId);
    int ResetZoneVisuals(int zoneId);
    // Objects (without the bag), the trash, then the bag object. The object count is the
    // number of records that follow it.
    bool LoadSave(aFileIo* file, int mode, int tick);

    aDynArray<aObject> objects;  // owned, insertion order
    aDynArray<aObject> trash;    // owned copies
    aBagLink* bag = nullptr;     // not owned

private:
    static int IndexOf(const aDynArray<aObject>& list, int id);
    // IndexOf over objects, starting from the place an earlier look-up found the id at: taken
    // when the object there still has it (ids are unique in the list), else the list is walked.
    int ObjectIndex(int id) const;
    mutable std::unordered_map<int, int> places_;
};
