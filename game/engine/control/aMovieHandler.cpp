/*
 * Plays movies modally: a call to Play queues a record and drains the queue before it returns. A
 * record is set up with optional subtitles and soundtrack, opened in the library, and then driven
 * by a loop that pumps window messages, polls Escape, asks for the next frame and presents it with
 * its overlays. The context's driver has a frame open meanwhile: Play begins the first and ends
 * the last, and PresentFrame closes one and opens the next. However a record's playing ends, it
 * goes through one shared cleanup step.
 */
#include "game/engine/control/aMovieHandler.h"

#include "game/engine/application/aApplication.h"
#include "game/engine/application/aEvent.h"
#include "game/engine/application/aZone.h"
#include "game/engine/base/aErr.h"
#include "game/engine/control/aDialog.h"
#include "game/engine/control/aLocationHandler.h"
#include "game/engine/proj/ekWinMain.h"
#include "game/engine/proj/ekglEngine.h"
#include "game/engine/sound/CNoice.h"
#include "game/engine/sound/Noice.h"
#include "game/engine/storyApi/aStoryApi.h"
#include "game/engine/videodevice/ekdxPrimaryPort.h"
#include "game/engine/videodevice/ekglDevice.h"
#include "game/engine/videodevice/ekglDriver.h"
#include "movieplayer/VexoraMovie.h"
#include "platform/kernel/file.h"
#include "platform/kernel/time.h"
#include "platform/win/window.h"

