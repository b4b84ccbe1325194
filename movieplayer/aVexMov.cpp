/*
 * Plays a movie from one stream of typed blocks: sound blocks feed the sound buffer, picture
 * blocks are decoded, drawn into the back buffer and presented. Init opens the file and sets up
 * the timing; PlayFrame then handles at most one block per call, and Play repeats it until the
 * frames run out, the callback returns zero, the abort key is down or an error occurs. The
 * stepping methods use PlayFrame too, and may first move the stream to another frame. When
 * PlayFrame returns zero or less the player has been released through DeInit, so members must be
 * tested again before use.
 */
#include "movieplayer/aVexMov.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

#include "game/engine/base/aErr.h"
#include "game/engine/compression/aVexoraCompression.h"
#include "movieplayer/aGlobalMem.h"
#include "movieplayer/aImage.h"
#include "movieplayer/aImageFileVexora.h"
#include "movieplayer/aString.h"
#include "platform/kernel/file.h"
#include "platform/kernel/time.h"
#include "platform/win/window.h"

namespace {

constexpr int32_t kMaxSoundBlock = 10000000;
// A frame is shown up to this many milliseconds early; an S frame later than this is passed over.
constexpr float kSlack = 50.0f;

}  // namespace

aVexMov::~aVexMov() { DeInit(); }

// The header's rate counts hundredths of a frame per second: 2500 means 25 frames a second, or 40
// ms each.
float aVexMov::FileMsPerFrame() const {
    const uint32_t rate = imageFile ? imageFile->FileFrameRate() : 0;
    // A rate of 0 would stall the schedule for ever; such a file plays at 25 frames a second.
    if (rate == 0) return 40.0f;
    return float(1000.0L / (static_cast<long double>(rate) * static_cast<long double>(0.01f)));
}

// Returns 0 or a negative code that tells which step failed. What was created before a failure
// stays until DeInit or the destructor releases it.
int aVexMov::Init(IDirectDrawSurface7* back, IDirectDrawSurface7* front, IDirectSound* device, HWND hwnd,
                  const char* folder, const char* file, uint8_t on, uint8_t mode, int channel, int key,
                  float frameRate, int depth) {
    // NaN needs its own test because it compares false with everything and would pass the check
    // for negative rates.
    if (std::isnan(frameRate) || frameRate < 0) return -3;
    backBuffer = back;
    frontBuffer = front;
    soundDevice = device;
    window = hwnd;
    abortKey = key;
    char path[256];
    int n;
    if (file == nullptr) file = "";
    if (folder && folder[0]) {
        const size_t len = std::strlen(folder);
        // A backslash is added only when the folder does not already end in one.
        n = std::snprintf(path, sizeof path, folder[len - 1] == '\\' ? "%s%s" : "%s\\%s", folder, file);
    } else {
        n = std::snprintf(path, sizeof path, "%s", file);
    }
    // A path longer than 255 characters cannot name the file.
    if (n < 0 || n > 255 || GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES) return -4;
    bits = depth == 24 || depth == 32 ? depth : 32;
    fileName = new (std::nothrow) aString(path);
    imageFile = new (std::nothrow) aImageFileVexora;
    if (imageFile == nullptr) return -5;
    if (!imageFile->Init(path, aVexoraCompression::kModeFile, 0, 1)) return -6;
    if (channel < 1 || channel > 3) return -7;
    soundChannel = channel;
    soundOn = device ? on : 0;
    soundState = 0;
    if (soundOn) {
        // A movie that lacks the chosen channel plays silently instead of failing.
        if (soundChannel > imageFile->MaxSoundChannel()) {
            soundChannel = 1;
            soundOn = 0;
        } else {
            OpenSound();
        }
    }
    // A rate of 25 from the caller gives 40 ms a frame, and 0 takes the file's own rate. PlayFrame
    // uses this period when synchro is 2.
    msPerFrame = frameRate != 0 ? float(1000.0L / frameRate) : FileMsPerFrame();
    restartSynchro = 1;
    synchro = mode;
    // Borrowed from imageFile, which deletes it; DeInit therefore clears both.
    cp = imageFile->pVexCom;
    if (cp == nullptr) return -8;
    // Still without pixels: ReadImage creates them for the first frame, when the picture size is
    // known.
    image = new (std::nothrow) aImage;
    ResetSynchro();
    firstStep = 1;
    bufferChanged = 0;
    return 0;
}

