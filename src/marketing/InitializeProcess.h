#pragma once
// The initialisation status that managers and platform adapters share: None until started,
// Working while starting, Done once ready, with an event on every real change.

#include "engine/core/Event.h"
#include "marketing/ProcessStatus.h"

namespace VantorGames::Marketing {

class InitializeProcess {
public:
    ProcessStatus InitializeStatus() const { return _initializeStatus; }
    bool IsInitialized() const { return _initializeStatus == ProcessStatus::Done; }

    void InitializeCompleted() { ChangeInitializeStatus(ProcessStatus::Done); }
    // Raises the event only when the status really changes.
    void ChangeInitializeStatus(ProcessStatus newStatus);

    engine::Event<ProcessStatus> OnInitializeStatusChanged;

private:
    ProcessStatus _initializeStatus = ProcessStatus::None;
};

}  // namespace VantorGames::Marketing
