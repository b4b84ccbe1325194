// Widgets (type 15): the elements of the option menus, the save and load pages and other
// dialogue-like screens: forms that own the keyboard focus, buttons, labels, text-edit fields,
// value bars and scrolling containers. A presentation makes a widget of kind 0; one set-up
// operation gives it its kind. A form and its members are visuals of the same presentation; the
// items of a container are widgets the container owns, lays out, draws and feeds itself.
//
// Widgets answer the player only through events of cause 30 (widget id, kind, form id, code,
// what happened, key, 0, use type); their own state (button image, focus, edit text, bar value)
// changes at once.
//
// Hot spots are kept in design pixels, the coordinates input events carry, so widgets are hit
// the same at every window size.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/engine/base/aDynArray.h"
#include "game/engine/visualObject/aVisualObject.h"

class aHotSpot2D;
class aVisualObjectAni;
class aVisualObjectImage;
class aVisualObjectTextImage;

// Kinds; the numbers are those the events carry.
inline constexpr int kWidgetNone = 0;
inline constexpr int kWidgetForm = 1;
inline constexpr int kWidgetButton = 2;
inline constexpr int kWidgetLabel = 4;
inline constexpr int kWidgetEdit = 5;
inline constexpr int kWidgetBar = 6;
inline constexpr int kWidgetContainer = 7;
// Event codes and what happened.
inline constexpr int kWidgetCodeButton = 100;
inline constexpr int kWidgetCodeEdit = 103;
inline constexpr int kWidgetKeyPressed = 1;
inline constexpr int kWidgetChanged = 2;
inline constexpr int kWidgetClicked = 3;
inline constexpr int kWidgetHovered = 7;
// Button states.
inline constexpr int kButtonNormal = 0;
inline constexpr int kButtonPressed = 1;
inline constexpr int kButtonOver = 2;
inline constexpr int kButtonDisabled = 3;
inline constexpr int kButtonFocusImage = 4;
// Edit types.
inline constexpr int kEditFreeText = 1;
inline constexpr int kEditSingleCharacter = 2;
inline constexpr int kEditKeyCapture = 3;

class aVisualObjectWidget : public aVisualObject {
public:
    aVisualObjectWidget();
    ~aVisualObjectWidget() override;

    int Init(int zone, int rootKind, int loadFrom, int layer) override;
    bool LoadSave(aFileIo* file, int mode, int tick) override;
    int Alloc() override;
    int Free() override;
    int Render(CeKGLDevice* context) override;

    int OnMouseLeftUp(aEvent* e) override;
    int OnMouseLeftDown(aEvent* e) override;
    int OnMouseMove(aEvent* e) override;
    int OnKeyPress(aEvent* e) override;

    // Set-up into a kind; each joins the form and/or the container given (null: none).
    bool InitForm();
    bool InitButton(aVisualObjectWidget* form, int x, int y, int hotWidth, int hotHeight, int imageDx, int imageDy,
                    int align, const char* caption, int captionFont, const char* imageName, int imageType,
                    int imageFlags, int firstState, int lastImage, aVisualObjectWidget* container);
    bool InitLabel(aVisualObjectWidget* form, int x, int y, int align, const char* text, int font, int ignored,
                   aVisualObjectWidget* container);
    bool InitEdit(aVisualObjectWidget* form, int x, int y, int hotWidth, int hotHeight, int align, const char* text,
                  int font, int ignored, const char* caretName, int caretFrames, float caretSpeed, int caretOffset,
                  int caretFlags, int caretImageType, aVisualObjectWidget* container);
    bool InitBar(aVisualObjectWidget* form, const char* imageName, int imageType, int align, int imageFlags, int x,
                 int y, int clipHeight, int showsValue, int valueFont, int valueDx, int valueDy,
                 aVisualObjectWidget* container);
    bool InitContainer(aVisualObjectWidget* form, int x, int y, int reserved, int columns, int columnStep,
                       int rowStep, int visibleRows);

