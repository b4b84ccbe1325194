/*
 * Builds everything an effect needs to be drawn in a real game run without a screen: picture and
 * model files, a game with one location and camera, and parameter holders for ready-made effects.
 * The constructor writes the files once, and every Start then brings up a new game over the same
 * folder. Between Start and Stop, Add hands an effect to the location, RunFrames draws it and
 * Presented reads the picture back. Prop and Flock must also be called in that span, and what they
 * return is borrowed and gone after Stop. The makers at the end fill in only parameters; the two
 * that take a model or a flock keep the bare pointer.
 */
#include "effect_stage.h"

#include <cstdio>
#include <cstring>
#include <fstream>

#include "engine3d/globals/random.h"
#include "engine3d/loader/loader.h"
#include "engine3d/loader/model_writer.h"
#include "engine3d/model/frame.h"
#include "game/engine/3d/W3d.h"
#include "game/engine/3d/character/Birds.h"
#include "game/engine/3d/character/M3dMover.h"
#include "game/engine/3d/model/M3dModel.h"
#include "game/engine/3d/model/M3dSource.h"
#include "game/engine/application/aApplication.h"
#include "game/engine/application/aGame.h"
#include "game/engine/application/aZone.h"
#include "game/engine/control/aCollisionHandler.h"
#include "game/engine/proj/ekWinMain.h"
#include "game/engine/proj/ekglEngine.h"
#include "game/engine/videodevice/ekdxDisplay.h"
#include "game/engine/videodevice/ekfxBirds.h"
#include "game/engine/videodevice/ekfxButterFly.h"
#include "game/engine/videodevice/ekfxFog.h"
#include "game/engine/videodevice/ekfxLeaves.h"
#include "game/engine/videodevice/ekfxWater.h"
#include "game/engine/visualObject/aVisualObjectImage.h"
#include "platform/kernel/path.h"
#include "platform/kernel/time.h"
#include "platform/testing.h"
#include "platform/win/window.h"

namespace pt = platform::testing;

namespace effectstage {
namespace {

constexpr int kSpace = 15;  // a space the game definition does not register
constexpr int kLocation = 150100;

// Answers the enter, exit and per-frame events as handled and does nothing else, so the space can
// be current without scripts or content of its own.
class QuietSpace : public aZone {
public:
    int GameLocationeEnter(aEvent) override { return kEventHandled; }
    int GameLocationeExit(aEvent) override { return kEventHandled; }
    int GameFrameProcess(aEvent) override { return kEventHandled; }
};

// The stream is a temporary that closes at the end of its statement, so the bytes are on disk
// before the path cache is cleared. Clearing it lets a later lookup find a file that was not there
// before.
void Write(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    platform::ClearPathCache();
}

}  // namespace

// An 18-byte header (type 2, uncompressed true colour) and then the pixels as blue, green, red.
// Sizes are stored low byte first in 16 bits: a width of 800 becomes 0x20, 0x03. Bit 0x20 of byte
// 17 puts the first row at the top.
void WriteTarga(const std::filesystem::path& file, int w, int h, const uint8_t rgb[3]) {
    std::vector<uint8_t> bytes(18, 0);
    bytes[2] = 2;
    bytes[12] = uint8_t(w), bytes[13] = uint8_t(w >> 8), bytes[14] = uint8_t(h), bytes[15] = uint8_t(h >> 8);
    bytes[16] = 24, bytes[17] = 0x20;
    bytes.reserve(bytes.size() + size_t(w) * size_t(h) * 3);
    for (int i = 0; i < w * h; ++i) bytes.insert(bytes.end(), {rgb[2], rgb[1], rgb[0]});
    Write(file, bytes);
}

// The layout is a 48-byte header, then all colours at 4 bytes a pixel, then all depths at 2 bytes
// a pixel, low byte first. An 800 x 600 picture thus takes 48 + 480000 x 6 = 2880048 bytes, and a
// depth of 256 is stored as 0, 1.
void WriteEki(const std::filesystem::path& file, int w, int h, const uint8_t rgb[3], uint16_t depth, float nearZ, float farZ) {
    std::vector<uint8_t> bytes(48, 0);
    std::memcpy(bytes.data(), "eki3", 4);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes[at + size_t(i)] = uint8_t(v >> (8 * i));
    };
    uint32_t bits;
    put32(28, uint32_t(w)), put32(32, uint32_t(h)), put32(36, 1);
    // The floats go in as their bit patterns; passing them to put32 directly would convert them to
    // whole numbers.
    std::memcpy(&bits, &nearZ, 4), put32(40, bits);
    std::memcpy(&bits, &farZ, 4), put32(44, bits);
    bytes.reserve(bytes.size() + size_t(w) * size_t(h) * 6);
    for (int i = 0; i < w * h; ++i) bytes.insert(bytes.end(), {rgb[2], rgb[1], rgb[0], 0xFF});
    for (int i = 0; i < w * h; ++i) bytes.insert(bytes.end(), {uint8_t(depth), uint8_t(depth >> 8)});
    Write(file, bytes);
}

