// The mover of a character: where it stands and faces, the move it was asked for, its four
// animation channels with their blend layers, its default moves and idle pose, and the engine
// character model that carries its collision body. Each step turns and walks or runs the
// character towards its target, sweeping its collision sphere through the current collision
// space so that it slides along walls and stops in corners, and reports the colliders and
// characters it touches.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine3d/globals/math.h"
#include "engine3d/model/model.h"
#include "game/engine/3d/character/M3dAnimationPlayer.h"

class TCollider;
class TFrame;
struct TSweepResult;
class TCollisionSpace;
class IDirect3DDevice7;
class IDirect3D7;
class IDirectDrawSurface7;
class M3dMover;
class M3dModel;

// Move kinds of a move request.
inline constexpr int32_t kMoveNone = 0;
inline constexpr int32_t kMoveWalk = 1;
inline constexpr int32_t kMoveRun = 2;
inline constexpr int32_t kMoveTurnTo = 3;  // to the heading of the direction word
inline constexpr int32_t kMoveFace = 4;    // to face the target
inline constexpr int32_t kMoveBack = 5;    // walks backwards to the target
inline constexpr int32_t kMoveJump = 6;    // jumps up at parameter 0 times the base jump speed
// One frame of keyboard steering: parameter 0 the speed factor, 1 non-zero to run, 2 the way
// to go relative to the heading (0 none, 1 forward, 2 back, 3 left, 4 right), 3 the way to turn
// (0 none, 3 left, 4 right). Done after one step; the walk or run animation goes on until the
// next request.
inline constexpr int32_t kMoveSteer = 7;
// Plays the request's animation source once on the move player; done when it ends, keeping its
// last pose.
inline constexpr int32_t kMoveAnimation = 11;
inline constexpr bool IsMoveKind(int32_t k) { return (k >= kMoveNone && k <= kMoveSteer) || k == kMoveAnimation; }

// Movement states.
inline constexpr int32_t kMoverIdle = 0;
inline constexpr int32_t kMoverWalking = 2;
inline constexpr int32_t kMoverRunning = 4;
inline constexpr int32_t kMoverTurning = 5;
inline constexpr int32_t kMoverJumping = 7;
inline constexpr int32_t kMoverBlocked = 9;

// Mover kinds: the player's (steered) and a computer-controlled agent's.
inline constexpr int32_t kMoverPlayer = 0;
inline constexpr int32_t kMoverAgent = 1;

// The engine character model behind a character: registered with the model manager, it
// carries the collision body and the state word the drawing reads.
class TModelCharacter : public TModel {
public:
    explicit TModelCharacter(M3dMover* mover);
    ~TModelCharacter() override;
    int CheckModel() override { return 0; }
    void Inputs(TControls*, float) override {}
    void UpdateModel(float) override {}
    void UpdateAI(float) override {}
    int GetModelType() override { return 0x4d434852; }

    // Switches the collision body on (1) or off (0) in the collision space.
    void SetCollisionGeometry(int on);
    int SetCollisionGeometryByName(const char* name);
    // Loads a collision body model from the library (by default "BodyCollision"); 1 done.
    int LoadCollisionGeometry(const char* modelName, const char* library = "BodyCollision");
    // 1 while the character is in contact with that engine collider: its body touched it on the
    // last step, or it is a sphere the watch area sees (Sees).
    int TouchTest(const TCollider* collider) const;
    // Hands the game's 3D device to the engine: on the first call reads the device's
    // capabilities into the character layer's device record; then fills the engine device's
    // hand-over fields (Direct3D object, device, active), gives it the render target as its
    // surface and has it update its viewport. The pointers are read through at every use.
    static void BindDevice(IDirect3DDevice7** device, IDirect3D7** direct3D, IDirectDrawSurface7** target);

    M3dMover* mover;
    TFrame* root = nullptr;      // the character's frame
    TCollider* body = nullptr;   // its collision sphere, owned by the frame "Body"
    std::string collisionModel;  // the name of its collision body's model
    int32_t collisionOn = 1;
    int32_t handCollision = 0;
    int32_t state = 0;           // hundreds select a group, the rest an index
    std::vector<const TCollider*> touching;
};

// The character collision's pair filter: decides which contacts are reported and queues them.
class ModelMover {
public:
    // Contact kinds of word 6.
    static constexpr int32_t kContactPlayer = 1;  // another character whose mover is the player's
    static constexpr int32_t kContactAgent = 2;   // another character whose mover is an agent's
    static constexpr int32_t kContactBox = 4;
    static constexpr int32_t kContactSphere = 8;
    static constexpr int32_t kContactPrism = 16;