// A record holds the channel count less one, the sample bits and a four-byte rate, low byte first.
// The bytes 01 10 22 56 00 00 (hex) mean stereo, 16 bits, 22050 Hz.
void aVexMov::OpenSound() {
    const int channel = soundChannel >= 1 && soundChannel <= 3 ? soundChannel : 1;
    const uint8_t* record = imageFile->channelRecords[channel - 1];
    const int channels = int8_t(record[0]) + 1;
    const int sampleBits = int8_t(record[1]);
    const uint32_t rate = uint32_t(record[2]) | uint32_t(record[3]) << 8 | uint32_t(record[4]) << 16 | uint32_t(record[5]) << 24;
    if (sound.Open(soundDevice, channels, sampleBits, int(rate), -16384) == 1) {
        soundState = 1;
    } else {
        // State 2 records a failed attempt, so ReadSound does not try again; with soundOn cleared
        // the movie goes on without sound.
        soundState = 2;
        soundOn = 0;
    }
}

void aVexMov::ResetSynchro() {
    startTick = GetTickCount();
    skipFrame = 0;
    // Makes the next timed PlayFrame restart the clock at its own first read, so time spent before
    // that does not count as delay.
    restartSynchro = 1;
    frameCounter = lastFrame = previousFrame = 0;
}

bool aVexMov::ReadSound() {
    const char* path = fileName ? fileName->Text() : "";
    if (cp == nullptr) {
        aErr::Log1(10000, "VEXORA MOVIE PLAYED: ", path);
        aErr::Log(10000, "aVexMov::ReadSound -> cp == NULL");
        return false;
    }
    uint8_t count[4];
    if (!cp->Read(count, 4)) {
        aErr::Log1(10000, "VEXORA MOVIE PLAYED: ", path);
        aErr::Log(10000, "aVexMov::ReadSound -> Can not read Vexora isImage -> Haw Many Sound");
        return false;
    }
    // A sound block is a four-byte length, low byte first, followed by that many bytes. Read as
    // signed, a length of 2^31 or more turns negative and is refused below.
    const int32_t bytes = int32_t(uint32_t(count[0]) | uint32_t(count[1]) << 8 | uint32_t(count[2]) << 16 | uint32_t(count[3]) << 24);
    if (bytes == 0) return true;
    if (bytes < 0 || bytes > kMaxSoundBlock) {
        aErr::Log1(10000, "VEXORA MOVIE PLAYED: ", path);
        aErr::Log1(0, "aVexMov::ReadSound -> numberOfBytes has wrong value ", bytes);
        return false;
    }
    void* data = aGlobalAlloc(size_t(bytes));
    if (data == nullptr) {
        aErr::Log1(bytes, "VEXORA MOVIE PLAYED: ", path);
        aErr::Log(bytes, "aVexMov::ReadSound -> data == NULL");
        return false;
    }
    if (!cp->Read(data, bytes)) {
        aErr::Log1(bytes, "VEXORA MOVIE PLAYED: ", path);
        aErr::Log(bytes, "aVexMov::ReadSound -> Can not read Vexora isImage -> Sound");
        aGlobalFree(data);
        return false;
    }
    // The data has been read all the same, which leaves the stream at the next block.
    if (!soundOn) {
        aGlobalFree(data);
        return true;
    }
    if (soundState == 0) OpenSound();
    // Ownership passes to sound. If the late OpenSound above failed there is no buffer, and
    // AddBlock frees the block at once.
    sound.AddBlock(data, uint32_t(bytes));
    return true;
}

// Reads the same length field as ReadSound but seeks past the data instead of loading it.
bool aVexMov::SkipSound() {
    const char* path = fileName ? fileName->Text() : "";
    if (cp == nullptr) {
        aErr::Log1(0, "VEXORA MOVIE PLAYED: ", path);
        aErr::Log1(0, "aVexMov::SkipSound -> cp == NULL ", frameCounter);
        return false;
    }
    uint8_t count[4];
    if (!cp->Read(count, 4)) {
        aErr::Log1(0, "VEXORA MOVIE PLAYED: ", path);
        aErr::Log1(0, "aVexMov::SkipSound -> Can not read Vexora isImage -> Haw Many Sound ", frameCounter);
        return false;
    }
    const int32_t bytes = int32_t(uint32_t(count[0]) | uint32_t(count[1]) << 8 | uint32_t(count[2]) << 16 | uint32_t(count[3]) << 24);
    if (bytes == 0) return true;
    // A negative count would move the stream backwards and could make it loop for ever.
    if (bytes < 0 || bytes > kMaxSoundBlock || cp->Seek(bytes) == 0) {
        aErr::Log1(bytes, "VEXORA MOVIE PLAYED: ", path);
        aErr::Log1(bytes, "aVexMov::SkipSound -> Can not read Vexora isImage -> Sound ", frameCounter);
        return false;
    }
    return true;
}