// Keeps the birds alive for the flock, whose own list holds bare pointers to them.
struct Stage::Birds {
    BirdFlock flock;
    std::vector<std::unique_ptr<Bird>> birds;
};

Stage::Stage(std::filesystem::path folder) : folder_(std::move(folder)) {
    Write(folder_ / "fl.ini", {'0', '\n'});
    WriteEki(folder_ / "DATA/S15/IMAGE/hall.eki", kWidth, kHeight, kBackground, 0xFFFF, 1, 10000);
    const uint8_t white[3] = {0xFF, 0xFF, 0xFF};
    WriteTarga(folder_ / "DATA/TEXTURES/particle_Flame.tga", 16, 16, white);
    WriteTarga(folder_ / "DATA/TEXTURES/mist.tga", 16, 16, white);
    // The folder outlives each single game, so what one run puts in the cache is there for the
    // next run of the same stage.
    std::filesystem::create_directories(folder_ / "CACHE");
    Write(folder_ / "DATA/Models/bottle.a3m", modelwriter::BoxModel("bottle", 3));
    Write(folder_ / "DATA/models/pigeon.m", modelwriter::BoxModel("pigeon", 1));
}

Stage::~Stage() { Stop(); }

// Each step builds on the one before, and the first that fails ends the start with false. What was
// set up by then stays in place until Stop, which the next Start or the destructor calls.
bool Stage::Start(const char* background, const float eye[4], const int area[4]) {
    Stop();
    platform::SetGameFolder(folder_.string());
    pt::ResetWindows();
    pt::UseManualClock(true, 1000);
    // A sleep moves the manual clock on instead of waiting, so time passes for the game by the
    // same amounts in every run and costs no real time.
    pt::SetSleep([](DWORD ms) { pt::AdvanceClock(ms); });
    // Stop resets the engine too, but returns early on a stage that was not started; this call
    // also covers state left behind by other users of the engine.
    EngineResetState();
    gDisplayFlags = kDisplayWindowed;
    app_ = std::make_unique<CEkglTavolier>();
    DescribeGamePort(app_->port);  // as the game describes it
    EngineSetApplication(app_.get());
    ekdxDisplay::Register();
    // Set before the first step that can fail, as Stop does nothing without it and would leave a
    // half-started game standing.
    started_ = true;
    if (!EngineCreateWindow(nullptr, nullptr, SW_SHOW)) return false;
    window_ = EngineGetWindow();
    pt::CapturePresentedFrames(true);
    EngineFrame();
    EngineFrame();  // the start events have run
    aApplication* core = app_->core;
    if (!core) return false;
    auto* space = new QuietSpace;
    // "S15" is also the folder under DATA that holds the backgrounds, so a picture named in Start
    // has to be written to DATA/S15/IMAGE first.
    space->Init(kSpace, "hall", "S15", kLoadFromFiles, 1);
    core->GetZoneHandler()->zones.Add(space);
    core->GetZoneHandler()->SetZone(kSpace);
    core->GetLocationHandler()->SetAllInActive();
    if (core->GetCollisionHandler()->AddCollisionSpace(kSpace, "") != 1) return false;
    aGame* game = core->GetGame();
    const int full[4] = {0, 0, kWidth, kHeight};
    const int* a = area ? area : full;
    if (game->AddLoc(kLocation, 1, a[0], a[1], a[2], a[3], 10) != 1) return false;
    if (game->LocSetBgr(kLocation, background, 8) != 1) return false;
    location = core->GetLocationHandler()->GetLocationPtr(kLocation);
    if (!location) return false;
    location->GetBgr()->imageType = 7;  // "eki3"
    if (game->LocSetAct(kLocation) != 1) return false;
    const float target[4] = {0, 0, 0, 1}, up[4] = {0, 1, 0, 0};
    if (!location->scene.SetCamera(eye, target, up)) return false;
    int32_t* q = aVisualObject3DBase::GetGlobalParams();
    q[kRqWater] = 1, q[kRqParticles] = 2, q[kRqSky] = 1, q[kRqIllumination] = 1;
    // The game's characters stand at the world's origin, where the effects are: out of the
    // way with them, so that no leaf falls on a character's body.
    for (M3dMover* m : M3dMover::All()) m->SetPosition(1000, 0, 1000);
    return true;
}

