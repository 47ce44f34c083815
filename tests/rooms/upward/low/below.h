// A low room's header that reaches up to a higher room.
#pragma once

#include "vcl/high/above.h"
