#pragma once
// The debug options panel, engine side: what it lists and whether it is open. Testers' options
// objects describe themselves once with a field table (engine/reflect), which the panel reads:
//
//     struct DebugOptions {
//         FieldChangedEvent PropertyChanged;
//         static void Describe(engine::TypeDescriptor<DebugOptions>& d) {
//             d.Action("HardRestart", &DebugOptions::HardRestart).Category("Main Controls");
//             d.Property("PositionClampFactor", &DebugOptions::GetClamp, &DebugOptions::SetClamp)
//                 .Range(0, 100).Category("Camera");
//             d.ChangedEvent(&DebugOptions::PropertyChanged);
//         }
//     };
//     service.Register(debugOptions);
//
// Actions become buttons, scalar and enumeration members editable values grouped by category
// (members of other kinds are left out). Values written through the service are clamped to the
// member's range and announced by OnOptionChanged, as are the names the object raises on its
// own changed event. Everything works headless — listing, pressing, editing — and the desktop
// window (platform/desktop/debug) draws the same state with ImGui.
//
// The panel opens only once Initialize has switched it on (the game does that when its
// configuration enables debug options). The trigger switch lets the player open it from the
// screen; the error-notification switch collects logged errors for a badge on the screen.

#include "engine/core/Event.h"
#include "engine/core/TypeName.h"
#include "engine/reflect/TypeDescriptor.h"
#include "engine/services/DebugOption.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class DebugOptionsService {
public:
    // Errors kept for the panel; older ones are dropped.
    static constexpr std::size_t MaxRecentErrors = 20;

    DebugOptionsService() = default;
    ~DebugOptionsService();
    DebugOptionsService(const DebugOptionsService&) = delete;
    DebugOptionsService& operator=(const DebugOptionsService&) = delete;

    // The service the platform's panel window draws; nullptr when the game made none.
    static DebugOptionsService* Active() { return _active; }
    void MakeActive() { _active = this; }

    // Lists the described members of `object`, which must stay alive (and keep its changed
    // event) until it is unregistered or the service is gone. Registering an object twice
    // replaces its first registration.
    template <Described T>
    void Register(T& object) {
        Register(SimpleTypeName<T>(), TypeInfoOf<T>(), &object);
    }
    // `name` is the group title of members without a category.
    void Register(std::string name, const TypeInfo& type, void* object);
    void Unregister(const void* object);

    // Every entry in registration order (objects, then their declaration order).
    std::vector<const DebugOption*> Options() const;
    // Group titles in the order of their first entry.
    std::vector<std::string> Categories() const;
    std::vector<const DebugOption*> OptionsIn(std::string_view category) const;
    // The first entry of that name; nullptr when there is none.
    const DebugOption* Find(std::string_view name) const;

    // Presses a button. False (logged) when the entry is a value.
    bool Invoke(const DebugOption& option);
    bool Invoke(std::string_view name);
    // Writes a value, clamped to the entry's range, and raises OnOptionChanged. False (logged),
    // with nothing written, for a button or a value the entry's kind cannot hold.
    bool Set(const DebugOption& option, const FieldValue& value);
    bool Set(std::string_view name, const FieldValue& value);
    // Set from text, as the headless debug hook and command lines give values.
    bool SetFromText(std::string_view name, std::string_view text);

    // Raised after a value was written here, or when its object raised its changed event.
    Event<const DebugOption&> OnOptionChanged;

    // Switches the panel on; until then Show does nothing.
    void Initialize() { _initialized = true; }
    bool IsInitialized() const { return _initialized; }

    void Show();
    void Hide();
    bool IsVisible() const { return _visible; }
    // Raised with true when the panel opens and false when it closes.
    Event<bool> OnVisibilityChanged;

    // The on-screen opening trigger (a corner button, F1 on desktop).
    void SetTriggerEnabled(bool enabled) { _triggerEnabled = enabled; }
    bool IsTriggerEnabled() const { return _triggerEnabled; }

    // While on, logged errors and exceptions are collected for the error badge and the panel.
    void SetErrorNotificationEnabled(bool enabled);
    bool IsErrorNotificationEnabled() const { return _errorListener != 0; }
    // Errors logged since the panel was last opened.
    int UnseenErrorCount() const { return _unseenErrors; }
    // The last MaxRecentErrors error lines, oldest first.
    const std::deque<std::string>& RecentErrors() const { return _recentErrors; }
    void ClearErrors();

private:
    struct Registration {
        const void* object;
        FieldChangedEvent* changedEvent;
        EventToken changedToken;
    };

    void ObjectChanged(const void* object, const std::string& name);

    static inline DebugOptionsService* _active = nullptr;

    std::vector<std::unique_ptr<DebugOption>> _options;
    std::vector<Registration> _registrations;
    // The entry being written by Set, so its object's own change notice is not announced twice.
    const DebugOption* _writing = nullptr;

    bool _initialized = false;
    bool _visible = false;
    bool _triggerEnabled = false;
    std::uint64_t _errorListener = 0;
    int _unseenErrors = 0;
    std::deque<std::string> _recentErrors;
};

}  // namespace engine
