/*
 * Moves tweens and sequences along their time lines and manages the slots they live in. Update
 * sends each free-standing slot through UpdateFreeStanding, GotoTop and Goto. Goto either applies
 * one value (ApplyTweener) or walks a sequence (AdvanceSequence, Traverse), which calls Goto again
 * for the children it reaches. Callbacks met during a step go through Fire, whose false result
 * travels back up this chain and ends the step. Killing only marks slots and queues them in
 * _pending; ReleasePending recycles them before and after the walk.
 */
#include "engine/tween/TweenSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace engine {
namespace {
constexpr const char* KindName(bool sequence) { return sequence ? "sequences" : "tweens"; }
// More loops than this passing in one frame are skipped without their callbacks: a very short
// looping sequence after a long stall must not stall the frame again.
constexpr long long MaxLapsPerFrame = 64;

// Whole loops in `position` (>= 0) of loops `length` (> 0) long. Truncation is floor here,
// and much cheaper than std::floor on the frame's path.
long long WholeLaps(double position, double length) { return static_cast<long long>(position / length); }
}  // namespace

TweenSystem::TweenSystem(int tweenCapacity, int sequenceCapacity) { SetCapacity(tweenCapacity, sequenceCapacity); }

TweenSystem* TweenSystem::Current() {
    Scene* scene = Scene::Active();
    return scene ? scene->GetSystem<TweenSystem>() : nullptr;
}

void TweenSystem::SetCapacity(int tweens, int sequences) {
    const std::array<int, 2> wanted{std::max(0, tweens), std::max(0, sequences)};
    for (int kind = 0; kind < 2; ++kind) {
        // Slots that Allocate added past the capacity count too: raising a capacity of 200 that
        // has already grown to 230 slots up to 250 adds only 20.
        _capacity[kind] = std::max(_capacity[kind], wanted[kind]);
        while (_slotCount[kind] < _capacity[kind]) AddSlot(kind == 1);
        // Room for all slots of this kind to be free at once, so Release can hand them back
        // without the list reallocating.
        _free[kind].reserve(static_cast<std::size_t>(_capacity[kind]));
    }
    const auto total = static_cast<std::size_t>(_capacity[0] + _capacity[1]);
    _active.reserve(total);
    _pending.reserve(total);
}

// Both kinds draw from one index range, and a slot keeps its kind for good, since Release files it
// by isSequence. In a new system with capacities 200 and 50, tweens get indices 0 to 199 and
// sequences 200 to 249, spread over four chunks of 64.
void TweenSystem::AddSlot(bool sequence) {
    const std::uint32_t index = _slotTotal++;
    if ((index & (ChunkSize - 1)) == 0) _chunks.push_back(std::make_unique<Slot[]>(ChunkSize));
    At(index).isSequence = sequence;
    ++_slotCount[sequence];
    _free[sequence].push_back(index);
}

// Takes a free slot of the kind, resets it and enters it in _active. The generation is left as it
// is: resetting it would bring old keys to this slot back to life. Callbacks, curve, value and
// link need no reset because Release has emptied them.
std::uint32_t TweenSystem::Allocate(bool sequence) {
    auto& free = _free[sequence];
    if (free.empty()) {
        // Growth does not raise _capacity, so without the flag every further slot would log the
        // warning again.
        if (_slotCount[sequence] >= _capacity[sequence] && !_warnedGrowth[sequence]) {
            _warnedGrowth[sequence] = true;
            Log::Warning("Tween capacity of {} {} exceeded; growing the storage (raise it with SetCapacity)",
                         _capacity[sequence], KindName(sequence));
        }
        AddSlot(sequence);
    }
    const std::uint32_t index = free.back();
    free.pop_back();
    Slot& s = At(index);
    // Field by field: the strings and vectors keep their storage for the next user.
    s.inUse = true;
    s.callbackMask = 0;
    s.hasCurve = false;
    s.nested = false;
    s.playing = true;
    s.started = false;
    s.startupDone = false;
    s.completed = false;
    s.autoKill = true;
    s.ignoreTimeScale = false;
    s.relative = false;
    s.from = false;
    s.hasLink = false;
    s.loopType = LoopType::Restart;
    s.ease = sequence ? Ease::Linear : Ease::OutQuad;
    s.idKind = IdKind::None;
    s.parent = None;
    s.createdFrame = Time::frameCount();
    s.loops = 1;
    s.intId = 0;
    s.delay = 0.0f;
    s.delayElapsed = 0.0f;
    s.speed = 0.0f;
    s.overshoot = -1.0f;
    s.period = 0.0f;
    s.duration = 0.0;
    // -1 differs from 0 on purpose. The first step to 0 must count as a move, or Goto would return
    // early and skip the start value and the callbacks placed at time 0.
    s.position = -1.0;
    s.lastInsert = 0.0;
    s.target = nullptr;
    s.textId.clear();
    s.items.clear();
    // Future sequence children are entered here too, as they begin as free-standing tweens. Once
    // nested they are skipped, and the next Update drops them from the list.
    _active.push_back({index, s.generation});
    return index;
}

