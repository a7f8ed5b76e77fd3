#pragma once

#include <chrono>
#include <functional>

// Runs the event loop until `done` holds, or until `limit` has passed (then false). It waits for
// events rather than sleeping, so it returns as soon as the awaited event has been handled; the
// limit only keeps a broken test from hanging.
bool waitUntil(const std::function<bool()>& done,
               std::chrono::milliseconds limit = std::chrono::seconds(10));
