/*
 * Ties the mini-game component classes to the names content uses for them, each with the base
 * class it is registered under. The names are plain strings, independent of the C++ identifiers,
 * so renaming a class does not break content while its string stays the same. It has to run before
 * content naming these types is loaded.
 */
#include "minigame/MiniGameTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "minigame/ChipCard.h"
#include "minigame/ChipMiniGame.h"
#include "minigame/ConveyorBelt.h"
#include "minigame/ItemConsumeStation.h"
#include "minigame/MiniGameCardHandler.h"
#include "minigame/MiniGameChipItem.h"
#include "minigame/MiniGameDisplay.h"
#include "minigame/MiniGameEntryGate.h"
#include "minigame/MiniGameExitButton.h"
#include "minigame/MiniGameItemManager.h"
#include "minigame/MiniGamePanel.h"
#include "minigame/SampleMiniGame.h"
#include "minigame/SampleMiniGameItem.h"
#include "minigame/WorldFadeGroup.h"
#include "minigame/WorldFillBar.h"
#include "runner/MiniGameBase.h"
#include "runner/RunnerLevelManagerBase.h"

void RegisterMiniGameTypes(engine::TypeRegistry& registry) {
    using engine::Component;
    // The second template argument is the base to register under; it differs from Component where
    // a class extends a more specific base.
    registry.Register<ChipMiniGame, MiniGameBase>("ChipMiniGame");
    registry.Register<MiniGameItemManager, RunnerLevelManagerBase>("MiniGameItemManager");
    registry.Register<MiniGameChipItem, Component>("MiniGameChipItem");
    registry.Register<MiniGameEntryGate, Component>("MiniGameEntryGate");
    registry.Register<ConveyorBelt, Component>("ConveyorBelt");
    registry.Register<ItemConsumeStation, Component>("ItemConsumeStation");
    registry.Register<ChipCard, Component>("ChipCard");
    registry.Register<MiniGameCardHandler, Component>("MiniGameCardHandler");
    registry.Register<MiniGameDisplay, Component>("MiniGameDisplay");
    // The UIPanel base here matches the one MiniGamePanel names in its own Describe.
    registry.Register<MiniGamePanel, UIPanel>("MiniGamePanel");
    // The class is empty, but content still needs the name to place the marker.
    registry.Register<MiniGameExitButton, Component>("MiniGameExitButton");
    registry.Register<SampleMiniGame, Component>("SampleMiniGame");
    registry.Register<SampleMiniGameItem, Component>("SampleMiniGameItem");
    // It declares no authored fields: it finds its meshes and texts in the hierarchy on first use.
    registry.Register<WorldFadeGroup, Component>("WorldFadeGroup");
    registry.Register<WorldFillBar, Component>("WorldFillBar");
}