void TweenSystem::Release(std::uint32_t index) {
    Slot& s = At(index);
    for (auto& callback : s.callbacks) callback = nullptr;
    s.curve = nullptr;
    s.value = TweenValue();
    s.link.Reset();
    s.items.clear();
    _free[s.isSequence].push_back(index);
}

// Call it only while no step is under way: it destroys callbacks and curves that could otherwise
// be the ones executing.
void TweenSystem::ReleasePending() {
    // Index loop: freeing a callback's captures may kill more tweens.
    for (std::size_t i = 0; i < _pending.size(); ++i) Release(_pending[i]);
    _pending.clear();
    _retired.clear();
    _retiredCurves.clear();
}

// Generation 0 is the default key and is refused even though its index 0 may be a real slot. A key
// left from an earlier user of the slot fails because MarkDead has raised the generation since.
bool TweenSystem::Alive(TweenKey key) const {
    if (key.generation == 0 || key.index >= _slotTotal) return false;
    const Slot& s = At(key.index);
    return s.generation == key.generation && s.inUse;
}

TweenSystem::Slot* TweenSystem::FreeStanding(TweenKey key, const char* operation) {
    if (!Alive(key)) return nullptr;
    Slot& s = At(key.index);
    if (s.nested) {
        Log::Warning("Tween {} ignored: the tween belongs to a sequence, control the sequence instead", operation);
        return nullptr;
    }
    return &s;
}

// From runs Startup at once, after which the settings that pass true for `beforeValuesRead` are
// refused. Speed must therefore be set before From, while delay and loops may still follow it.
TweenSystem::Slot* TweenSystem::Adjustable(TweenKey key, const char* setting, bool beforeValuesRead) {
    if (!Alive(key)) return nullptr;
    Slot& s = At(key.index);
    if (s.nested || s.started || (beforeValuesRead && s.startupDone)) {
        Log::Warning("Tween {} ignored: set it before the tween starts and before it goes into a sequence", setting);
        return nullptr;
    }
    return &s;
}

// Refusing nested sequences also rules out cycles: once A holds B, B can no longer be built, so A
// can never be put into B.
TweenSystem::Slot* TweenSystem::Buildable(TweenKey sequence, const char* operation) {
    if (!Alive(sequence)) return nullptr;
    Slot& s = At(sequence.index);
    if (!s.isSequence) {
        Log::Warning("Sequence {} ignored: the handle is not a sequence", operation);
        return nullptr;
    }
    if (s.nested || s.started) {
        Log::Warning("Sequence {} ignored: a sequence cannot change once it plays or sits in another one", operation);
        return nullptr;
    }
    return &s;
}

const TweenSystem::Slot& TweenSystem::RootOf(std::uint32_t index) const {
    while (At(index).parent != None) index = At(index).parent;
    return At(index);
}

// ---- Making ---------------------------------------------------------------------------------

TweenKey TweenSystem::CreateTween(TweenValue value, float duration) {
    const std::uint32_t index = Allocate(false);
    Slot& s = At(index);
    s.duration = std::max(0.0f, duration);
    s.value = std::move(value);
    s.target = s.value.Target();
    return {index, s.generation};
}

TweenKey TweenSystem::CreateSequence() {
    const std::uint32_t index = Allocate(true);
    return {index, At(index).generation};
}

void TweenSystem::Insert(TweenKey sequence, float atTime, TweenKey child) {
    if (Slot* s = Buildable(sequence, "insert")) Place(*s, sequence.index, std::max(0.0f, atTime), child);
}

// The duration is the end of the latest item or interval, not of the last one added. After a
// 1-second tween inserted at 5 into a shorter sequence, the next Append starts at 6.
void TweenSystem::Append(TweenKey sequence, TweenKey child) {
    if (Slot* s = Buildable(sequence, "append")) Place(*s, sequence.index, s->duration, child);
}

void TweenSystem::Join(TweenKey sequence, TweenKey child) {
    if (Slot* s = Buildable(sequence, "join")) Place(*s, sequence.index, s->lastInsert, child);
}

// lastInsert stays put, so a Join after the interval still starts with the previous tween, while
// an Append starts after the gap.
void TweenSystem::AppendInterval(TweenKey sequence, float seconds) {
    if (Slot* s = Buildable(sequence, "interval")) s->duration += std::max(0.0f, seconds);
}

// Shifting all items by the same amount keeps the list sorted, and moving lastInsert along keeps a
// later Join lined up with its tween.
void TweenSystem::PrependInterval(TweenKey sequence, float seconds) {
    Slot* s = Buildable(sequence, "interval");
    if (!s) return;
    const double shift = std::max(0.0f, seconds);
    for (auto& item : s->items) {
        item.start += shift;
        item.end += shift;
    }
    s->duration += shift;
    s->lastInsert += shift;
}

