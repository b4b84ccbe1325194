// Entry point of the game program.
#include <string>

#include "game/engine/proj/ekglEngine.h"
#include "platform/win/window.h"

int main(int argc, char** argv) {
    // The command line after the program name, as one text.
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine += ' ';
        commandLine += argv[i];
    }
    return EngineMain(nullptr, nullptr, commandLine.data(), SW_SHOWDEFAULT);
}
