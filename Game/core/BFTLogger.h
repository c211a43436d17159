#pragma once
#include "Game/core/log/BFTLogger.h"