void TweenSystem::InsertCallback(TweenKey sequence, float atTime, std::function<void()> callback) {
    if (Slot* s = Buildable(sequence, "callback")) PlaceCallback(*s, std::max(0.0f, atTime), std::move(callback));
}

void TweenSystem::AppendCallback(TweenKey sequence, std::function<void()> callback) {
    if (Slot* s = Buildable(sequence, "callback")) PlaceCallback(*s, s->duration, std::move(callback));
}

// Fixes the child's start and end on the time line and hands control of it to the sequence. Loops
// are corrected before FullDuration is asked, since an endless child would give an infinite end. A
// 1.5-second tween with 2 loops and a delay of 0.5, placed at 2, runs from 2.5 to 5.5.
void TweenSystem::Place(Slot& sequence, std::uint32_t sequenceIndex, double at, TweenKey child) {
    if (!Alive(child) || child.index == sequenceIndex || At(child.index).nested || At(child.index).started) {
        Log::Warning("Sequence insert ignored: the tween is gone, playing, already in a sequence or the sequence itself");
        return;
    }
    Slot& c = At(child.index);
    if (c.loops < 0) {
        Log::Warning("An endless tween inside a sequence plays one loop");
        c.loops = 1;
    }
    if (c.speed > 0.0f) {
        Log::Warning("Speed-based tweens are not supported inside a sequence; its speed is used as a duration");
        c.speed = 0.0f;
    }
    c.nested = true;
    c.parent = sequenceIndex;
    c.playing = true;
    SequenceItem item;
    item.child = child.index;
    item.start = at + c.delay;
    item.end = item.start + FullDuration(c);
    c.delay = 0.0f;  // spent on the placement
    // The time without the child's delay: in the example above a tween joined next starts at 2,
    // not at 2.5.
    sequence.lastInsert = at;
    AddItem(sequence, std::move(item));
}

// Leaves lastInsert alone, so Join still refers to the last tween. A callback placed past the end
// lengthens the sequence up to its own time.
void TweenSystem::PlaceCallback(Slot& sequence, double at, std::function<void()> callback) {
    if (!callback) return;
    SequenceItem item;
    item.start = item.end = at;
    item.callback = std::move(callback);
    AddItem(sequence, std::move(item));
}

void TweenSystem::AddItem(Slot& sequence, SequenceItem item) {
    // Kept in start order (ties in the order added): the frame's walk relies on it.
    const auto at = std::upper_bound(sequence.items.begin(), sequence.items.end(), item.start,
                                     [](double start, const SequenceItem& other) { return start < other.start; });
    sequence.duration = std::max(sequence.duration, item.end);
    sequence.items.insert(at, std::move(item));
}

// ---- Settings -------------------------------------------------------------------------------

void TweenSystem::SetDelay(TweenKey key, float seconds) {
    if (Slot* s = Adjustable(key, "delay", false)) s->delay = std::max(0.0f, seconds);
}

void TweenSystem::SetLoops(TweenKey key, int loops, LoopType type) {
    Slot* s = Adjustable(key, "loops", false);
    if (!s) return;
    s->loops = loops < 0 ? -1 : std::max(1, loops);
    s->loopType = type;
    if (type == LoopType::Incremental && (s->isSequence || !s->value.SupportsIncremental())) {
        Log::Warning("Incremental loops need a straight-line tween; this one loops as Restart");
        s->loopType = LoopType::Restart;
    }
}

void TweenSystem::SetEase(TweenKey key, Ease ease, float overshootOrAmplitude, float period) {
    if (!Alive(key)) return;
    Slot& s = At(key.index);
    s.ease = ease;
    s.overshoot = overshootOrAmplitude;
    s.period = period;
    // The new ease holds from the next step, even in the middle of play. Only the flag is cleared;
    // the function stays in the slot until it is replaced or the slot is recycled.
    s.hasCurve = false;
}

void TweenSystem::SetEase(TweenKey key, std::function<float(float)> curve) {
    if (!Alive(key)) return;
    if (!curve) {
        Log::Warning("Tween ease ignored: the custom curve is empty");
        return;
    }
    Slot& s = At(key.index);
    // Kept until the slot is recycled: it may be the curve in use right now.
    if (s.curve) _retiredCurves.push_back(std::move(s.curve));
    s.curve = std::move(curve);
    s.hasCurve = true;
}

// A tween has one id, either a number or a text. Matches compares idKind first, so setting one
// kind stops the tween from being found by the other.
void TweenSystem::SetId(TweenKey key, int id) {
    if (!Alive(key)) return;
    At(key.index).idKind = IdKind::Number;
    At(key.index).intId = id;
}

void TweenSystem::SetId(TweenKey key, std::string_view id) {
    if (!Alive(key)) return;
    At(key.index).idKind = IdKind::Text;
    At(key.index).textId.assign(id);
}

