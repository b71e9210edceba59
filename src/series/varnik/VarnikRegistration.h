#pragma once

// Registers the Varnik window class with the device factory; the program calls it once at
// start-up.
void RegisterVarnikFamily();