    // Queues the contact event (cause 3) of the moving character with the touched collider, when
    // a main location is active, the collider is on and reported in that location: words are
    // the location id, the collider id (or the other character's object id), the mover's object
    // id, the collider's user word for the mover, 0, the contact kind and the collision space id.
    // The kind is that of the touched collider's shape unless one is given (the watch area's
    // contacts are of kind 16). True when queued.
    static bool FilterPair(const M3dMover& moving, const TCollider& touched, int32_t kind = 0);
    // The active main location's id (0: none); the application's unless replaced.
    static int32_t (*mainLocation)();
    static int32_t ApplicationMainLocation();
};

struct M3dDefaultMove {
    int32_t source = 0;
    float speed = 1.0f, weight = 1.0f;
    int32_t extra = 0;
};

class M3dMover {
public:
    static constexpr int kChannels = 4;
    static constexpr int kDefaultMoves = 16;
    static constexpr int kStackChannel = 3;  // the channel the story's stacked animations play on
    static constexpr float kRadius = 4.0f;  // of the collision sphere (a person's half-width), centred this high

    M3dMover();
    ~M3dMover();
    M3dMover(const M3dMover&) = delete;
    M3dMover& operator=(const M3dMover&) = delete;

    // Builds the engine character model and its collision frame for the game object.
    bool Create(int32_t objectId);
    void SetPosition(float x, float y, float z);
    // Degrees, wrapped into 0..360. Heading 0 faces +z and heading h faces (-sin h, 0, cos h);
    // as the right-handed views show him, the heading grows as the character turns right.
    void SetHeading(float degrees);
    // The way a heading faces, as (x, z) of unit length.
    static void Facing(float degrees, float& x, float& z);
    // The heading that faces along (x, z).
    static float HeadingAlong(float x, float z);
    float GetHeadingRadians() const { return heading * kDegToRad; }
    int32_t GetModelState() const { return model ? model->state : 0; }
    // Stores a move for the next step: kind, target point, direction (degrees), parameters
    // (speed factor, arrival distance, two free words).
    void SetMoveRequest(int32_t kind, const float target[3], float direction, const float parameters[4]);
    void PlayAnimation(int channel, const M3dAnimationRecord& record);
    void StopChannel(int channel);
    void StopAllChannels();
    // Enables blend layer n and resets channel n.
    void FilterChannel(int channel);
    void AddDefaultMove(int index, int32_t source, float speed, float weight, int32_t extra);
    void SetIdlePose(int32_t source, int32_t frame, int32_t flag);
    // Ends the running blend, keeping the current pose as the start pose.
    void BreakBlending();
    // Milliseconds; negative switches the default move off.
    void SetDefaultMoveTime(int32_t ms);

    // One step of the movement and the channels; poses the model when one is given. True on
    // the step the move request is done (arrived or turned).
    bool Step(float seconds, M3dModel* pose = nullptr);
    bool Busy() const { return request.kind != kMoveNone; }
    // The move in progress as a saved game keeps it: the request and how far it got, the state
    // word, the move animation's source and a jump's flight. A read fails on a short or damaged
    // record (an unknown move kind, a value that is not a number) and then changes nothing.
    bool WriteMove(xStream& stream) const;
    bool ReadMove(xStream& stream);
    // Whether the watch area ahead of the eyes holds the centre of that sphere collider (one that
    // is on and not the character's own). Small spheres at head height stand for the things a
    // character can look at.
    bool Sees(const TCollider& collider) const;

    struct Request {
        int32_t kind = kMoveNone;
        float target[3] = {0, 0, 0};
        float direction = 0.0f;
        float parameters[4] = {1.0f, 0.0f, 0.0f, 0.0f};
        int32_t source = 0;  // the animation source of kMoveAnimation
        uint8_t started = 0;
        // A walk's progress: the spot (x, z) where it last got on (set on its first step), and
        // the way it tried to go and the seconds it walked since.
        float spot[2] = {0, 0};
        uint8_t spotSet = 0;
        float tried = 0.0f;
        float heldFor = 0.0f;
    };

