// The character visual (type 8): a character instance of the 3D model layer shown in the world,
// tied to its mover and command agent and, for characters that fight, a behaviour agent. It
// keeps the character's collision space, health, control permissions and head look, steers the
// character from the keyboard while it holds the key focus, plays its death, shows the aim
// marker while it aims, and saves all of it after the 3D base's record.
#pragma once

#include <cstdint>

#include "game/engine/visualObject/aVisualObject3D.h"

class Agent;
class M3dAgent;
class M3dCharacter;
class M3dCharacterBody;
class M3dCollider;

// Keyboard actions the steering reads (action ids of the keyboard mapper).
enum aSteeringAction {
    kActForward, kActBackward, kActTurnLeft, kActTurnRight, kActStrafeLeft, kActStrafeRight, kActRun, kActJump,
};

// A direct movement request built from the keyboard: kind (2 walk, 4 run, 5 turn only, 9 jump,
// 0 none), the way to go (1 forward, 2 back, 3 strafe left, 4 strafe right), its two factors,
// the way to turn (3 left, 4 right) and its two factors.
struct aSteering {
    int32_t kind = 0;
    int32_t direction = 0;
    float factors[2] = {0, 0};
    int32_t turn = 0;
    float turnFactors[2] = {0, 0};
};

class aVisualObjectBejba : public aVisualObject3DBase {
public:
    static constexpr int kCharacterRecord = 156;  // bytes after the 3D base's record
    static constexpr int kPermissions = 10;
    enum Permission {
        kForward, kBackward, kTurnLeft, kTurnRight, kStrafeLeft, kStrafeRight, kJump, kTenth, kRun,
        kTurnWhileMoving,
    };

    static constexpr int32_t kAimSource = 0x31000027;  // the aiming animation
    static constexpr int32_t kMarkerObject = 5009;     // the global space's aim marker
    static constexpr int kLeftControl = 0x1d;          // held: no keyboard steering
    static constexpr int kCauseDeath = 33;

    aVisualObjectBejba() { type = kVisualCharacter; }
    ~aVisualObjectBejba() override;

    // The 3D base's set-up, then the character's own: collider kind 3, the collision handler's
    // current space, head look level.
    int Init(int instanceId, int zone, int rootKind, int loadFrom, int flags, int layer);
    using aVisualObject3DBase::Init;

    bool LoadSave(aFileIo* file, int mode, int tick) override;
    int Alloc() override { return aVisualObject3DBase::Alloc(); }
    int Free() override { return aVisualObject3DBase::Free(); }
    // The aim beam in the main draw while aiming and active, then the 3D base's passes; 0 when
    // hidden or without a character, 1 without drawing while the model is not held.
    int Render(CeKGLDevice* context) override;
    // The per-frame update: the death, the keyboard steering, the aim marker, the head look and
    // the facing. 0.
    int Prepare() override;
    // The keyboard's request under the permissions, from the actions that are on.
    static aSteering BuildSteering(const int32_t permissions[kPermissions], bool (*actionOn)(int action));
    // When not loaded: the 3D base's load, then the character's; true when a character is held.
    int Load3D() override;
    int Free3D() override;
    int StateWord() override;
    void SetPosition(TVector p) override { SetPosition(p.x, p.y, p.z); }
    void SetPosition(float x, float y, float z);
    // The character's heading while it has one (its drawn model is turned the other way round,
    // as the engine's frames turn), else the kept heading.
    void GetOri(float* out) override;
    void SetOri(float degrees) override;

private:
    int Waiting() const { return shown && running && !body ? 1 : 0; }
    // The loaded character's body for an actor operation; null while hidden when that matters.
    M3dCharacterBody* ActionBody(bool needsShown);
    void DropCollider();
    void PlaceCollider();

public:
    // Losing the key focus empties the command queue and stops the mover.
    void ClearKeyFocus() override;
    // Pointer moves and keys stop here while the shown, running visual waits for its character.
    int OnMouseMove(aEvent*) override { return Waiting(); }
    int OnKeyPress(aEvent*) override { return Waiting(); }
    // Becoming active shows the aim marker object's presentations, becoming inactive hides them.
    void SetActive() override;
    void SetInactive() override;

    // Takes the character of the instance id, gives it a mover for the owning object, resets it
    // and hands it the kept placement; true when a character is held.
    bool LoadCharacter();
    // Moves the character into a collision space: its collider ("KeshCollider") leaves the old
    // space's list and joins the new one's, its body moves into that engine space, and both
    // keep the character's collision switch. 1.
    int SetCollisionSpace(int space);
    // The character's collision body and collider on (1) or off (0).
    void SetCollisionGeometry(int on);
    // What showing (1) or hiding (0) the presentation does to the character: loaded, its
    // collision switched, put into its collision space again and its commands reset.
    void ShowCollision(int on);
    // The character's collider in its collision space's list, or null.
    M3dCollider* Collider() const;
    void Reset();
    // Health clamped to 0..100; the second value goes with the death event.
    void SetHealth(float value, int eventValue);
    void SetReactionAngle(float degrees);
    int GetMoverState();
    void SetHeadLook(float yaw, float pitch, float roll);

