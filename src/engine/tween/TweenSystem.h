#pragma once
// The scene's tween engine: every running tween and sequence, stepped once a frame after the
// components' Update (scene.AddSystem<TweenSystem>()). Game code makes and steers tweens through
// the Tweens functions and the Tween and Sequence handles; this class is the machinery behind
// them and speaks in keys (slot index + generation).
//
// How the time line works. A tween's position runs from 0 to duration × loops (for ever with
// -1 loops) after its delay has passed; each frame adds the game's delta time, or the real one
// with SetUpdate(true). A sequence places its tweens and callbacks on its own time line and
// moves each one to the matching local time; its children never run on their own. Start values
// are read lazily, when a tween (or a sequence child) is first reached.
//
// Safety. Keys and handles stay valid to hold after their tween is gone: a killed tween's slot
// gets a new generation at once, and the slot itself is recycled only between frames, so no
// callback ever runs on reused storage. Callbacks may create, kill, complete or restart any
// tween (their own included); the frame's walk checks after every callback whether its tween
// survived and stops it cleanly if not. A tween linked to a game object (SetLink, and every
// Transform tween to its own object) is killed without any further callback once that object
// is destroyed or marked for destruction.
//
// Storage. SetCapacity pre-makes slots for tweens and sequences; a steady frame allocates
// nothing. Going past the capacity still works (the storage grows) and logs one warning.

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneSystem.h"
#include "engine/tween/Easing.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenValue.h"

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TweenKey {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0: no tween
};

class TweenSystem final : public SceneSystem, public Object {
public:
    enum class Callback : std::uint8_t { Start, Update, StepComplete, Complete, Kill };

    explicit TweenSystem(int tweenCapacity = 200, int sequenceCapacity = 50);

    // The system of the active scene, or null when it has none.
    static TweenSystem* Current();

    // Pre-makes room for this many tweens (delayed calls included) and sequences at once;
    // never shrinks.
    void SetCapacity(int tweens, int sequences);

    // A tween of `duration` seconds, playing from the next frame.
    TweenKey CreateTween(TweenValue value, float duration);
    // An empty sequence, playing from the next frame.
    TweenKey CreateSequence();

    // Building a sequence's time line. Refused with a warning once the sequence has started
    // or sits inside another one, and for a child that is dead, already started, already in a
    // sequence, or the sequence itself. A child's delay moves its place on the time line; an
    // endless child loops once (a sequence must end).
    void Insert(TweenKey sequence, float atTime, TweenKey child);
    void Append(TweenKey sequence, TweenKey child);
    // At the time of the last Append, Insert or Join.
    void Join(TweenKey sequence, TweenKey child);
    void AppendInterval(TweenKey sequence, float seconds);
    // Moves everything already placed later by `seconds`.
    void PrependInterval(TweenKey sequence, float seconds);
    void InsertCallback(TweenKey sequence, float atTime, std::function<void()> callback);
    void AppendCallback(TweenKey sequence, std::function<void()> callback);

    // Settings. Timing settings (delay, loops, relative, from, speed, time scale) are refused
    // with a warning once the tween has started or is inside a sequence.
    void SetDelay(TweenKey key, float seconds);
    // -1 loops for ever; 0 counts as 1.
    void SetLoops(TweenKey key, int loops, LoopType type);
    void SetEase(TweenKey key, Ease ease, float overshootOrAmplitude, float period);
    void SetEase(TweenKey key, std::function<float(float)> curve);
    void SetId(TweenKey key, int id);
    void SetId(TweenKey key, std::string_view id);
    void SetTarget(TweenKey key, const void* target);
    void SetLink(TweenKey key, GameObject& object);
    void SetUpdate(TweenKey key, bool ignoreTimeScale);
    void SetAutoKill(TweenKey key, bool autoKill);
    void SetRelative(TweenKey key, bool relative);
    // The duration becomes a speed in units (degrees) per second, turned into a duration when
    // the tween starts. Not inside sequences.
    void SetSpeedBased(TweenKey key, bool speedBased);
    // Plays from the end value to the current one; a free-standing tween jumps there at once.
    void From(TweenKey key, bool relative);
    void SetCallback(TweenKey key, Callback which, std::function<void()> callback);