int aVexMov::DrawFrame(int x, int y) {
    HDC dc = nullptr;
    // Without a back buffer or a device context the frame is simply not drawn; playback goes on.
    if (backBuffer && image && backBuffer->GetDC(&dc) == DD_OK) {
        image->Display1(dc, x, y);
        backBuffer->ReleaseDC(dc);
    }
    bufferChanged = 1;
    return 0;
}

// Mode 1 flips the surfaces, mode 2 copies the picture from the back buffer, and other values show
// nothing.
int aVexMov::Present(int mode) {
    if (frontBuffer == nullptr) return 0;
    if (mode == 1) {
        frontBuffer->Flip(nullptr, DDFLIP_WAIT);
    } else if (mode == 2 && image != nullptr) {
        POINT origin{0, 0};
        RECT dest{};
        // The client rectangle starts at 0, 0, so adding the client origin turns it into screen
        // coordinates: a 640 x 480 client area at 100, 50 becomes 100, 50, 740, 530.
        if (window != nullptr && GetClientRect(window, &dest) && ClientToScreen(window, &origin)) {
            dest.left += origin.x;
            dest.right += origin.x;
            dest.top += origin.y;
            dest.bottom += origin.y;
        } else {
            // No window given: the frame fills the front buffer.
            DDSURFACEDESC2 desc{};
            desc.dwSize = sizeof desc;
            if (frontBuffer->GetSurfaceDesc(&desc) != DD_OK) return 0;
            dest = RECT{0, 0, LONG(desc.dwWidth), LONG(desc.dwHeight)};
        }
        // The source has the picture's size and the target the window's, so the copy stretches
        // whenever they differ.
        RECT source{0, 0, image->width, image->height};
        frontBuffer->Blt(&dest, backBuffer, &source, DDBLT_WAIT, nullptr);
    }
    return 0;
}

uint8_t* aVexMov::GetBufferPtr() const { return image ? image->pixels : nullptr; }

// Each pointer is cleared after its release, so the destructor may run this again after PlayFrame
// has already done so.
void aVexMov::DeInit() {
    delete image;
    image = nullptr;
    if (soundState == 1) sound.Close();
    delete fileName;
    fileName = nullptr;
    delete imageFile;
    imageFile = nullptr;
    cp = nullptr;
    backBuffer = frontBuffer = nullptr;
    soundDevice = nullptr;
}

int aVexMov::Fail(int code, const char* message, int logCode, int number) {
    // The name must be logged before DeInit deletes it.
    aErr::Log1(10000, "VEXORA MOVIE PLAYED: ", fileName ? fileName->Text() : "");
    aErr::Log1(logCode, message, number);
    DeInit();
    return code;
}

