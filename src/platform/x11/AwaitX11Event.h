#pragma once

#include <xcb/xcb.h>

#include <chrono>
#include <functional>

// Hands each event that comes on the connection to `wanted` until it takes one; false when the
// deadline passes or the connection breaks first. For connections of our own, whose events no one
// else reads.
bool awaitX11Event(xcb_connection_t* connection, std::chrono::steady_clock::time_point deadline,
                   const std::function<bool(const xcb_generic_event_t&)>& wanted);