    // Control of free-standing tweens and sequences; a tween inside a sequence goes with it
    // and refuses these with a warning.
    void Kill(TweenKey key, bool complete);
    // Jumps to the end; nothing for endless loops. Without callbacks, no OnUpdate, OnComplete
    // or sequence callback runs (OnKill still does if it gets killed).
    void Complete(TweenKey key, bool withCallbacks);
    void Pause(TweenKey key);
    void Play(TweenKey key);
    void Restart(TweenKey key, bool includeDelay);

    bool IsActive(TweenKey key) const;
    bool IsPlaying(TweenKey key) const;
    bool IsComplete(TweenKey key) const;
    // Seconds played (without the delay).
    float Elapsed(TweenKey key, bool includeLoops) const;
    // Infinite for endless loops.
    float Duration(TweenKey key, bool includeLoops) const;
    int CompletedLoops(TweenKey key) const;

    // Groups of free-standing tweens and sequences; each returns how many it touched. A target
    // matches the tweens made on it and the sequences holding one of them.
    int Kill(int id, bool complete);
    int Kill(std::string_view id, bool complete);
    int KillTarget(const void* target, bool complete);
    int KillAll(bool complete);
    int Complete(int id);
    int Complete(std::string_view id);
    bool IsTweening(int id, bool alsoPlaying) const;
    bool IsTweening(std::string_view id, bool alsoPlaying) const;
    // Free-standing tweens and sequences alive right now.
    int ActiveCount() const;

    void Update() override;
    // Everything is killed silently: no callback runs into a scene that is going away.
    void OnSceneClosing() override;

private:
    static constexpr std::uint32_t None = 0xFFFFFFFFu;
    enum class IdKind : std::uint8_t { None, Number, Text };

    struct SequenceItem {
        std::uint32_t child = None;  // None: a callback
        double start = 0.0;
        double end = 0.0;
        std::function<void()> callback;
    };

    // The fields a running tween reads every frame come first, so that the frame's walk over
    // hundreds of tweens touches few cache lines; the rest is read when building or on events.
    struct Slot {
        std::uint32_t generation = 1;
        std::uint32_t stamp = 0;  // bumped by every jump of a free-standing tween
        std::uint32_t parent = None;
        std::uint8_t callbackMask = 0;  // bit per Callback that is set
        bool isSequence = false;
        bool inUse = false;
        bool nested = false;
        bool playing = true;
        bool started = false;
        bool startupDone = false;
        bool completed = false;
        bool autoKill = true;
        bool ignoreTimeScale = false;
        bool hasLink = false;
        bool hasCurve = false;
        LoopType loopType = LoopType::Restart;
        Ease ease = Ease::OutQuad;
        int loops = 1;
        float delay = 0.0f;
        float delayElapsed = 0.0f;
        float overshoot = -1.0f;
        float period = 0.0f;
        std::int64_t createdFrame = 0;
        double duration = 0.0;   // one loop
        double position = -1.0;  // -1: not applied yet
        TweenValue value;

        bool relative = false;
        bool from = false;
        IdKind idKind = IdKind::None;
        int intId = 0;
        float speed = 0.0f;  // > 0: speed-based
        double lastInsert = 0.0;
        const void* target = nullptr;
        Ref<GameObject> link;
        std::string textId;
        std::function<float(float)> curve;
        std::array<std::function<void()>, 5> callbacks;
        std::vector<SequenceItem> items;
    };

    struct Match {
        enum class Kind : std::uint8_t { Number, Text, Target, All } kind;
        int id = 0;
        std::string_view text;
        const void* target = nullptr;
    };