// Changes only what KillTarget finds; the object that the value moves stays the same.
void TweenSystem::SetTarget(TweenKey key, const void* target) {
    if (Alive(key)) At(key.index).target = target;
}

void TweenSystem::SetLink(TweenKey key, GameObject& object) {
    if (!Alive(key)) return;
    At(key.index).link.Reset(&object);
    // LinkBroken tests this flag before the reference, so a tween that was never linked is not
    // judged by its empty link.
    At(key.index).hasLink = true;
}

// Only the setting of the outermost tween or sequence counts, because its delta time drives
// everything inside it.
void TweenSystem::SetUpdate(TweenKey key, bool ignoreTimeScale) {
    if (Slot* s = Adjustable(key, "update mode", false)) s->ignoreTimeScale = ignoreTimeScale;
}

void TweenSystem::SetAutoKill(TweenKey key, bool autoKill) {
    if (Alive(key)) At(key.index).autoKill = autoKill;
}

void TweenSystem::SetRelative(TweenKey key, bool relative) {
    if (Slot* s = Adjustable(key, "relative", true)) s->relative = relative;
}

// The number given as the duration is taken as the speed: 4 over a distance of 12 becomes 12 / 4 =
// 3 seconds in Startup, and until then Duration still reports 4. A duration of 0 gives speed 0,
// which counts as not speed-based. Repeating a call changes nothing, because both branches test
// the current speed.
void TweenSystem::SetSpeedBased(TweenKey key, bool speedBased) {
    Slot* s = Adjustable(key, "speed", true);
    if (!s) return;
    if (s->isSequence || s->value.IsVibration()) {
        Log::Warning("Speed-based timing ignored: only for tweens that move from one value to another");
        return;
    }
    if (speedBased && s->speed <= 0.0f) {
        s->speed = static_cast<float>(s->duration);
    } else if (!speedBased && s->speed > 0.0f) {
        s->duration = s->speed;
        s->speed = 0.0f;
    }
}

void TweenSystem::From(TweenKey key, bool relative) {
    Slot* s = Adjustable(key, "from", true);
    if (!s || s->isSequence) return;
    // Both flags must be set before Startup, which passes them to Capture.
    s->from = true;
    s->relative = relative;
    // Jump now, so the first frame already shows the start instead of the end.
    if (!Gone(*s)) Startup(*s);
}

void TweenSystem::SetCallback(TweenKey key, Callback which, std::function<void()> callback) {
    if (!Alive(key)) return;
    Slot& s = At(key.index);
    auto& slot = s.callbacks[static_cast<std::size_t>(which)];
    // The old callback may be the one running right now: keep it alive until the frame ends.
    if (slot) _retired.push_back(std::move(slot));
    slot = std::move(callback);
    // Start is bit 1, Update 2, StepComplete 4, Complete 8 and Kill 16. Has looks only at the
    // mask, so it must follow each change of a callback; an empty one clears its bit.
    const auto bit = static_cast<std::uint8_t>(1u << static_cast<int>(which));
    s.callbackMask = slot ? s.callbackMask | bit : s.callbackMask & ~bit;
}

// ---- Control --------------------------------------------------------------------------------

void TweenSystem::Kill(TweenKey key, bool complete) {
    Slot* s = FreeStanding(key, "kill");
    if (!s) return;
    if (Gone(*s)) {
        KillInternal(key.index, false);
        return;
    }
    if (complete) Complete(key, true);
    // Completing may already have killed the tween, through auto-kill or a callback. An endless
    // one passes through Complete unchanged and ends here at its current value.
    if (Alive(key)) KillInternal(key.index, true);
}

// Uses the same path as a frame's step, so a sequence walks its children and callbacks on the way
// to the end. Called from one of the tween's own callbacks, it raises the stamp in GotoTop, which
// makes the outer step stop.
void TweenSystem::Complete(TweenKey key, bool withCallbacks) {
    Slot* s = FreeStanding(key, "complete");
    if (!s || s->loops < 0) return;
    if (Gone(*s)) {
        KillInternal(key.index, false);
        return;
    }
    s->delayElapsed = s->delay;
    if (!s->startupDone) Startup(*s);  // a speed-based tween learns its duration here
    GotoTop(key.index, FullDuration(*s), withCallbacks);
}

// Takes effect at the tween's next visit by Update. The stamp is unchanged, so a step already
// under way runs to its end, and Complete and Restart still work on a paused tween.
void TweenSystem::Pause(TweenKey key) {
    if (Slot* s = FreeStanding(key, "pause")) s->playing = false;
}

// Only lifts a pause; a completed tween stays at its end until Restart clears `completed`.
void TweenSystem::Play(TweenKey key) {
    if (Slot* s = FreeStanding(key, "play")) s->playing = true;
}

