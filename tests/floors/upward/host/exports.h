#pragma once
// The top floor of the fixture.
#include "forms/control.h"
