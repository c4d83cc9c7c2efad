/*
 * Keeps the panel's entries and passes presses, edits and change notices between callers and the
 * registered objects. Register builds an entry for each supported field and subscribes to the
 * object's changed event, and Unregister undoes both. Calls by name find the first matching entry
 * and hand it to the overload that takes an entry, where the button check and the write happen. A
 * change is announced either by Set after its write or by ObjectChanged relaying the object's own
 * notice; _writing keeps one edit from being announced by both.
 */
#include "engine/services/DebugOptionsService.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

DebugOptionsService::~DebugOptionsService() {
    // The log listener and the event handlers capture `this`, so they have to be removed before
    // the service is gone.
    SetErrorNotificationEnabled(false);
    for (const Registration& r : _registrations) {
        if (r.changedEvent) r.changedEvent->Unsubscribe(r.changedToken);
    }
    // Another service may have been made active since; its pointer is left alone.
    if (_active == this) _active = nullptr;
}

void DebugOptionsService::Register(std::string name, const TypeInfo& type, void* object) {
    // Removing the old entries first means that registering an object again moves its entries to
    // the end of the list.
    Unregister(object);
    for (const FieldInfo& field : type.Fields()) {
        if (!DebugOption::Supports(field.Kind())) continue;
        const std::string& category = field.Markers().category;
        // The entry stores the address of `field`, so the field description must outlive the
        // entry.
        _options.push_back(std::make_unique<DebugOption>(category.empty() ? name : category, field, object));
    }
    // The 0 is a placeholder token; it is used for unsubscribing only when there is a changed
    // event, and then it has been replaced.
    Registration registration{object, type.ChangedEvent(object), 0};
    if (registration.changedEvent) {
        registration.changedToken = registration.changedEvent->Subscribe(
            [this, object](const std::string& changed) { ObjectChanged(object, changed); });
    }
    _registrations.push_back(registration);
}

void DebugOptionsService::Unregister(const void* object) {
    auto it = std::find_if(_registrations.begin(), _registrations.end(),
                           [&](const Registration& r) { return r.object == object; });
    if (it == _registrations.end()) return;
    // This must come before the erase, which invalidates `it`.
    if (it->changedEvent) it->changedEvent->Unsubscribe(it->changedToken);
    _registrations.erase(it);
    // This destroys the entries, so pointers to them obtained from Options, OptionsIn or Find must
    // not be used afterwards.
    std::erase_if(_options, [&](const std::unique_ptr<DebugOption>& o) { return o->Object() == object; });
}

std::vector<const DebugOption*> DebugOptionsService::Options() const {
    std::vector<const DebugOption*> options;
    for (const auto& o : _options) options.push_back(o.get());
    return options;
}

std::vector<std::string> DebugOptionsService::Categories() const {
    std::vector<std::string> categories;
    for (const auto& o : _options) {
        // The linear search keeps first-seen order: entries in Camera, Main, Camera give Camera,
        // Main.
        if (std::find(categories.begin(), categories.end(), o->Category()) == categories.end()) {
            categories.push_back(o->Category());
        }
    }
    return categories;
}

std::vector<const DebugOption*> DebugOptionsService::OptionsIn(std::string_view category) const {
    std::vector<const DebugOption*> options;
    for (const auto& o : _options) {
        if (o->Category() == category) options.push_back(o.get());
    }
    return options;
}

const DebugOption* DebugOptionsService::Find(std::string_view name) const {
    for (const auto& o : _options) {
        if (o->Name() == name) return o.get();
    }
    return nullptr;
}

bool DebugOptionsService::Invoke(const DebugOption& option) {
    if (!option.IsButton()) {
        Log::Warning("debug options: {} is a value, not a button", option.Name());
        return false;
    }
    Log::Info("debug options: {} pressed", option.Name());
    option.Invoke();
    return true;
}

bool DebugOptionsService::Invoke(std::string_view name) {
    const DebugOption* option = Find(name);
    if (!option) {
        Log::Warning("debug options: there is no option {}", name);
        return false;
    }
    return Invoke(*option);
}

bool DebugOptionsService::Set(const DebugOption& option, const FieldValue& value) {
    if (option.IsButton()) {
        Log::Warning("debug options: {} is a button, it holds no value", option.Name());
        return false;
    }
    // While this is set, ObjectChanged skips this entry; notices about other members that the
    // setter changes still go out.
    _writing = &option;
    const bool written = option.Write(value);
    _writing = nullptr;
    if (!written) {
        Log::Warning("debug options: {} cannot hold that value; it keeps {}", option.Name(), option.ValueText());
        return false;
    }
    // Raised after each successful write, without comparing the new value with the old one.
    OnOptionChanged.Raise(option);
    return true;
}

bool DebugOptionsService::Set(std::string_view name, const FieldValue& value) {
    const DebugOption* option = Find(name);
    if (!option) {
        Log::Warning("debug options: there is no option {}", name);
        return false;
    }
    return Set(*option, value);
}

bool DebugOptionsService::SetFromText(std::string_view name, std::string_view text) {
    const DebugOption* option = Find(name);
    if (!option) {
        Log::Warning("debug options: there is no option {}", name);
        return false;
    }
    std::optional<FieldValue> value = option->Parse(text);
    if (!value) {
        Log::Warning("debug options: \"{}\" is not a value for {}", text, option->Name());
        return false;
    }
    // A number outside the range is not refused here: with a range of 0 to 100, "150" parses and
    // Write clamps it to 100.
    return Set(*option, *value);
}

void DebugOptionsService::Show() {
    if (!_initialized || _visible) return;
    // The state changes before the event is raised, so a handler that calls IsVisible sees the new
    // value.
    _visible = true;
    _unseenErrors = 0;
    OnVisibilityChanged.Raise(true);
}

void DebugOptionsService::Hide() {
    if (!_visible) return;
    _visible = false;
    OnVisibilityChanged.Raise(false);
}

void DebugOptionsService::SetErrorNotificationEnabled(bool enabled) {
    // Without this check, enabling twice would add a second listener and lose the first one's
    // token, leaving it impossible to remove.
    if (enabled == IsErrorNotificationEnabled()) return;
    if (!enabled) {
        Log::RemoveListener(_errorListener);
        _errorListener = 0;
        return;
    }
    _errorListener = Log::AddListener([this](LogSeverity severity, std::string_view message) {
        if (severity != LogSeverity::Error && severity != LogSeverity::Exception) return;
        _recentErrors.emplace_back(message);
        // The count of unseen errors is not limited by this: 25 errors behind a closed panel leave
        // 20 lines and a count of 25.
        if (_recentErrors.size() > MaxRecentErrors) _recentErrors.pop_front();
        // An open panel shows the error at once; the badge is for errors nobody has seen.
        if (!_visible) ++_unseenErrors;
    });
}

void DebugOptionsService::ClearErrors() {
    _recentErrors.clear();
    _unseenErrors = 0;
}

void DebugOptionsService::ObjectChanged(const void* object, const std::string& name) {
    for (const auto& o : _options) {
        // Both must match, since two objects may have members of the same name. A name without an
        // entry raises nothing.
        if (o->Object() != object || o->Name() != name) continue;
        if (o.get() != _writing) OnOptionChanged.Raise(*o);
        return;
    }
}

}  // namespace engine
