#pragma once

#include <functional>

// Processes events until the condition holds or the time is up; says whether it held.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 3000);
