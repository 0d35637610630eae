#pragma once

#include <initializer_list>

// Runs xdotool with the arguments to its end, as the user's hand on the display the benchmark
// runs on; ends the benchmark when xdotool cannot be started.
void xdotool(std::initializer_list<const char*> arguments);
