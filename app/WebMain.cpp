// main() of the web build: the game in the page's canvas. The canvas opens first (a browser
// without WebGL2 gets a message in the page at once), then the save folder is loaded from the
// browser's storage, and only then is the main scene built, so the store opens on the player's
// own file. The frames then come from the browser (platform::WebLoop).
//
// The page hands over its address's parameters as flags (`?bot&levels=1` is `--bot --levels=1`):
// --seed, and --bot with --levels, which plays that many levels as the headless session does
// (printing its JSON lines to the console) and hands the game to the player when the next
// level starts: the bot has tapped it into play but not yet put a finger down.
//
// The page's facts for tests and the console: "state" (the game state's name), "level" (the
// readable level number), "balance" (the main wallet), "roadOffset" (the runner's sideways
// place on the road), "persistent" (whether progress is kept beyond the session), "syncs",
// "syncFailures" and "syncBusy" (copies of the save folder to the browser's storage) and
// "firstMenuMs" (page time when the first menu frame was drawn).

#include "AppOptions.h"
#include "HeadlessSession.h"
#include "MainSceneBuilder.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/reflect/EnumDescriptor.h"
#include "engine/render/RenderRegistry.h"
#include "economy/PlayerWallet.h"
#include "game/GameManager.h"
#include "game/GameState.h"
#include "game/LevelManager.h"
#include "game/GameplayController.h"
#include "runner/MainPlayerController.h"
#include "runner/RunnerFollowerBase.h"
#include "platform/desktop/audio/SdlAudioDevice.h"
#include "platform/web/WebBrowser.h"
#include "platform/web/WebCanvas.h"
#include "platform/web/WebLoop.h"
#include "platform/web/WebPage.h"
#include "platform/web/WebSaveFolder.h"

#include <iostream>
#include <memory>
#include <optional>

namespace {

constexpr const char* kSaveFolder = "/save";
constexpr const char* kContentFolder = "/content";

// Everything the frames need; it lives until the page goes away.
struct WebGame {
    AppOptions options;
    platform::WebCanvas canvas;
    engine::Scene scene;
    std::optional<HeadlessSession> session;
    bool sessionOver = false;
    std::optional<platform::WebLoop> loop;
    bool menuSeen = false;
};

void PublishFacts(WebGame& game) {
    platform::WebPage::SetFact("syncs", platform::WebSaveFolder::SyncsDone());
    platform::WebPage::SetFact("syncFailures", platform::WebSaveFolder::SyncsFailed());
    platform::WebPage::SetFact("syncBusy", platform::WebSaveFolder::Busy() ? 1.0 : 0.0);
    if (!GameManager::HasInstance()) return;
    const GameManager& manager = *GameManager::Instance();
    const GameState state = manager.CurrentGameState();
    const std::string* name = engine::EnumInfoOf<GameState>().NameOf(static_cast<std::int64_t>(state));
    platform::WebPage::SetFact("state", name ? *name : "None");
    platform::WebPage::SetFact("level", LevelManager::ReadableLinearLevelIndex());
    if (const PlayerWallet* wallet = manager.MainWallet()) platform::WebPage::SetFact("balance", wallet->CurrencyAmount());
    const GameplayController* gameplay = manager.gameplayController.get();
    const MainPlayerController* player = gameplay ? gameplay->MainPlayerController() : nullptr;
    if (const RunnerFollowerBase* follower = player ? player->runnerFollower() : nullptr) {
        platform::WebPage::SetFact("roadOffset", follower->ActiveRoadOffset());
    }
    if (!game.menuSeen && state == GameState::Menu) {
        game.menuSeen = true;
        platform::WebPage::SetFact("firstMenuMs", platform::WebPage::TimeMs());
    }
}

void BeforeFrame(WebGame& game, std::int64_t frame) {
    if (!game.session || game.sessionOver) return;
    // Its levels done, the session still answers the menu's offers and starts the next level.
    if (game.session->ShouldStop() && GameManager::HasInstance() &&
        GameManager::Instance()->CurrentGameState() == GameState::Gameplay) {
        game.sessionOver = true;
        return;
    }
    game.session->BeforeFrame(frame);
}

void StartGame(WebGame& game, bool persistent) {
    platform::WebPage::SetFact("persistent", persistent ? 1.0 : 0.0);
    if (!persistent) platform::WebPage::Notice("Progress will not be kept: this browser does not let the game save.");
    engine::Time::Reset();
    engine::RenderRegistry::Of(game.scene);
    MainSceneOptions options;
    options.saveDir = kSaveFolder;
    options.contentDir = kContentFolder;
    options.seed = game.options.seed;
    options.audioDevice = std::make_unique<platform::SdlAudioDevice>();
    options.openUrl = platform::WebBrowser::Open;
    if (!BuildMainScene(game.scene, std::move(options))) {
        platform::WebPage::Fail("The game could not start: its content did not load. The browser's console says why.");
        return;
    }
    if (game.options.levels > 0) game.session.emplace(game.scene, game.options, std::cout);
    platform::WebLoop::Settings settings;
    settings.beforeFrame = [&game](std::int64_t frame) { BeforeFrame(game, frame); };
    settings.afterFrame = [&game] {
        platform::WebSaveFolder::AfterFrame();
        PublishFacts(game);
    };
    game.loop.emplace(game.scene, game.canvas, std::move(settings));
    game.loop->Start();
}

}  // namespace

int main(int argc, char** argv) {
    auto* game = new WebGame();  // never freed: the page's frames use it after main() returns
    if (int exitCode = 0; !AppOptions::Parse(argc, argv, game->options, exitCode)) {
        platform::WebPage::Fail("The page's address asks the game for something it does not know; the console lists what it takes.");
        return exitCode;
    }
    if (!game->canvas.Open()) {
        platform::WebPage::Fail("This browser cannot show the game: it has no WebGL2.");
        return 1;
    }
    platform::WebSaveFolder::Load(kSaveFolder, [game](bool persistent) { StartGame(*game, persistent); });
    return 0;
}
