#pragma once
// The control model knows nothing of the host: the check must refuse this.
#include "tavui.h"