    bool SetBgr(int x, int y, const char* imageName, int imageType, int imageFlags);
    bool SetTxt(int x, int y, int font, const char* text);
    void ButSetShoCut(int code) { shortcut = code; }
    int ButSetTxt(const char* text);
    bool LabSetTxt(const char* text);
    int BarSetVal(float value);
    float BarGetVal() const { return barValue; }
    float BarChaVal(float delta);
    // The edit's text; "" without an edit text, null when the text image holds none.
    const char* EdiGetTxt() const;
    void EdiSetEna();
    aVisualObjectWidget* GetWidget(int widgetId) const;
    int ConChaFirIteVis(int rows);
    bool ConSetColOff(int column, int dx, int dy);
    void SetInFocus(int value);
    int ConSetFocus(int item);

    // Focus moves: the container's stays in its visible items (clamped), the form's wraps; each
    // gives up after one round.
    void ContainerMove(int step);
    void FormMove(int step);

    int HasFocus() const { return focus != 0; }
    int ItemCount() const { return items ? items->GetTop() : 0; }
    aVisualObjectWidget* Item(int index) const { return items ? items->Get(index) : nullptr; }
    int MemberCount() const { return members ? members->GetTop() : 0; }
    aVisualObjectWidget* Member(int index) const { return members ? members->Get(index) : nullptr; }

    // The name of a button image: the image name with the suffix of image index i.
    static std::string ButtonImageName(const char* imageName, int i);

    int kind = kWidgetNone;
    int align = 1;
    int focus = -1;
    aVisualObjectWidget* form = nullptr;       // not owned
    aVisualObjectWidget* container = nullptr;  // not owned
    std::unique_ptr<aVisualObjectImage> background;
    std::unique_ptr<aVisualObjectTextImage> caption;
    int anchorX = 0, anchorY = 0;
    int hotWidth = 0, hotHeight = 0;
    int imageDx = 0, imageDy = 0;
    int useType = 0;
    aDynArray<aVisualObjectWidget>* members = nullptr;  // the form's members, not owned
    int state = kButtonNormal;
    int lastImage = 0;
    int shortcut = -1;
    std::unique_ptr<aHotSpot2D> buttonHotSpot;
    std::unique_ptr<aVisualObjectImage> images[5];
    std::unique_ptr<aVisualObjectTextImage> labelText;
    std::unique_ptr<aVisualObjectImage> barImage;
    float barValue = 0;
    float barMaximum = 100;
    int barClipHeight = 1;
    int barShowsValue = 1;
    int barImageWidth = 0, barImageHeight = 0;
    int barX = 0, barY = 0, valueDx = 0, valueDy = 0, valueFont = 0;
    std::unique_ptr<aVisualObjectTextImage> editText;
    std::unique_ptr<aVisualObjectAni> caret;
    std::unique_ptr<aHotSpot2D> editHotSpot;
    int caretOffset = 0;
    int editType = 0;
    aDynArray<aVisualObjectWidget>* items = nullptr;  // the container's items, owned
    std::vector<std::pair<int, int>> columnOffsets;   // (dx, dy) per column
    int focusedItem = 0;
    int containerX = 0, containerY = 0, reserved = 0, columns = 0, columnStep = 0, rowStep = 0, visibleRows = 0;
    int firstRow = 0;
    int gaveUp = 0;     // a container that passed the focus back during the form's running move
    int moveDepth = 0;  // a form: nested focus moves running

private:
    bool Join(aVisualObjectWidget* newForm, aVisualObjectWidget* newContainer, const char* noForm,
              const char* noContainer);
    void Leave();
    void Raise(int code, int what, int key);
    void FollowPointer();
    bool CanTakeFocus() const;
    bool Interactive() const { return shown && running; }
    void LayOutBar();
    void PlaceText(aVisualObjectTextImage* text, int x, int y) const;
    void PlaceImage(aVisualObjectImage* image, int x, int y, int dx, int dy) const;
    void PlaceHotSpot(aHotSpot2D* spot, int x, int y, int width, int height) const;
    void LayOutItem(aVisualObjectWidget* item, int x, int y);
    void MoveCaret();
    int EditKey(int key);
    template <class F>
    void ForVisibleItems(F f);
};
