#pragma once

// Registers the Kelvon window class with the device factory; the program calls it once at
// start-up.
void RegisterKelvonFamily();
