#pragma once

#include "shell/settingsfile/MeterTextHelpers.h"

// The text, date and request-byte helpers of the Varnik device-logic form: those every meter
// family shares.
using TVarnikTextHelpers = TMeterTextHelpers;