// Takes the run down in the reverse sense of Start, and does nothing when called twice. The
// effects go first because they point at props and birds, and the application is freed only once
// the engine no longer refers to it.
void Stage::Stop() {
    if (!started_) return;
    started_ = false;
    // The location's list holds bare pointers to visuals that the stage owns, so they must leave
    // the list before they are freed. The i-- makes the loop look at the same index again, where
    // the next entry has moved up after the removal.
    if (location) {
        aDynArray<aVisualObject>& list = location->PlainList();
        for (const auto& e : effects)
            for (int i = 0; i < list.GetTop(); ++i)
                if (list.Get(i) == e.get()) list.RemoveAt(i--, 0);
    }
    effects.clear();
    props_.clear();
    birds_.reset();  // its frames are the engine's and go with it
    location = nullptr;
    pt::CapturePresentedFrames(false);
    if (window_ && IsWindow(static_cast<HWND>(window_))) DestroyWindow(static_cast<HWND>(window_));
    window_ = nullptr;
    EngineResetState();
    ekdxDisplay::Shutdown();
    EngineSetApplication(nullptr);
    app_.reset();
    pt::ResetWindows();
    pt::SetSleep(nullptr);
    pt::UseManualClock(false);
    platform::SetGameFolder("");
}

// The holder is already built when the generator is seeded, so the seed governs only the random
// numbers drawn from here on. The stage owns the visual, and the returned pointer holds until
// Stop. Null without a location, that is before a successful Start or after Stop.
aVisualObjectFX* Stage::Add(std::unique_ptr<aVisObjFXParams> params, int seed) {
    if (!location) return nullptr;
    MorvSrand(uint32_t(seed));
    auto v = std::make_unique<aVisualObjectFX>();
    v->Init(0, 2, 101, 10);
    v->SetPosition(TVector(0, 0, 0, 1));
    v->SetParams(std::move(params));
    location->AddVisual(v.get(), 10);
    effects.push_back(std::move(v));
    return effects.back().get();
}

M3dModel* Stage::Prop() {
    auto m = std::make_unique<M3dModel>(kW3dInstanceBase + 90, kW3dKindModel, kW3dSourceBase + 2, "prop");
    if (!m->Activate()) return nullptr;
    props_.push_back(std::move(m));
    return props_.back().get();
}