// Returns 1 after a picture or T block, 2 when nothing was due or an X block was passed, 3 after a
// sound block, 0 when the callback ended the movie and a negative code on failure.
int aVexMov::PlayFrame(int id, int x, int y, VexoraMovieFrameCallback callback, int direction, int mode) {
    // A released player has nothing left to read.
    if (cp == nullptr || imageFile == nullptr) return -9;
    skipFrame = 0;
    int8_t type = 0;
    bool readOk = true;
    // With synchro 0 there is no clock, and each call takes the next block at once.
    if (synchro == 0) {
        readOk = cp->Read(&type, 1);
    } else if (restartSynchro) {
        readOk = cp->Read(&type, 1);
        restartSynchro = 0;
        nextTime = 0;
        startTick = GetTickCount();
    } else {
        // The unsigned difference stays right when the tick count wraps: from FFFFFFF0 to 00000010
        // (hex) is 32 ms.
        const float elapsed = float(int32_t(GetTickCount() - startTick));
        // With nextTime at 400, nothing is read before 350 ms, so the type letter is still there
        // for the next call. The callback runs even so, which lets the caller stop during a wait.
        if (elapsed < nextTime - kSlack) {
            if (callback && callback(id, frameCounter) == 0) {
                DeInit();
                return 0;
            }
            Present(mode);
            return 2;
        }
        readOk = cp->Read(&type, 1);
        // With nextTime at 400, an S frame met after 450 ms is passed over. A U frame is decoded
        // however late it is.
        if (readOk && elapsed > nextTime + kSlack && type == 'S') skipFrame = 1;
    }
    if (!readOk) return Fail(-9, "aVexMov::PlayFrame -> Can not read Vexora typeVexData -> ", 10000, frameCounter);

    // Adds to nextTime instead of starting from the present tick, so one late frame does not push
    // back those after it. The rate is in hundredths again: 2500 adds 40 ms.
    auto frameTime = [&]() {
        const int32_t rate = cp->FrameRate();
        // A frame without a usable rate takes the file's frame period.
        const long double add = rate > 0 ? (1.0L / rate) * 100000.0L : static_cast<long double>(FileMsPerFrame());
        nextTime = float(static_cast<long double>(nextTime) + add);
    };
    switch (type) {
        case 'Z':
        case 'A':
        case 'B': {
            const int channel = type == 'Z' ? 1 : type == 'A' ? 2 : 3;
            if (soundOn && soundChannel == channel) {
                if (!ReadSound())
                    return Fail(-10,
                                channel == 1   ? "aVexMov::PlayFrame -> Can not read Sound Z0 ->  "
                                : channel == 2 ? "aVexMov::PlayFrame -> Can not read Sound A2 ->  "
                                               : "aVexMov::PlayFrame -> Can not read Sound B3 ->  ",
                                10000, frameCounter);
                // Tested again because ReadSound may have opened the sound late and switched it
                // off on failure.
                if (soundOn) sound.Start();
            } else if (!SkipSound()) {
                if (channel == 1 && !soundOn)
                    return Fail(-10, "aVexMov::PlayFrame -> Can not read Sound Z123 ->  ", 10000, frameCounter);
                return Fail(-11,
                            channel == 1   ? "aVexMov::PlayFrame -> Can not Skip Sound Z0 ->  "
                            : channel == 2 ? "aVexMov::PlayFrame -> Can not Skip Sound A13 ->  "
                                           : "aVexMov::PlayFrame -> Can not Skip Sound B12 ->  ",
                            10000, frameCounter);
            }
            // Lets Step go on to the picture, and Play continue without a pause.
            return 3;
        }
        case 'S':
        case 'U':
            if (skipFrame) {
                cp->SkipFrame();
                if (callback && callback(id, frameCounter) == 0) {
                    DeInit();
                    return 0;
                }
            } else {
                if (!imageFile->ReadImage(image, bits, 1))
                    return Fail(-12, "aVexMov::PlayFrame -> ReadImage -> ", frameCounter, imageFile->NumberOfFrames());
                DrawFrame(x, y);
                // The callback gets the counter before it is raised, so the first frame is 0. A
                // zero result releases everything and must return at once, ahead of Present.
                if (callback && callback(id, frameCounter) == 0) {
                    DeInit();
                    return 0;
                }
            }
            Present(mode);
            if (synchro == 1)
                frameTime();
            else if (synchro == 2)
                nextTime = float(static_cast<long double>(nextTime) + msPerFrame);
            // Frames passed over count too, which keeps the counter in step with the stream and
            // with the end test in Play.
            ++frameCounter;
            return 1;
        case 'X':
            cp->SkipFrame();
            // An X block takes up time when synchro is 1 but does not raise frameCounter.
            if (synchro == 1) frameTime();
            if (callback && callback(id, frameCounter) == 0) {
                DeInit();
                return 0;
            }
            Present(mode);
            return 2;
        case 'T':
            if (!cp->TControl())
                return Fail(-13, "aVexMov::PlayFrame -> Error rading T Control -> ", 10000, frameCounter);
            return 1;
        default:
            // An unknown letter gives no length by which to reach the next block, so playback
            // cannot continue.
            aErr::Log1(10000, "VEXORA MOVIE PLAYED: ", fileName ? fileName->Text() : "");
            aErr::Log1(direction, "aVexMov::PlayFrame -> Error in typeVexData -> ", frameCounter);
            aErr::Log1(0, "aVexMov::PlayFrame -> Error in typeVexData -> ", int(type));
            DeInit();
            return -14;
    }
}

int aVexMov::Play(int id, int x, int y, VexoraMovieFrameCallback callback, int mode) {
    ResetSynchro();
    if (imageFile == nullptr || frameCounter >= imageFile->NumberOfFrames()) return 0;
    for (;;) {
        // A key of -1 turns this off. Waiting for the release keeps one press from also ending a
        // movie started right afterwards. Unlike a stop by the callback, this leaves the player
        // open.
        if (abortKey != -1 && (GetAsyncKeyState(abortKey) & 0x8000)) {
            while (GetAsyncKeyState(abortKey) & 0x8000) Sleep(1);
            return 0;
        }
        const int r = PlayFrame(id, x, y, callback, 1, mode);
        if (r <= 0) return r;
        if (imageFile == nullptr || frameCounter >= imageFile->NumberOfFrames()) return r;
        if (r == 2) Sleep(1);  // nothing was due: give the processor back until it is
    }
}

