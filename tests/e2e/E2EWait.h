#pragma once

// How long a test waits for a process, a byte or a line before it gives up. Generous: the
// machine may be busy with a parallel build, and a healthy run never comes near it.
namespace E2EWait {
constexpr int kLimitMs = 20000;
} // namespace E2EWait
