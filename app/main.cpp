#include "AppOptions.h"
#include "GameApp.h"

int main(int argc, char** argv) {
    AppOptions options;
    if (int exitCode = 0; !AppOptions::Parse(argc, argv, options, exitCode)) return exitCode;
    return RunGame(options);
}
