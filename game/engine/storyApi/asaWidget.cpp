// Story interface: widget forms. A widget is named by its object, the index of its
// presentation and its widget id; a presentation that holds widgets holds nothing before them,
// and the items of a container are found one level deep.
#include <string>

#include "game/engine/application/aApplication.h"
#include "game/engine/application/aGame.h"
#include "game/engine/application/aZone.h"
#include "game/engine/base/aErr.h"
#include "game/engine/control/aCurrentZone.h"
#include "game/engine/control/aObjectHandler.h"
#include "game/engine/storyApi/aStoryApi.h"
#include "game/engine/visualObject/aVisualObjectWidget.h"

namespace asa {
namespace {

// Lets story code set up and change widgets by object, presentation and widget id. GetVisObjWidPtr
// does the actual search, while the other operations look widgets up through the current game
// object and log a miss. The ObjPreSetWid functions initialise widgets that the presentation
// already holds; the ConAddWid ones create a widget first and pass it through the same setup calls
// to be placed in a container. The remaining functions change or read one widget that is found by
// its id. A form or container must therefore be findable before elements are attached to it.
constexpr int kItemLayer = 10000;
// Passed right after the font by both the label and the edit setup, so the two stay in step.
constexpr int kLabelIgnored = 4;

// The widget through the game object (so that an installed backend sees the lookup), or null
// after "aStoryApi::<name> -> vp == NULL -> ".
aVisualObjectWidget* Find(const char* name, int objectId, int presentation, int widgetId) {
    // Without a current game the lookup counts as a miss and gives the same report, so callers
    // need only one null check.
    aGame* game = aCurrentGame();
    aVisualObjectWidget* w = game ? game->GetVisObjWidPtr(objectId, presentation, widgetId) : nullptr;
    if (!w) aErr::Log3(0, ("aStoryApi::" + std::string(name) + " -> vp == NULL -> ").c_str(), objectId, presentation, widgetId);
    return w;
}

// The element (the given widget, else the one of elementId) and the widget of formId, which is
// the element's form, or its container when a widget is given. False after the reports.
bool Pair(const char* name, int objectId, int presentation, int formId, int elementId, aVisualObjectWidget* given,
          aVisualObjectWidget*& element, aVisualObjectWidget*& form, aVisualObjectWidget*& container) {
    // A given widget is used as it is, without a search: a new container item is not yet in the
    // presentation, so its id could not be found.
    element = given ? given : Find(name, objectId, presentation, elementId);
    if (!element) return false;
    aGame* game = aCurrentGame();
    aVisualObjectWidget* found = game ? game->GetVisObjWidPtr(objectId, presentation, formId) : nullptr;
    if (!found) {
        aErr::Log3(0, ("aStoryApi::" + std::string(name) + " -> vpForm == NULL -> ").c_str(), objectId, presentation,
                   formId);
        return false;
    }
    // Exactly one of form and container is non-null on success. For formId 10 and elementId 11
    // without a given widget, form is widget 10 and container is null; with a given widget, form
    // is null and container is widget 10. On a false return these two stay unassigned, so callers
    // must leave before reading them.
    form = given ? nullptr : found;
    container = given ? found : nullptr;
    return true;
}

// The constant false lets callers write "setup || Failed(...)": the report is made only when the
// setup fails, and the whole expression is then false.
bool Failed(const char* text, int objectId, int presentation, int widgetId) {
    aErr::Log3(0, text, objectId, presentation, widgetId);
    return false;
}

// A new widget for a container item, set up in the current zone.
aVisualObjectWidget* NewItem(int itemId, const char* initFailed) {
    // Without a zone handler the widget is still set up, with -1 as the zone extra and 255 as the
    // art flag.
    aZoneHandler* zh = gApplication ? gApplication->GetZoneHandler() : nullptr;
    const int zone = aCurrentZoneId();
    auto* w = new aVisualObjectWidget;
    if (!w->Init(zone, zh ? zh->GetZoneExtra(zone) : -1, zh ? zh->IsZoneArt(zone) : 255, kItemLayer)) {
        // Nothing else has been given the pointer yet, so it is freed here and callers have
        // nothing to clean up after a null.
        delete w;
        aErr::Log1(0, initFailed, itemId);
        return nullptr;
    }
    // Init is not told the id. Lookups compare this field, so the item can be found by its id only
    // once it is set.
    w->id = itemId;
    return w;
}

}  // namespace

// Searches the visuals in index order and returns the first match. An unknown object or
// presentation, an empty slot or a visual of another type is logged; an id that simply does not
// occur gives a silent null, which Find then reports for its callers.
aVisualObjectWidget* GetVisObjWidPtr(int objectId, int presentation, int widgetId) {
    aObjectHandler* oh = gApplication ? gApplication->GetObjectHandler() : nullptr;
    aObject* object = oh ? oh->GetObjectPtr(objectId) : nullptr;
    if (!object) {
        aErr::Log1(0, "aStoryApi::GetVisObjWidPtr -> Object with that ID does not exsist -> ", objectId);
        return nullptr;
    }
    aPresentation* pres = object->GetPresentation(presentation);
    if (!pres) {
        aErr::Log1(0, "aStoryApi::GetVisObjWidPtr -> Presentation  with that ID does not exist -> ", presentation);
        return nullptr;
    }
    // A container's items are searched before the next visual. If index 0 is a container with an
    // item of id 9 and index 1 is a label of id 9, the item is returned.
    for (int i = 0; i < pres->GetVisualCount(); ++i) {
        aVisualObject* v = pres->GetVisual(i);
        if (!v) {
            aErr::Log1(0, "aStoryApi::GetVisObjWidPtr -> Txt with that Index does not exist -> ", i);
            return nullptr;
        }
        // Guards the cast below. Only visuals up to the match are checked, so a foreign visual
        // behind the wanted widget does not stop the search.
        if (v->GetType() != kVisualWidget) {
            aErr::Log1(0, "aStoryApi::GetVisObjWidPtr -> This presentation do not have widgets -> ", objectId);
            return nullptr;
        }
        auto* w = static_cast<aVisualObjectWidget*>(v);
        // Compared before the items, so a container wins over an item of its own that has the same
        // id.
        if (w->id == widgetId) return w;
        if (w->kind == kWidgetContainer)
            if (aVisualObjectWidget* item = w->GetWidget(widgetId)) return item;
    }
    return nullptr;
}

// Makes the widget a form through InitForm. It needs no second widget, so it uses Find instead of
// Pair.
bool ObjPreSetWidRadFor(int objectId, int presentation, int widgetId) {
    aVisualObjectWidget* w = Find("ObjPreSetWidRadFor", objectId, presentation, widgetId);
    if (!w) return false;
    return w->InitForm() || Failed("aStoryApi::ObjPreSetWidRadFor -> Init RadioForm FAILED -> ", objectId,
                                   presentation, widgetId);
}

// With a null widget, buttonId is looked up and attached to the form formId. With a widget given,
// formId names the container that receives it, and buttonId serves only for the reports.
bool ObjPreSetWidBut(int objectId, int presentation, int formId, int buttonId, const char* imageName, int imageType,
                     int x, int y, int hotWidth, int hotHeight, int imageDx, int imageDy, int align,
                     const char* caption, int captionFont, int imageFlags, int firstState, int lastImage,
                     aVisualObjectWidget* widget) {
    aVisualObjectWidget *element, *form, *container;
    if (!Pair("ObjPreSetWidBut", objectId, presentation, formId, buttonId, widget, element, form, container))
        return false;
    return element->InitButton(form, x, y, hotWidth, hotHeight, imageDx, imageDy, align, caption, captionFont,
                               imageName, imageType, imageFlags, firstState, lastImage, container) ||
           Failed("aStoryApi::ObjPreSetWidBut -> Init InitButton FAILED -> ", objectId, presentation, buttonId);
}

// Follows the same form or container choice as ObjPreSetWidBut, made by Pair.
bool ObjPreSetWidLab(int objectId, int presentation, int formId, int labelId, int x, int y, int align,
                     const char* text, int font, aVisualObjectWidget* widget) {
    aVisualObjectWidget *element, *form, *container;
    if (!Pair("ObjPreSetWidLab", objectId, presentation, formId, labelId, widget, element, form, container))
        return false;
    return element->InitLabel(form, x, y, align, text, font, kLabelIgnored, container) ||
           Failed("aStoryApi::ObjPreSetWidLab -> Init InitLabel FAILED -> ", objectId, presentation, labelId);
}

// The caret arguments go to InitEdit unchanged; only the parent, form or container, is worked out
// here.
bool ObjPreSetWidEdi(int objectId, int presentation, int formId, int editId, int x, int y, int hotWidth,
                     int hotHeight, int align, const char* text, int font, const char* caretName, int caretFrames,
                     float caretSpeed, int caretOffset, int caretFlags, int caretImageType,
                     aVisualObjectWidget* widget) {
    aVisualObjectWidget *element, *form, *container;
    if (!Pair("ObjPreSetWidEdi", objectId, presentation, formId, editId, widget, element, form, container))
        return false;
    return element->InitEdit(form, x, y, hotWidth, hotHeight, align, text, font, kLabelIgnored, caretName,
                             caretFrames, caretSpeed, caretOffset, caretFlags, caretImageType, container) ||
           Failed("aStoryApi::ObjPreSetWidEdi -> Init InitEdit FAILED -> ", objectId, presentation, editId);
}

// Unlike the button and label setups, a false from InitBar is returned without a report here; only
// failed lookups are logged, by Pair.
bool ObjPreSetWidBar(int objectId, int presentation, int formId, int barId, const char* imageName, int imageType,
                     int align, int imageFlags, int x, int y, int clipHeight, int showsValue, int valueFont,
                     int valueDx, int valueDy, aVisualObjectWidget* widget) {
    aVisualObjectWidget *element, *form, *container;
    if (!Pair("ObjPreSetWidBar", objectId, presentation, formId, barId, widget, element, form, container))
        return false;
    return element->InitBar(form, imageName, imageType, align, imageFlags, x, y, clipHeight, showsValue, valueFont,
                            valueDx, valueDy, container);
}

// Passes null as the given widget, so the container must already be in the presentation and is
// always attached to a form. Nesting one container in another is not offered by this call.
bool ObjPreSetWidCon(int objectId, int presentation, int formId, int containerId, int x, int y, int reserved,
                     int columns, int columnStep, int rowStep, int visibleRows) {
    aVisualObjectWidget *element, *form, *container;
    if (!Pair("ObjPreSetWidCon", objectId, presentation, formId, containerId, nullptr, element, form, container))
        return false;
    return element->InitContainer(form, x, y, reserved, columns, columnStep, rowStep, visibleRows) ||
           Failed("aStoryApi::ObjPreSetWidCon -> Init InitContainer FAILED -> ", objectId, presentation,
                  containerId);
}

bool ObjPreSetWidBgr(int objectId, int presentation, int widgetId, const char* imageName, int imageType, int x, int y,
                     int imageFlags) {
    aVisualObjectWidget* w = Find("ObjPreSetWidBgr", objectId, presentation, widgetId);
    if (!w) return false;
    return w->SetBgr(x, y, imageName, imageType, imageFlags) ||
           Failed("aStoryApi::SetBgr -> SetBgr FAILED -> ", objectId, presentation, widgetId);
}

// Creates the button, then sends it through the game object's ObjPreSetWidBut with containerId in
// the place of the form id. On success the item is left to its container and must not be deleted
// by the caller.
bool ConAddWidBut(int objectId, int presentation, int containerId, int buttonId, const char* imageName, int imageType,
                  int x, int y, int hotWidth, int hotHeight, int imageDx, int imageDy, int align, const char* caption,
                  int captionFont, int imageFlags, int firstState, int lastImage) {
    aVisualObjectWidget* item = NewItem(buttonId, "aStoryApi::ConAddWidBut -> WIDGET -> Init FAILED -> ");
    if (!item) return false;
    aGame* game = aCurrentGame();
    // A null game skips the setup and counts as a failure, so the new item still reaches the
    // cleanup below.
    const bool done = game && game->ObjPreSetWidBut(objectId, presentation, containerId, buttonId, imageName,
                                                    imageType, x, y, hotWidth, hotHeight, imageDx, imageDy, align,
                                                    caption, captionFont, imageFlags, firstState, lastImage, item);
    if (!done) {
        // Owned by the container once it stands in its items; otherwise it goes here.
        if (!item->container) delete item;
        return Failed("aStoryApi::ConAddWidBut -> ObjPreSetWidBut FAILED -> ", objectId, presentation, buttonId);
    }
    return true;
}

// The label counterpart of ConAddWidBut, with the same creation, setup and ownership steps.
bool ConAddWidLab(int objectId, int presentation, int containerId, int labelId, int x, int y, int align,
                  const char* text, int font) {
    aVisualObjectWidget* item = NewItem(labelId, "aStoryApi::ConAddWidLab -> WIDGET -> Init FAILED -> ");
    if (!item) return false;
    aGame* game = aCurrentGame();
    const bool done =
        game && game->ObjPreSetWidLab(objectId, presentation, containerId, labelId, x, y, align, text, font, item);
    if (!done) {
        // A null container means that no container has taken the item, so it is freed here. Once
        // the field is set the container owns it, and deleting it would leave a dangling pointer
        // among the items.
        if (!item->container) delete item;
        return Failed("aStoryApi::ConAddWidLab -> ObjPreSetWidLab FAILED -> ", objectId, presentation, labelId);
    }
    return true;
}

// Stores the value without a range check. The result tells only whether the widget was found, as
// it does for the other plain setters below.
bool WidForSetUseTyp(int objectId, int presentation, int widgetId, int value) {
    aVisualObjectWidget* w = Find("WidForSetUseTyp", objectId, presentation, widgetId);
    if (w) w->useType = value;
    return w != nullptr;
}

// Sets the running flag that WidSetInteractiveOff clears; repeating either call changes nothing
// further.
bool WidSetInteractiveOn(int objectId, int presentation, int widgetId) {
    aVisualObjectWidget* w = Find("WidSetInteractiveOn", objectId, presentation, widgetId);
    if (w) w->running = 1;
    return w != nullptr;
}

bool WidSetInteractiveOff(int objectId, int presentation, int widgetId) {
    aVisualObjectWidget* w = Find("WidSetInteractiveOff", objectId, presentation, widgetId);
    if (w) w->running = 0;
    return w != nullptr;
}

bool WidButSetShoCut(int objectId, int presentation, int widgetId, int code) {
    aVisualObjectWidget* w = Find("WidButSetShoCut", objectId, presentation, widgetId);
    if (w) w->ButSetShoCut(code);
    return w != nullptr;
}

// Returns 0 for a missing widget, otherwise the result of ButSetTxt itself.
int WidButSetTxt(int objectId, int presentation, int widgetId, const char* text) {
    aVisualObjectWidget* w = Find("WidButSetTxt", objectId, presentation, widgetId);
    return w ? w->ButSetTxt(text) : 0;
}

// True means that the widget was found; LabSetTxt's own outcome is not passed on.
bool LabSetTxt(int objectId, int presentation, int widgetId, const char* text) {
    aVisualObjectWidget* w = Find("LabSetTxt", objectId, presentation, widgetId);
    if (w) w->LabSetTxt(text);
    return w != nullptr;
}

// Stricter than the plain setters: the widget must exist and BarSetVal must answer exactly 1.
bool WidBarSetVal(int objectId, int presentation, int widgetId, float value) {
    aVisualObjectWidget* w = Find("WidBarSetVal", objectId, presentation, widgetId);
    return w && w->BarSetVal(value) == 1;
}

// A missing widget also reads as 0.0f, so the value alone does not show that the lookup failed;
// the log line does.
float WidBarGetVal(int objectId, int presentation, int widgetId) {
    aVisualObjectWidget* w = Find("WidBarGetVal", objectId, presentation, widgetId);
    return w ? w->BarGetVal() : 0.0f;
}

// Returns what BarChaVal answers for the change, or 0.0f when there is no such widget.
float WidBarChaVal(int objectId, int presentation, int widgetId, float delta) {
    aVisualObjectWidget* w = Find("WidBarChaVal", objectId, presentation, widgetId);
    return w ? w->BarChaVal(delta) : 0.0f;
}

// A missing widget gives an empty string literal instead of null. The caller does not own the
// returned text and must not free it.
const char* EdiGetTxt(int objectId, int presentation, int widgetId) {
    aVisualObjectWidget* w = Find("EdiGetTxt", objectId, presentation, widgetId);
    return w ? w->EdiGetTxt() : "";
}

bool WidEdiSetEna(int objectId, int presentation, int widgetId) {
    aVisualObjectWidget* w = Find("WidEdiSetEna", objectId, presentation, widgetId);
    if (w) w->EdiSetEna();
    return w != nullptr;
}

bool WidEdiSetTyp(int objectId, int presentation, int widgetId, int editType) {
    aVisualObjectWidget* w = Find("WidEdiSetTyp", objectId, presentation, widgetId);
    if (w) w->editType = editType;
    return w != nullptr;
}

// False covers both a missing widget and any answer other than 1 from ConChaFirIteVis; only the
// first is logged here.
bool WidConChaFirIteVis(int objectId, int presentation, int widgetId, int rows) {
    aVisualObjectWidget* w = Find("WidConChaFirIteVis", objectId, presentation, widgetId);
    return w && w->ConChaFirIteVis(rows) == 1;
}

// The column is handed on unchecked, and true confirms the lookup, not that the column exists.
bool WidConSetColOff(int objectId, int presentation, int widgetId, int column, int dx, int dy) {
    aVisualObjectWidget* w = Find("WidConSetColOff", objectId, presentation, widgetId);
    if (w) w->ConSetColOff(column, dx, dy);
    return w != nullptr;
}

}  // namespace asa
