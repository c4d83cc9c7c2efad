/*
 * Parses the command line, then runs the game with it.
 */
#include "AppOptions.h"
#include "GameApp.h"

#include "platform/loader/DesktopModule.h"

int main(int argc, char** argv) {
    AppOptions options;
    if (int exitCode = 0; !AppOptions::Parse(argc, argv, options, exitCode)) return exitCode;
    // Must outlive RunGame, whose callback holds it by reference.
    platform::DesktopModule desktop;
    return RunGame(options, [&desktop] { return desktop.Load(); });
}