// The raised stamp tells a running step that the tween has jumped: a restart from the tween's own
// Complete callback makes Fire return false, so the outer GotoTop does not auto-kill it. `started`
// is kept, so a tween that had started neither captures its values again nor fires Start again.
void TweenSystem::Restart(TweenKey key, bool includeDelay) {
    Slot* s = FreeStanding(key, "restart");
    if (!s) return;
    ++s->stamp;
    Rewind(key.index);
    s->completed = false;
    s->playing = true;
    s->delayElapsed = includeDelay ? 0.0f : s->delay;
}

bool TweenSystem::IsActive(TweenKey key) const { return Alive(key); }

// A child answers for its outermost sequence, because Goto sets `completed` only on free-standing
// slots.
bool TweenSystem::IsPlaying(TweenKey key) const {
    if (!Alive(key)) return false;
    const Slot& root = RootOf(key.index);
    return root.playing && !root.completed && !Gone(root);
}

bool TweenSystem::IsComplete(TweenKey key) const { return Alive(key) && RootOf(key.index).completed; }

// With 3 loops of 2 seconds, position 5 gives 1 within the loop. The very end, 6, gives 2, where
// the remainder alone would give 0.
float TweenSystem::Elapsed(TweenKey key, bool includeLoops) const {
    if (!Alive(key)) return 0.0f;
    const Slot& s = At(key.index);
    const double played = std::max(0.0, s.position);
    if (includeLoops || s.duration <= 0.0) return static_cast<float>(played);
    if (played >= FullDuration(s)) return static_cast<float>(s.duration);
    return static_cast<float>(std::fmod(played, s.duration));
}

float TweenSystem::Duration(TweenKey key, bool includeLoops) const {
    if (!Alive(key)) return 0.0f;
    const Slot& s = At(key.index);
    return static_cast<float>(includeLoops ? FullDuration(s) : s.duration);
}

int TweenSystem::CompletedLoops(TweenKey key) const {
    if (!Alive(key)) return 0;
    const Slot& s = At(key.index);
    if (s.position < 0.0) return 0;
    // A tween without length that has been applied counts as one loop, whatever its loop setting.
    if (s.duration <= 0.0) return 1;
    const auto laps = static_cast<int>(WholeLaps(s.position, s.duration));
    return s.loops < 0 ? laps : std::min(laps, s.loops);
}

// ---- Groups ---------------------------------------------------------------------------------

int TweenSystem::Kill(int id, bool complete) { return KillMatching({Match::Kind::Number, id, {}, nullptr}, complete); }

int TweenSystem::Kill(std::string_view id, bool complete) {
    return KillMatching({Match::Kind::Text, 0, id, nullptr}, complete);
}

// Slots without a target hold null, so a null argument would match all of them; it is answered
// with 0 instead.
int TweenSystem::KillTarget(const void* target, bool complete) {
    return target ? KillMatching({Match::Kind::Target, 0, {}, target}, complete) : 0;
}

int TweenSystem::KillAll(bool complete) { return KillMatching({Match::Kind::All, 0, {}, nullptr}, complete); }

int TweenSystem::Complete(int id) { return CompleteMatching({Match::Kind::Number, id, {}, nullptr}); }

int TweenSystem::Complete(std::string_view id) { return CompleteMatching({Match::Kind::Text, 0, id, nullptr}); }

bool TweenSystem::IsTweening(int id, bool alsoPlaying) const {
    return AnyMatching({Match::Kind::Number, id, {}, nullptr}, alsoPlaying);
}

bool TweenSystem::IsTweening(std::string_view id, bool alsoPlaying) const {
    return AnyMatching({Match::Kind::Text, 0, id, nullptr}, alsoPlaying);
}

// _active also holds killed tweens and new sequence children until the next Update removes them,
// hence the filter.
int TweenSystem::ActiveCount() const {
    return static_cast<int>(std::count_if(_active.begin(), _active.end(),
                                          [&](TweenKey key) { return Alive(key) && !At(key.index).nested; }));
}

bool TweenSystem::Matches(const Slot& slot, const Match& match) const {
    switch (match.kind) {
        case Match::Kind::Number: return slot.idKind == IdKind::Number && slot.intId == match.id;
        case Match::Kind::Text: return slot.idKind == IdKind::Text && slot.textId == match.text;
        case Match::Kind::Target: return HoldsTarget(slot, match.target);
        case Match::Kind::All: return true;
    }
    return false;
}

// One matching child is enough, at any depth, so killing by target ends the whole sequence,
// including its tweens on other targets.
bool TweenSystem::HoldsTarget(const Slot& slot, const void* target) const {
    if (slot.target == target) return true;
    for (const auto& item : slot.items) {
        if (item.child != None && HoldsTarget(At(item.child), target)) return true;
    }
    return false;
}

