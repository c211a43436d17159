#pragma once
#include "Game/core/log/DebugUtils.h"
