// A high room's header.
#pragma once

#include "vcl/low/below.h"