// Takes the smaller count so that each index below it has a table entry: 300 frames with 250
// entries give 250.
int aVexMov::Frames() const {
    if (imageFile == nullptr) return 0;
    const int64_t frames = imageFile->NumberOfFrames();
    const int64_t table = imageFile->ControlCount();
    return int(frames < table ? frames : table);
}

bool aVexMov::Position(uint32_t target) {
    aFileIoBuf* file = cp ? cp->artFil : nullptr;
    if (file == nullptr) return false;
    // Turns an absolute target into a relative move: from 5000 to 1200 seeks by -3800.
    file->Seek(int(int64_t(target) - file->Tell()), int(FILE_CURRENT));
    return true;
}

// Runs past sound blocks, playing or skipping them, until another kind of result comes. With no
// callback passed, a zero result cannot arise here.
int aVexMov::Step(int id, int x, int y, int direction, int mode) {
    for (;;) {
        const int r = PlayFrame(id, x, y, nullptr, direction, mode);
        if (r < 0) return r;
        if (r == 3) continue;
        return r;
    }
}

int aVexMov::PlayNextFrame(int id, int x, int y, int mode) {
    if (imageFile == nullptr) return -9;
    if (firstStep) {
        firstStep = 0;
        ResetSynchro();
    }
    // After the last frame, stepping starts over at the first block behind the tables.
    if (frameCounter >= imageFile->NumberOfFrames()) {
        frameCounter = 0;
        previousFrame = imageFile->NumberOfFrames() - 1;
        if (cp && cp->artFil) cp->artFil->Seek(int(imageFile->FirstBlock()), int(FILE_BEGIN));
    }
    const int r = Step(id, x, y, 1, mode);
    if (r < 0) return r;
    if (r == 1) {
        // PlayFrame has already raised the counter, so showing the frame with index 4 returns 5.
        // When no picture was due, the number of the last one shown is returned instead.
        lastFrame = frameCounter;
        previousFrame = frameCounter - 1;
        return frameCounter;
    }
    return lastFrame;
}

int aVexMov::StepToFrame(int id, int target, bool fromSound, int direction, int x, int y, int mode) {
    // Frames reachable through the control table; a movie without any has nothing to step to.
    const int frames = Frames();
    if (frames <= 0) return lastFrame;
    // An index outside the table goes to the last frame; PlayPreviousFrame passes -1 for just
    // that.
    if (target < 0 || target >= frames) {
        target = frames - 1;
        previousFrame = target - 1;
    }
    frameCounter = target;
    uint32_t imagePos = 0, soundPos = 0;
    imageFile->Control(target, imagePos, soundPos);
    // The sound position is used only if the caller asks for it, the movie has sound channels,
    // sound is on and the entry is not zero. Otherwise the stream goes straight to the picture.
    Position(fromSound && imageFile->MaxSoundChannel() != 0 && soundOn && soundPos != 0 ? soundPos : imagePos);
    const int r = Step(id, x, y, direction, mode);
    if (r < 0) return r;
    if (r == 1) {
        lastFrame = frameCounter;
        // Showing index 5 leaves the counter at 6 and previousFrame at 4. Showing index 0 gives
        // -1, which wraps to the last frame.
        previousFrame = frameCounter - 2 < 0 ? frames - 1 : frameCounter - 2;
    }
    return lastFrame;
}

int aVexMov::PlayPreviousFrame(int id, int x, int y, int mode) {
    if (imageFile == nullptr) return -9;
    bool first = false;
    if (firstStep) {
        firstStep = 0;
        ResetSynchro();
        first = true;
    }
    // The first backward step goes to the last frame.
    return StepToFrame(id, first ? -1 : previousFrame, true, 2, x, y, mode);
}

// The frame number starts at 1, so 1 shows index 0, while 0 falls below the range and shows the
// last frame. Sound blocks ahead of the picture are bypassed.
int aVexMov::PlayExactFrame(int id, int frame, int x, int y, int mode) {
    if (imageFile == nullptr) return -9;
    if (firstStep) {
        firstStep = 0;
        ResetSynchro();
        frameCounter = frame - 1;
        previousFrame = frame - 2;
    }
    return StepToFrame(id, frame - 1, false, 1, x, y, mode);
}