int TweenSystem::KillMatching(const Match& match, bool complete) {
    int count = 0;
    // Tweens made by callbacks during this walk land past `n` and are left alone.
    const std::size_t n = _active.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Copied, not referenced: a callback run by Kill may add tweens and make _active
        // reallocate. Being alive is tested at each step because an earlier kill's callback may
        // have ended this one too.
        const TweenKey key = _active[i];
        if (!Alive(key) || At(key.index).nested || !Matches(At(key.index), match)) continue;
        Kill(key, complete);
        ++count;
    }
    return count;
}

int TweenSystem::CompleteMatching(const Match& match) {
    int count = 0;
    const std::size_t n = _active.size();
    for (std::size_t i = 0; i < n; ++i) {
        const TweenKey key = _active[i];
        const Slot& s = At(key.index);
        // Endless tweens have no end to jump to, so they are left out of the count as well.
        if (!Alive(key) || s.nested || s.loops < 0 || !Matches(s, match)) continue;
        Complete(key, true);
        ++count;
    }
    return count;
}

// A tween whose object is gone counts as ended here, even before Update has come round to kill it.
bool TweenSystem::AnyMatching(const Match& match, bool alsoPlaying) const {
    for (const TweenKey key : _active) {
        if (!Alive(key)) continue;
        const Slot& s = At(key.index);
        if (s.nested || Gone(s) || !Matches(s, match)) continue;
        if (!alsoPlaying || (s.playing && !s.completed)) return true;
    }
    return false;
}

// ---- The frame ------------------------------------------------------------------------------

void TweenSystem::Update() {
    // Slots killed since the last Update become free before the walk, so callbacks can already
    // reuse them. Their old entries stay in _active until the erase below, which is why the loop
    // compares generations.
    ReleasePending();
    const std::size_t n = _active.size();
    for (std::size_t i = 0; i < n; ++i) {
        const TweenKey key = _active[i];
        const Slot& s = At(key.index);
        if (s.generation == key.generation && s.inUse && !s.nested) UpdateFreeStanding(key.index, At(key.index));
    }
    // Done after the walk, since removing entries during it would shift the indices. The remaining
    // tweens keep their creation order.
    std::erase_if(_active, [&](TweenKey key) { return !Alive(key) || At(key.index).nested; });
    ReleasePending();
}

// Only outermost slots are killed directly; MarkDead takes their children along.
void TweenSystem::OnSceneClosing() {
    for (const TweenKey key : _active) {
        if (Alive(key) && !At(key.index).nested) KillInternal(key.index, false);
    }
    _active.clear();
    ReleasePending();
}

void TweenSystem::UpdateFreeStanding(std::uint32_t index, Slot& s) {
    if (Gone(s)) {
        KillInternal(index, false);
        return;
    }
    // A tween made during this frame starts counting on the next one, like a timer would.
    if (!s.playing || s.completed || s.createdFrame == Time::frameCount()) return;
    float dt = s.ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (s.delayElapsed < s.delay) {
        s.delayElapsed += dt;
        if (s.delayElapsed < s.delay) return;
        // The part of the frame past the delay is played at once. With a delay of 0.5, 0.4 elapsed
        // and a step of 0.25, the sum is 0.65 and the tween starts at 0.15.
        dt = s.delayElapsed - s.delay;
        s.delayElapsed = s.delay;
    }
    // The -1 of an unapplied tween is a marker, not a time, so the first step counts from 0.
    GotoTop(index, std::max(0.0, s.position) + dt, true);
}

void TweenSystem::Startup(Slot& slot) {
    slot.startupDone = true;
    if (slot.isSequence) return;
    slot.value.Capture(slot.relative, slot.from);
    // Has to follow Capture, as the distance depends on the start value read there.
    if (slot.speed > 0.0f) slot.duration = slot.value.Distance() / slot.speed;
}

// Remembers generation and stamp so that it can tell afterwards whether the slot is still at the
// jump it made. If a callback killed, completed or restarted the tween, that later call has the
// last word and auto-kill is left to it.
void TweenSystem::GotoTop(std::uint32_t index, double position, bool callbacks) {
    Slot& s = At(index);
    const std::uint32_t generation = s.generation;
    const std::uint32_t stamp = ++s.stamp;
    if (!Goto(index, position, callbacks)) return;
    if (s.generation != generation || s.stamp != stamp) return;
    if (s.completed && s.autoKill) KillInternal(index, true);
}

