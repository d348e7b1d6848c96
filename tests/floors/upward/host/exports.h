#pragma once
// The top floor of the fixture, including what it may.
#include "module/module.h"
#include "tavui.h"
