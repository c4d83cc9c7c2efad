#pragma once
// Runs volleyrun in the mode its options ask for; returns the process exit code. The desktop
// platform is asked for only by a run that opens a window (offscreen too) or draws a level map.

#include "AppOptions.h"

#include "platform/DesktopPlatform.h"

int RunGame(const AppOptions& options, const platform::DesktopPlatformSource& desktop);