bool TweenSystem::Goto(std::uint32_t index, double position, bool callbacks) {
    Slot& s = At(index);
    if (!s.started) {
        // Set even when callbacks are off, so a silent first step uses up the Start callback.
        s.started = true;
        if (!s.startupDone) Startup(s);
        if (callbacks && Has(s, Callback::Start) && !Fire(index, Callback::Start)) return false;
    }
    const double full = FullDuration(s);
    const double to = std::clamp(position, 0.0, full);
    const double from = s.position;
    // Traverse also visits children that have nothing left to do; they return here without
    // repeating their callbacks.
    if (to == from) return true;
    // Stored before any Update, StepComplete or Complete callback runs, so Elapsed and
    // CompletedLoops called from one already give the new values.
    s.position = to;
    if (s.isSequence) {
        if (!AdvanceSequence(index, from, to, callbacks)) return false;
    } else if (!LinkBroken(s)) {
        ApplyTweener(s);  // the value guards its own Transform
    }
    // Requiring `from` below the end makes this true once per arrival. A tween without length goes
    // from -1 to 0 with an end of 0, so it finishes on its first step.
    const bool finished = to >= full && from < full;
    // A child is left unmarked, because a looping sequence may rewind it and play it again.
    if (finished && !s.nested) s.completed = true;
    if (!callbacks || s.callbackMask == 0) return true;
    if (Has(s, Callback::Update) && !Fire(index, Callback::Update)) return false;
    // One call per step, however many loops it crosses: with a 1-second loop, moving from 0.5 to
    // 3.5 fires StepComplete once. Backward moves do not fire it.
    if (Has(s, Callback::StepComplete) && s.duration > 0.0 && to > from) {
        const long long lapsBefore = WholeLaps(std::max(0.0, from), s.duration);
        const long long lapsAfter = WholeLaps(to, s.duration);
        if ((lapsAfter > lapsBefore || finished) && !Fire(index, Callback::StepComplete)) return false;
    }
    if (finished && Has(s, Callback::Complete) && !Fire(index, Callback::Complete)) return false;
    return true;
}

// Splits the position into a loop number and a share t of that loop. With 3 loops of 2 seconds,
// position 5 gives lap 2 and t 0.5; position 6 would give lap 3, so it is held at lap 2 with t 1.
// Odd yoyo laps are mirrored, so 2 yoyo loops end back at the start value.
void TweenSystem::ApplyTweener(Slot& slot) {
    float t = 1.0f;
    int lap = 0;
    if (slot.duration > 0.0) {
        lap = slot.loops == 1 ? 0 : static_cast<int>(WholeLaps(slot.position, slot.duration));
        if (slot.loops > 0 && lap >= slot.loops) lap = slot.loops - 1;
        t = static_cast<float>(std::clamp(slot.position / slot.duration - lap, 0.0, 1.0));
    }
    if (slot.loopType == LoopType::Yoyo && lap % 2 == 1) t = 1.0f - t;
    slot.value.Apply(EaseOf(slot, t), slot.loopType == LoopType::Incremental ? lap : 0);
}

// Plays a step loop by loop, so that no child or callback at a loop's edge is passed over. With a
// length of 2, a move from 1.5 to 4.5 runs 1.5 to 2, then one whole loop, then up to 0.5. Restart
// loops rewind the children and begin again from -1; yoyo loops run 2 back to 0 and go on from
// there.
bool TweenSystem::AdvanceSequence(std::uint32_t index, double from, double to, bool callbacks) {
    const Slot& s = At(index);
    const double length = s.duration;
    // Everything sits at time 0 and plays once, whatever the loop count; starting from -1 lets
    // callbacks at 0 fire.
    if (length <= 0.0) return Traverse(index, -1.0, 0.0, callbacks);
    const bool yoyo = s.loopType == LoopType::Yoyo;
    // Splits a position into its loop and the eased local time in that loop.
    auto locate = [&](double position, long long& lap, double& local) {
        lap = WholeLaps(position, length);
        double within = position - static_cast<double>(lap) * length;
        // The exact end belongs to the last loop, not to the start of one more: with 3 loops of
        // length 2, position 6 becomes lap 2 at local time 2.
        if (s.loops > 0 && lap >= s.loops) {
            lap = s.loops - 1;
            within = length;
        }
        if (yoyo && lap % 2 == 1) within = length - within;
        if (s.ease == Ease::Linear && !s.hasCurve) {
            // The usual case, kept in double so that steps land exactly on their frames.
            local = within;
            return;
        }
        const auto u = static_cast<float>(within / length);
        local = std::clamp(static_cast<double>(EaseOf(s, u)) * length, 0.0, length);
    };
    long long lap = 0;
    double local = -1.0;  // before the start: callbacks at 0 still fire
    if (from >= 0.0) locate(from, lap, local);
    long long targetLap = 0;
    double targetLocal = 0.0;
    locate(to, targetLap, targetLocal);
    long long lapsRun = 0;
    while (lap < targetLap) {
        const bool backwards = yoyo && lap % 2 == 1;
        const double lapEnd = backwards ? 0.0 : length;
        if (!Traverse(index, local, lapEnd, callbacks)) return false;
        if (yoyo) {
            // Going on from the turning point fires a callback placed there once, because Traverse
            // leaves out the time it starts from.
            local = lapEnd;
        } else {
            RewindChildren(s);
            local = -1.0;
        }
        ++lap;
        // At lap 64 with target 101, (100 - 64) / 2 * 2 adds 36, so lap 100 is still played before
        // the target loop. The equality test lets this happen once per step.
        if (++lapsRun == MaxLapsPerFrame && targetLap - lap > 1) {
            // Keep the parity so a yoyo resumes in the right direction.
            lap += ((targetLap - 1 - lap) / 2) * 2;
        }
    }
    return Traverse(index, local, targetLocal, callbacks);
}