// Builds a group frame under the engine's root with one child frame per bird, and ties each bird
// to its frame, the flock and the perch area. A new call replaces the flock of the previous one,
// so an effect must not still be using that. Null when the engine is not up or the model does not
// load.
BirdFlock* Stage::Flock(int count) {
    if (!pFrameMng || !pFrameMng->root || !pLoader) return nullptr;
    birds_ = std::make_unique<Birds>();
    BirdFlock& f = birds_->flock;
    std::snprintf(f.frameName, sizeof f.frameName, "StageFlock");
    TFrame* group = pFrameMng->CreateFrame(f.frameName);
    pFrameMng->root->AddChild(group);
    BirdPerchArea area;
    BirdBox box;
    box.min = TVector(-10, 0, -10, 1), box.max = TVector(10, 1, 10, 1);
    area.boxes.push_back(box);
    area.capacity = 2 * count;
    f.areas.push_back(area);
    for (int i = 0; i < count; ++i) {
        TFrame* frame = pFrameMng->CreateFrame(("bird" + std::to_string(i)).c_str());
        group->AddChild(frame);
        if (pLoader->LoadModel("data/models/pigeon.m", frame) != kLoadOk) return nullptr;
        // Five birds to a row, 4.5 apart in x and 6 in z; i / 5 is a whole-number division. Bird 7
        // stands at x = -9 + 2 x 4.5 = 0, z = -9 + 6 = -3. Twenty birds end at z = 9, inside the
        // box; a 21st would stand at z = 15, beyond it.
        const TVector at(-9 + float(i % 5) * 4.5f, 1, -9 + float(i / 5) * 6, 1);
        frame->SetPos(nullptr, at);
        auto b = std::make_unique<Bird>();
        b->frame = frame;
        // Points at the flock's stored copy, since the local area ends with this function.
        b->area = &f.areas[0];
        b->flock = &f;
        b->index = i;
        b->lastValid = at;
        f.birds.push_back(b.get());
        birds_->birds.push_back(std::move(b));
    }
    return &f;
}

void Stage::RunFrames(int count) {
    for (int i = 0; i < count; ++i) EngineFrame();
}

// Has to be called before Stop, which turns capturing off. A frame of another size counts as none,
// so callers can index the result as kWidth x kHeight once it is not empty.
Frame Stage::Presented() const {
    Frame frame;
    int w = 0, h = 0;
    if (!pt::PresentedFrame(&frame, &w, &h) || w != kWidth || h != kHeight) return {};
    frame.resize(size_t(kWidth) * kHeight);
    // Drops the top byte, so that two pictures compare equal whenever their colours do.
    for (uint32_t& p : frame) p &= 0xFFFFFFu;
    return frame;
}

std::unique_ptr<aVisObjFXParams> Fog() {
    auto p = std::make_unique<aVisObjFXParams>(kFxFog);
    ekfxFogData& d = *p->fog;
    d.columns = 6, d.rows = 5, d.distance = 60, d.height = 0;
    d.texture.Assign("mist");
    d.colour[0] = d.colour[1] = d.colour[2] = 0.8f, d.colour[3] = 0.5f;
    d.rippleCount = 2;
    d.rippleMax.u = d.rippleMax.v = 1, d.rippleMax.radius = 0.5f, d.rippleMax.frequency = 4, d.rippleMax.speed = 1;
    d.minStep = 0.05f, d.maxStep = 0.2f;
    return p;
}

std::unique_ptr<aVisObjFXParams> Water() {
    auto p = std::make_unique<aVisObjFXParams>(kFxWater);
    // The corners run row by row, not round the edge: both x at z = -5, then both at z = 5. The
    // copy below relies on the record holding them as the same 4 x 3 floats.
    const float corners[4][3] = {{-5, 0, -5}, {5, 0, -5}, {-5, 0, 5}, {5, 0, 5}};
    std::memcpy(p->water->record.corners, corners, sizeof corners);
    p->water->record.colour[3] = 1;
    return p;
}

namespace {
// Made on the first call and kept to the end of the program, because the holder stores only a
// pointer to it. All environment effects share this one set. With half a sprite (1) and the sway
// (1) added, the offsets of 3 reach x = 5 and the offset 2 reaches y = 4.
ekfxSpriteSet& Sprites() {
    static ekfxSpriteSet s = [] {
        ekfxSpriteSet set;
        set.offsets = {0, 0, 0, 3, 2, 0, -3, 1, 0};
        set.size = 2;
        return set;
    }();
    return s;
}
}  // namespace

std::unique_ptr<aVisObjFXParams> Environment() {
    auto p = std::make_unique<aVisObjFXParams>(kFxEnvironment);
    p->environment->sprites = &Sprites();
    p->environment->radius = 1;  // the sway moves the sprites by at most this
    return p;
}

std::unique_ptr<aVisObjFXParams> Glow() {
    aVisObjFXRecord r;
    r.light = 0;
    return std::make_unique<aVisObjFXParams>(r);
}

