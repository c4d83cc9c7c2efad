#pragma once
// Runs volleyrun in the mode its options ask for; returns the process exit code.

#include "AppOptions.h"

int RunGame(const AppOptions& options);
