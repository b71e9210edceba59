#pragma once

// Registers the Pyrel window class with the device factory; the program calls it once at
// start-up.
void RegisterPyrelFamily();
