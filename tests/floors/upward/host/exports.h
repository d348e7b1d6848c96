#pragma once
// The top floor of the fixture, including what it may.
#include "module/events.h"
#include "tavui.h"
