#include "Game/core/BFTLogger.h"
int main() {
    Bustlefield::BFTLogger::Log("Bustlefield");
    return 0;
}