    void LookAt(float x, float y, float z) {
        if (!shown || !Load3D()) return;
        lookAt = 1, target[0] = x, target[1] = y, target[2] = z;
    }
    void LookRelease() {
        if (!shown || !Load3D()) return;
        lookAt = 0;
    }
    // The behaviour agent of the character's instance (the agent handler's), or null; it is
    // told the visual and the character.
    Agent* Behaviour();

    // The actor operations of the story. Each loads the character first and does nothing
    // without one. Queued on the command agent (nothing while hidden; Go starts the queue):
    void AddRun(float x, float y, float z);
    void AddWalk(float x, float y, float z);
    void AddWait(int milliseconds);
    void AddTurnTo(float x, float y, float z);
    void AddTurn(float degrees);
    void Go();
    // Raises (cause, 0, object id, value, extra) when the queue reaches it.
    void AddEvent(int cause, int value, int extra);
    // Plays the source once or looped on the channel; the second form raises (cause, 0, object
    // id, value, extra) at the animation's end.
    void AddAnimation(int channel, int32_t source, int looped);
    void AddAnimation(int channel, int32_t source, int looped, int cause, int value, float extra);
    // Stops what the channel plays when the queue reaches the stop.
    void AddAnimationStop(int channel);
    void SetExpression(int expression);
    void AddLookAt(float x, float y, float z);
    // Source 0: the default walk-back animation.
    void AddWalkBack(int32_t source, int value);
    // The mover's default moves (nothing while hidden): a slot 0-15, the idle move (source 0:
    // the default idle animation, which alone takes blend layer 2), the time before one starts.
    void SetDefaultMove(int slot, int32_t source, float speed, float weight, int extra);
    void AddDefaultMove(int32_t source, int value);
    void SetDefaultMoveTime(int milliseconds);
    // Options that apply also while hidden; the animation operations refuse channels outside
    // 0-3 with 0, the others answer 1.
    int TransformBone(float a, float b);
    int SetSmoothMovement(int value);
    // Plays the source on the channel at the speed, looped or once; with a cause its end
    // raises (cause, p1, p2, p3, object id, instance id, source).
    int PlayAnimation(int32_t source, int channel, float speed, int loop, int cause, int p1, int p2, int p3);
    int StopAnimation(int channel);
    int StopAnimation();
    // With bones: the channel moves only those bones; without: the whole body again.
    int FilterChannel(int channel, int boneCount, const int* bones);
    void SetColHands(int flag);

    // The character's random mouth animation (dialogue lines switch it on for the speaker).
    void SetTalking(int on) { talking = on ? 1 : 0; }

    int32_t colliderKind = 0;
    float health = 100.0f;
    float savedFloatA = 100.0f, savedFloatB = 100.0f;
    int32_t savedWordA5 = 100, savedWordB5 = 0;
    float savedFloatC = 10.0f;
    int32_t healthSet = 1;
    int32_t deathAnimation = 0x3100002a;
    int32_t savedWord = -1;
    int32_t deathEventValue = 0;
    M3dCharacter* model3d = nullptr;  // the character instance, not owned
    M3dCharacterBody* body = nullptr;  // its mover and command agent, owned by the character
    int32_t unsavedWord = 0;
    float reportFloat = 10.0f;
    int32_t reportWord = 0;
    float facing[4] = {0, 0, 0, 0};
    float reactionAngle = 6.2831853f;
    int32_t previousSpace = 0, currentSpace = 0;
    int32_t objectId = 0;
    int32_t moved = 0;
    int32_t savedWords2[2] = {0, 0};
    int32_t aiming = 0;
    int32_t permissions[kPermissions] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    float headLook[3] = {0, 0, 0};
    float savedFloats2[2] = {0.1f, 0.1f};
    int32_t savedWordA = 0, savedWordB = 0;
    float beamStrength = 0.2f;
    float aimPoints[12] = {};

    M3dAgent* character = nullptr;  // the character's command agent while a character is held
    M3dAgent* pending = nullptr;    // an agent handed in directly, taken when no character loads
    int options[2] = {0, 0};
    int lookAt = 0;
    int talking = 0;
    int dying = 0;     // the death of the current zero health has been played
    int steering = 0;  // the keyboard moved the character in the last update
    int markerShown = -1;  // the aim marker as this visual last set it; -1 not yet
    M3dCollider* kesh = nullptr;  // the character's collider, owned by its collision space's list
    float target[3] = {0, 0, 0};
};
