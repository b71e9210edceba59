#pragma once

// Registers the Tesmo window class with the device factory; the program calls it once at
// start-up.
void RegisterTesmoFamily();