namespace {

constexpr int kGlobalSpace = 21;
constexpr UINT kKeyMessageFirst = 0x100, kKeyMessageLast = 0x108;

IDirectDrawSurface7* PortSurface(CeKGLDevice* context) {
    ekdxPrimaryPort* port = context ? context->port.As<ekdxPrimaryPort>(kSlotPort) : nullptr;
    return port ? port->renderTarget : nullptr;
}

bool Exists(const std::string& path) { return access_win(path.c_str(), 0) == 0; }

// Hands the window messages other than keyboard ones to their windows, so that the window
// stays alive while the movie plays; keyboard messages wait (and are thrown away at the end).
// False when the program was asked to quit (the request is put back for the main loop).
bool PumpMessages() {
    MSG msg;
    // Two filter ranges, 0 to 0xFF and 0x109 upwards, leave out the keyboard messages in between.
    for (const auto& [first, last] : {std::pair<UINT, UINT>{0, kKeyMessageFirst - 1},
                                     std::pair<UINT, UINT>{kKeyMessageLast + 1, 0xFFFFFFFFu}}) {
        while (PeekMessageA(&msg, nullptr, first, last, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                PostQuitMessage(int(msg.wParam));
                return false;
            }
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    return true;
}

void EndNestedWait() { asa::WaitBreak(); }

// The keys pressed during the movie reach no script: queued key events and pending keyboard
// messages go.
void ThrowAwayKeys() {
    if (aEventHandler* events = gApplication ? gApplication->GetEventHandler() : nullptr) {
        aEvent e;
        // The empty body relies on PeekEvent taking out the event it finds; the loop ends when no
        // key event is left.
        while (events->PeekEvent(e, kInputKey, 1, nullptr)) {
        }
    }
    MSG msg;
    while (PeekMessageA(&msg, nullptr, kKeyMessageFirst, kKeyMessageLast, PM_REMOVE)) {
    }
}

struct Paths {
    std::string root, disc, space;
};

// The paths are joined to the DATA folder without a separator, so root and disc must end in one.
// Without an application the three strings stay empty.
Paths GamePaths() {
    Paths p;
    if (!gApplication) return p;
    p.root = gApplication->GetConfig().rootPath.Text();
    p.disc = gApplication->GetConfig().discPath.Text();
    if (aZoneHandler* zones = gApplication->GetZoneHandler()) {
        const char* dir = zones->GetZoneDirName(zones->activeZoneId);
        p.space = dir ? dir : "";
    }
    return p;
}

void DrawBorders(CeKGLDevice* context, int x, int y, int w, int h) {
    // Edges are given as fractions of the screen. For a 640 by 400 movie at 80, 100 on 800 by 600,
    // the top border ends at 101/600, the bottom one starts at 500/600, the left one ends at
    // 81/800 and the right one starts at 720/800.
    const float sw = float(gApplication ? gApplication->GetScreenWidth() : 800);
    const float sh = float(gApplication ? gApplication->GetScreenHeight() : 600);
    // Each border overlaps the picture by one pixel on its inner side.
    DrawScreenRect(context, 0, 0, 1, float(y + 1) / sh, 0, 0, 0, 1, 0);
    DrawScreenRect(context, 0, float(y + h) / sh, 1, 1, 0, 0, 0, 1, 0);
    DrawScreenRect(context, 0, 0, float(x + 1) / sw, 1, 0, 0, 0, 1, 0);
    DrawScreenRect(context, float(x + w) / sw, 0, 1, 1, 0, 0, 0, 1, 0);
}

void PresentFrame(CeKGLDevice* context) {
    if (!context || !context->driver) return;
    // Leaves a new frame open, so that the next drawing and Play's closing EndFrame have one to
    // work on.
    context->driver->EndFrame(*context);
    context->driver->BeginFrame(*context);
}

}  // namespace

// The high bit is the key's present state. It is read straight from the system, as PumpMessages
// leaves keyboard messages in the queue.
bool aEscapeDown() { return (GetAsyncKeyState(VK_ESCAPE) & 0x8000) != 0; }

void aWaitEscapeUp() {
    while (aEscapeDown()) {
        PumpMessages();
        Sleep(1);
    }
}

const aMovieLibrary& aMovieLibrary::Library() {
    // Filled by position, so the order must follow the members of aMovieLibrary. Neighbours of the
    // same type, such as GetWidth and GetHeight, could be swapped without a compile error.
    static const aMovieLibrary library{
        VexoraMovieInit,          VexoraMovieGetErrorString, VexoraMovieGetNumberOfFrames,
        VexoraMovieSetSynchroGlobal, VexoraMovieSetGlobalFrameRate, VexoraMovieSetSoundChannel,
        VexoraMovieGetWidth,      VexoraMovieGetHeight,      VexoraMovieSetBufferChanged,
        VexoraMovieSetSoundOff,   VexoraMoviePlayNextFrame,  VexoraMovieIsBufferChanged,
        VexoraMovieClose};
    return library;
}

aMovieHandler::aMovieHandler() : library(&aMovieLibrary::Library()), backSurface(PortSurface) {}

aMovieHandler::~aMovieHandler() {
    for (aMovieRecord* r : records) delete r;
}

int aMovieHandler::Init() { return 1; }

int aMovieHandler::Play(const char* name, int x, int y, int background, int channel, float frameRate) {
    auto* record = new (std::nothrow) aMovieRecord;
    if (record == nullptr) {
        aErr::Log1(0, "aMovieHandler::Play -> mi == NULL -> ", name ? name : "");
        return 0;
    }
    record->name = name ? name : "";
    record->x = x;
    record->y = y;
    record->background = background;
    record->channel = channel;
    record->frameRate = frameRate;
    // The handler owns the record from here until PlayFirst takes it out; the destructor deletes
    // those still queued.
    records.push_back(record);
    CeKGLDevice* context = EngineResetContextIfRequested();
    if (context && context->driver) context->driver->BeginFrame(*context);
    Render(context);
    if (context && context->driver) context->driver->EndFrame(*context);
    return 1;
}

int aMovieHandler::Render(CeKGLDevice* context) {
    while (!records.empty()) PlayFirst(context);
    return 1;
}

void aMovieHandler::PlayFirst(CeKGLDevice* context) {
    aMovieRecord* record = records.front();
    // Taken out before it plays: Render's loop ends on an empty queue, and the record is then
    // deleted by endPlay alone.
    records.erase(records.begin());
    const Paths paths = GamePaths();
    aStoryApi story;

    // Subtitles: the movie's ".dia" in the active space, shown only when the player has them on.
    aDialog* dialog = gApplication ? gApplication->GetDialogHandler() : nullptr;
    aLocation* subtitlePage = nullptr;
    bool subtitles = false;
    if (dialog && Exists(paths.root + "DATA\\" + paths.space + "\\DIA\\ENG\\" + record->name + ".dia")) {
        auto* item = new (std::nothrow) aDialogItem;
        aZoneHandler* zones = gApplication->GetZoneHandler();
        if (item && item->Init(0, (record->name + ".dia").c_str(), zones ? zones->activeZoneId : 0, 0)) {
            subtitles = dialog->AddDialog(item) != 0;
            if (aLocationHandler* locations = gApplication->GetLocationHandler())
                subtitlePage = locations->GetLocationPtr(aDialog::kSubtitlePage);
        } else {
            delete item;
        }
    }

    // The separate soundtrack, from the global space's folder whatever the active space.
    CNoiceS* soundtrack = nullptr;
    if (Exists(paths.root + "DATA\\GL\\SOUND\\ENG\\" + record->name + ".mp3")) {
        soundtrack = NoiceCreateMovieStream((record->name + ".mp3").c_str());
        if (soundtrack) soundtrack->zone = kGlobalSpace;
    }
    // The exits below pass through here, once per record. It deletes the record, so nothing may
    // use record afterwards.
    auto endPlay = [&]() {
        if (subtitles) dialog->RemoveDialog(0);
        if (soundtrack) {
            if (soundtrack->IsPlaying()) soundtrack->Stop();
            delete soundtrack;
            soundtrack = nullptr;
        }
        delete record;
        EndNestedWait();
    };

    const std::string tail = "DATA\\" + paths.space + "\\PLA\\" + record->name + ".vx2";
    std::string file = paths.root + tail;
    // The root folder is tried first, then the disc. With space GL and name intro the tail is
    // DATA\GL\PLA\intro.vx2. If neither place has it, the movie is passed over without a log
    // entry.
    if (!Exists(file)) file = paths.disc + tail;
    if (!Exists(file)) {
        endPlay();
        return;
    }
    const int id = library->Init(backSurface(context), nullptr, NoiceDevice, nullptr, "", file.c_str(), 32);
    if (id < 0) {
        aErr::Log1(0, "aMovieHandler::Render -> ", library->GetErrorString(id));
        endPlay();
        return;
    }
    const int frames = library->GetNumberOfFrames(id);
    if (record->frameRate != 0) {
        library->SetSynchroGlobal(id);
        library->SetGlobalFrameRate(id, record->frameRate);
    }
    library->SetSoundChannel(id, record->channel);
    const bool centred = record->x == -1 && record->y == -1;
    int x = record->x, y = record->y, w = 0, h = 0;
    if (centred) {
        const int sw = gApplication ? gApplication->GetScreenWidth() : 800;
        const int sh = gApplication ? gApplication->GetScreenHeight() : 600;
        w = library->GetWidth(id);
        h = library->GetHeight(id);
        // A 640 by 400 movie on 800 by 600 lands at 400 - 320 = 80 and 300 - 200 = 100. A movie
        // larger than the screen gets a negative corner.
        x = sw / 2 - w / 2;
        y = sh / 2 - h / 2;
        // Black in every buffer of the swap chain.
        for (int i = 0; i < 3; ++i) {
            DrawScreenRect(context, 0, 0, 1, 1, 0, 0, 0, 1, 0);
            PresentFrame(context);
        }
    }
    library->SetBufferChanged(id, 0);
    // The cursor is hidden for the movie and shown again at the end only if it was shown before.
    const int cursorShown = story.CurIsSho();
    story.CurSetSho(0);
    if (soundtrack) {
        library->SetSoundOff(id);
        if (soundtrack->IsPlaying()) soundtrack->Stop();
        soundtrack->Play(0);
    }

    // The frame loop: pumped every turn, ended by the last frame, by Escape (once it is up
    // again) or by any error of the library.
    for (;;) {
        if (!PumpMessages()) break;
        if (aEscapeDown()) {
            // Without the wait, the same key press would also end the next movie in the queue at
            // its first turn.
            aWaitEscapeUp();
            break;
        }
        const int frame = library->PlayNextFrame(id, x, y, 3);
        if (frame < 0) {
            aErr::Log1(0, "aMovieHandler::Render -> ", library->GetErrorString(frame));
            break;
        }
        if (library->IsBufferChanged(id)) {
            library->SetBufferChanged(id, 0);
            // Borders and subtitles are drawn again over each new picture, subtitles last so that
            // the borders do not cover them.
            if (centred) DrawBorders(context, x, y, w, h);
            if (subtitles) {
                dialog->Update(context);
                if (subtitlePage) subtitlePage->Render(context, 0);
            }
            PresentFrame(context);
        } else {
            Sleep(1);  // nothing new was due
        }
        // Tested after the picture is presented, so the last frame is still seen.
        if (frame >= frames) break;
    }

    library->Close(id);
    if (cursorShown) story.CurSetSho(1);
    // Runs after the loop, so the Escape press that ended the movie is dropped too.
    ThrowAwayKeys();
    endPlay();
}
