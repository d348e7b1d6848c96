// A lower floor that reaches up: the include check must refuse it.
#include "host/exports.h"
