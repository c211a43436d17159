// The game's executable: parses its command line and runs the game.
#include <cstdio>
#include <string>

#include "App/Options.h"
#include "App/Run.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = Bustlefield::App::ParseOptions(argc, argv, error);
    if (!options) {
        if (!error.empty()) std::fprintf(stderr, "bustlefield: %s\n\n", error.c_str());
        std::fputs(Bustlefield::App::Usage().c_str(), error.empty() ? stdout : stderr);
        return error.empty() ? 0 : 2;
    }
    return Bustlefield::App::Run(*options);
}