    int32_t objectId = 0;
    int32_t kind = kMoverPlayer;
    int32_t modes[2] = {0, 0};  // the story's mover mode (0-4), kept twice
    float position[4] = {0, 0, 0, 1};
    float heading = 0.0f;  // degrees, 0..360; 0 faces +z
    int32_t state = kMoverIdle;
    uint8_t changed = 0;
    uint8_t blocking[2] = {0, 0};
    struct HeadLook {
        float angles[3] = {0, 0, 0};
        uint8_t on = 0;
    } headLook;
    float lookTarget[3] = {0, 0, 0};
    float layerWeights[kChannels] = {1, 1, 1, 1};
    uint8_t layerOn[kChannels] = {1, 0, 0, 0};
    aSharedArray<int32_t> layerMasks[kChannels];
    int32_t defaultMoveTime = 0;
    int32_t moveSource = 0;  // animation source of the current move
    int32_t smoothMovement = 1;
    int32_t spaceId = 0;  // the collision space the character's visual put it in
    int32_t moveAnimations[4];  // walk, turn, run, walk back
    int32_t animationPair[2];
    M3dDefaultMove defaultMoves[kDefaultMoves];
    int32_t idleSource = 0, idleFrame = 0, idleFlag = 0;
    M3dAnimationPlayer channels[kChannels];
    M3dAnimationPlayer movePlayer;  // the walk, run or turn animation
    Request request;
    TModelCharacter* model = nullptr;
    TCollider* watch = nullptr;  // the watch area: a prism of type 3 on the frame "Watch" below the eyes
    float collisionSpeed = 0.0f;  // how far the last step got, units per second
    float verticalSpeed = 0.0f;   // units per second, up positive, while in the air
    uint8_t airborne = 0;
    float jumpStart = 0.0f;  // the height it left the ground at
    // The world's scale is a person about 18 units tall: ten units a metre.
    static constexpr float kStepHeight = 4.0f;    // a floor this much higher is stepped onto
    static constexpr float kGroundReach = 40.0f;  // the floor is looked for this far down
    static constexpr float kJumpSpeed = 35.0f;    // units per second up, times the jump's factor
    static constexpr float kHeadHeight = 16.0f;   // the eyes' frame, where the watch area starts
    static constexpr float kWatchReach = 30.0f;   // how far ahead the watch area reaches
    // A walk, run or walk back whose figure is held short of its target (a wall or a closed
    // door in the way, a corner) is over once it has walked this long and stays within a
    // twentieth of the way it tried to go, and within kProgress units, of where it last got on.
    // A figure that slides along a wall gets on; one that walks on the spot does not.
    static constexpr float kHeldSeconds = 0.75f;
    static constexpr float kProgress = 0.25f;

    static std::vector<M3dMover*>& All();

private:
    bool reported = false;  // Move reported the contacts of this step
    // The normal of the floor under the feet, from the last ground test (straight up on the
    // flat, in the air or with no floor found).
    float floorNormal[3] = {0, 1, 0};
    // How high above the feet the collision sphere's centre lies: resting on the floor, on a
    // slope kRadius / cos(slope) above the floor point under it, with a hair's clearance.
    float SphereLift() const;

    bool Turn(float wanted, float seconds);
    // After a walking step of `seconds` from (x, z) that tried to go `tried` towards the
    // target: true when the figure is held (kHeldSeconds of walking without getting on).
    bool Held(float x, float z, float tried, float seconds);
    // One frame of keyboard steering; the state it leaves.
    void Steer(float seconds);
    // Moves the character by delta through the current collision space (sliding, stopped by
    // solid things, reporting what it touches); the distance it got.
    float Move(const TVector& delta);
    // After a move from `from` towards `to` that got only to `end`: the same move from a step
    // higher and down onto a higher floor there; true with `end` and the step's sweep when it
    // gets farther.
    bool StepUp(TCollisionSpace& space, const TVector& from, const TVector& to, TVector& end, TSweepResult& result);
    // Reports the areas the character touches where it stands: a character that stays inside
    // an area goes on reporting it every frame. Other characters it stands against are met
    // only as it moves.
    void Touch();
    // Keeps the touched colliders and queues one contact for each area and, with characters,
    // for each character touched (one met through its body and its collider once).
    void Report(const TSweepResult& result, bool characters);
    // Reports, as contacts of kind 16, the story's colliders the watch area sees (Sees) among
    // those that ask for such contacts (trigger flag 16), once a step: the probes at head
    // height that tell the rules what the character faces.
    void ReportSight();
    // A stacked animation whose root moves carries the character along by as much (a climb's
    // lifts it up a ladder), turned the way it faces, and holds it there: no fall while it is
    // carried. True when it moved it since the last step.
    bool Carry();
    int32_t carriedSource = 0;
    float carriedTime = 0.0f;
    TVector carriedRoot = TVector(0, 0, 0);
    // Keeps the character on the collision meshes' floor below it, or moves it through the air.
    void Ground(float seconds);
    void StartMoveAnimation(int32_t source, float speedFactor);
    void PlaceFrame();
};
