#pragma once

// Registers the Ostrelin window class (the classic family) with the device factory; the
// program calls it once at start-up.
void RegisterOstrelinFamily();