std::unique_ptr<aVisObjFXParams> Flame() {
    auto p = std::make_unique<aVisObjFXParams>(kFxParticles);
    ekfxParticleTemplate::Build(p->particles.get(), 0);
    return p;
}

// Starts from the flame, so whatever is not overridden here follows the flame's template.
std::unique_ptr<aVisObjFXParams> Sparks() {
    auto p = Flame();
    ekfxParticleTemplate& t = *p->particles;
    // 250 born a second living 2 to 2.5 seconds: the pool of 500 stays full after the warm-up.
    t.emissionRate = 250;
    t.capacity = 500;
    t.fadeStart = {1, 1};
    // From 1, fading at 0.5 a second takes 2 seconds and at 0.4 takes 2.5. Even at the shortest
    // life, 250 x 2 = 500 fills the pool; a larger capacity needs a higher rate.
    t.fadeRate = {0.4f, 0.5f};
    t.sizeA = {0.3f, 0.3f, 0.3f}, t.sizeB = {0.6f, 0.6f, 0.6f};
    t.prewarmSteps = 75;
    return p;
}

std::unique_ptr<aVisObjFXParams> Leaves() {
    auto p = std::make_unique<aVisObjFXParams>(kFxLeaves);
    LeafBox box;
    // This box is a low corner and a size, unlike the butterflies' minimum and maximum: y runs
    // from 5 to 5 + 10 = 15.
    box.origin[0] = -5, box.origin[1] = 5, box.origin[2] = -5;
    box.size[0] = box.size[1] = box.size[2] = 10;
    p->leaves->params.boxes.push_back(box);
    p->leaves->leafCount = 120;
    return p;
}

std::unique_ptr<aVisObjFXParams> Butterflies() {
    auto p = std::make_unique<aVisObjFXParams>(kFxButterflies);
    ButterflySwarm& s = p->butterflies->swarm;
    ButterflyBox box;
    box.min[0] = -4, box.min[1] = 0, box.min[2] = -4;
    box.max[0] = 4, box.max[1] = 3, box.max[2] = 4;
    s.boxes.push_back(box);
    s.restFactor = 1;  // they stay where they sit, beating their wings
    s.butterflies.resize(24);
    for (size_t i = 0; i < s.butterflies.size(); ++i) {
        Butterfly& b = s.butterflies[i];
        // Points into the holder's own swarm, so the butterflies are usable only as long as that
        // holder lives.
        b.swarm = &s;
        b.variant = int(i);
        // Six to a row in four rows, at heights 0, 1 and 2 in turn. The last, i = 23, sits at x =
        // -4 + 5 x 1.6 = 4, y = 2, z = -4 + 3 x 2.6 = 3.8, just inside the box; a fifth row would
        // fall outside.
        b.position[0] = -4 + float(i % 6) * 1.6f, b.position[1] = float(i % 3), b.position[2] = -4 + float(i / 6) * 2.6f;
    }
    return p;
}

std::unique_ptr<aVisObjFXParams> AnimatedModel() { return std::make_unique<aVisObjFXParams>(kFxAnimation); }

std::unique_ptr<aVisObjFXParams> LeafModel(M3dModel* model) {
    auto p = std::make_unique<aVisObjFXParams>(kFxLeafModel);
    p->leafModel->model = model;
    return p;
}

std::unique_ptr<aVisObjFXParams> Birds(BirdFlock* flock) {
    auto p = std::make_unique<aVisObjFXParams>(kFxBirds);
    p->birds->flock = flock;
    return p;
}

// Only z is set for the light's place; x and y keep the holder's defaults.
std::unique_ptr<aVisObjFXParams> Illumination(float z, float inner, float outer) {
    auto p = std::make_unique<aVisObjFXParams>(kFxIllumination);
    p->illumination->columns = p->illumination->rows = 4;
    p->illumination->base = ekfxVec3{1, 1, 1};
    p->illumination->scale = ekfxVec3{0, 0, 0};
    p->light->position[2] = z;
    p->light->inner = inner, p->light->outer = outer;
    return p;
}

}  // namespace effectstage