    std::uint32_t Allocate(bool sequence);
    void AddSlot(bool sequence);
    void Release(std::uint32_t index);
    void ReleasePending();
    bool Alive(TweenKey key) const;
    // The slot when the key is alive and free-standing; otherwise null (with a warning when
    // it is a sequence child, naming `operation`).
    Slot* FreeStanding(TweenKey key, const char* operation);
    // The slot when a timing setting may still change; otherwise null with a warning. Settings
    // that shape the start and end values also need them unread (From reads them at once).
    Slot* Adjustable(TweenKey key, const char* setting, bool beforeValuesRead);
    Slot* Buildable(TweenKey sequence, const char* operation);
    void Place(Slot& sequence, std::uint32_t sequenceIndex, double at, TweenKey child);
    void PlaceCallback(Slot& sequence, double at, std::function<void()> callback);
    void AddItem(Slot& sequence, SequenceItem item);
    const Slot& RootOf(std::uint32_t index) const;
    // Small and on every tween's path each frame: kept here so they inline.
    static bool LinkBroken(const Slot& slot) {
        return slot.hasLink && (!slot.link.alive() || slot.link->IsDestroying());
    }
    static bool Gone(const Slot& slot) { return LinkBroken(slot) || slot.value.TargetLost(); }
    static double FullDuration(const Slot& slot) {
        if (slot.duration <= 0.0) return 0.0;
        if (slot.loops < 0) return std::numeric_limits<double>::infinity();
        return slot.duration * slot.loops;
    }
    static float EaseOf(const Slot& slot, float t) {
        return slot.hasCurve ? slot.curve(t) : Easing::Evaluate(slot.ease, t, slot.overshoot, slot.period);
    }

    void UpdateFreeStanding(std::uint32_t index, Slot& slot);
    void Startup(Slot& slot);
    // Moves a free-standing tween and handles its completion (auto-kill).
    void GotoTop(std::uint32_t index, double position, bool callbacks);
    // Moves any tween to `position`; false when a callback killed it or jumped its
    // outermost sequence, so the caller must stop touching it.
    bool Goto(std::uint32_t index, double position, bool callbacks);
    void ApplyTweener(Slot& slot);
    bool AdvanceSequence(std::uint32_t index, double from, double to, bool callbacks);
    // Moves the sequence's children and fires its callbacks between two local times.
    bool Traverse(std::uint32_t index, double from, double to, bool callbacks);
    // Back to the start values, children last to first, without callbacks.
    void Rewind(std::uint32_t index);
    void RewindChildren(const Slot& sequence);
    // Runs a callback of tween `index` unless a destroyed link silences it; false when the
    // outermost tween did not survive it untouched.
    bool Fire(std::uint32_t index, Callback which);
    bool Fire(std::uint32_t index, const std::function<void()>& callback);
    void KillInternal(std::uint32_t index, bool runOnKill);
    void MarkDead(std::uint32_t index);

    bool Matches(const Slot& slot, const Match& match) const;
    bool HoldsTarget(const Slot& slot, const void* target) const;
    int KillMatching(const Match& match, bool complete);
    int CompleteMatching(const Match& match);
    bool AnyMatching(const Match& match, bool alsoPlaying) const;

    // Slots live in fixed chunks: contiguous for the frame's walk, and never moved, so
    // references stay good while callbacks make more tweens.
    static constexpr std::uint32_t ChunkBits = 6;
    static constexpr std::uint32_t ChunkSize = 1u << ChunkBits;
    Slot& At(std::uint32_t index) { return _chunks[index >> ChunkBits][index & (ChunkSize - 1)]; }
    const Slot& At(std::uint32_t index) const { return _chunks[index >> ChunkBits][index & (ChunkSize - 1)]; }
    bool Has(const Slot& slot, Callback which) const { return slot.callbackMask & (1u << static_cast<int>(which)); }

    std::vector<std::unique_ptr<Slot[]>> _chunks;
    std::uint32_t _slotTotal = 0;
    std::vector<TweenKey> _active;  // free-standing tweens and sequences in creation order
    std::array<std::vector<std::uint32_t>, 2> _free;  // [0] tweens, [1] sequences
    std::vector<std::uint32_t> _pending;  // killed, recycled between frames
    std::vector<std::function<void()>> _retired;  // replaced callbacks, freed between frames
    std::vector<std::function<float(float)>> _retiredCurves;
    std::array<int, 2> _capacity{0, 0};
    std::array<int, 2> _slotCount{0, 0};
    std::array<bool, 2> _warnedGrowth{false, false};
};

}  // namespace engine