// Callbacks count when their time lies after `from` and up to `to`, so one at 1 fires for 0.5 to 1
// and not again for 1 to 1.5. Children touched by the span get their local time, which Goto
// clamps: with tweens at 0 to 1 and 1 to 2, a step to 1.5 puts the first at its end before the
// second reads its start values.
bool TweenSystem::Traverse(std::uint32_t index, double from, double to, bool callbacks) {
    // The item list is fixed once a sequence plays, and slots never move: reading it while
    // callbacks run is safe.
    const std::vector<SequenceItem>& items = At(index).items;
    const std::size_t n = items.size();
    if (to >= from) {
        for (std::size_t i = 0; i < n; ++i) {
            const SequenceItem& item = items[i];
            if (item.child == None) {
                if (callbacks && item.start > from && item.start <= to && !Fire(index, item.callback)) return false;
                continue;
            }
            if (item.end < from || item.start > to) continue;
            if (!Goto(item.child, to - item.start, callbacks)) return false;
        }
    } else {
        // The reverse order undoes later children first. In the example above, going back from 1.5
        // to 0.5 puts the second tween at its start and then the first at 0.5.
        for (std::size_t i = n; i-- > 0;) {
            const SequenceItem& item = items[i];
            if (item.child == None) {
                if (callbacks && item.start < from && item.start >= to && !Fire(index, item.callback)) return false;
                continue;
            }
            if (item.start > from || item.end < to) continue;
            if (!Goto(item.child, to - item.start, callbacks)) return false;
        }
    }
    return true;
}

// Last to first, so that when several children move the same property, the earliest one writes
// last and its start value remains.
void TweenSystem::RewindChildren(const Slot& sequence) {
    for (std::size_t i = sequence.items.size(); i-- > 0;) {
        if (sequence.items[i].child != None) Rewind(sequence.items[i].child);
    }
}

// A child that was never reached, or is already rewound, has nothing to undo. Going back to -1
// lets the next loop apply the start again and count a new finish.
void TweenSystem::Rewind(std::uint32_t index) {
    Slot& s = At(index);
    if (s.position < 0.0) return;
    if (s.isSequence) {
        RewindChildren(s);
    } else if (!Gone(s)) {
        s.value.Apply(EaseOf(s, 0.0f), 0);
    }
    s.position = -1.0;
}

bool TweenSystem::Fire(std::uint32_t index, Callback which) {
    return Fire(index, At(index).callbacks[static_cast<std::size_t>(which)]);
}

// Walks up to the outermost slot, because kills and jumps act on that one. A broken link there
// ends everything without the Kill callback, while one lower down only silences this callback and
// returns true. The comparison after the call catches a kill, a Complete or a Restart made inside
// it, and false tells the callers to stop.
bool TweenSystem::Fire(std::uint32_t index, const std::function<void()>& callback) {
    if (!callback) return true;
    std::uint32_t root = index;
    bool silenced = false;
    for (;;) {
        const Slot& s = At(root);
        if (s.parent == None) break;
        silenced = silenced || Gone(s);
        root = s.parent;
    }
    Slot& top = At(root);
    if (Gone(top)) {
        KillInternal(root, false);
        return false;
    }
    // A child whose own link is gone stays quiet; the rest of the sequence goes on.
    if (silenced) return true;
    const std::uint32_t generation = top.generation;
    const std::uint32_t stamp = top.stamp;
    callback();
    return top.generation == generation && top.stamp == stamp && !Gone(top);
}

// The slot is marked dead before its Kill callback runs, so the key already reads as inactive
// there and killing it again does nothing. Children get no Kill callback of their own, since
// MarkDead alone handles them.
void TweenSystem::KillInternal(std::uint32_t index, bool runOnKill) {
    Slot& s = At(index);
    if (!s.inUse) return;
    const bool quiet = !runOnKill || Gone(s);
    MarkDead(index);
    if (!quiet && Has(s, Callback::Kill)) s.callbacks[static_cast<std::size_t>(Callback::Kill)]();
}

void TweenSystem::MarkDead(std::uint32_t index) {
    Slot& s = At(index);
    if (!s.inUse) return;
    // Every key to the slot dies now; its storage (callbacks included) lives until the slot
    // is recycled between frames.
    s.inUse = false;
    // 0 means "no tween" in a key, so a generation that wraps round skips it.
    if (++s.generation == 0) s.generation = 1;
    _pending.push_back(index);
    for (const auto& item : s.items) {
        // Recursion takes nested sequences along with all their children, so no child outlives its
        // parent.
        if (item.child != None) MarkDead(item.child);
    }
}

}  // namespace engine
