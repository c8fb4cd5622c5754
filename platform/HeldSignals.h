#pragma once

namespace Platform {

// SIGTERM, SIGINT and SIGHUP are held (blocked) from the program's first
// moment until its handlers are in place: one that comes while the toolkit
// starts waits for them instead of ending the process with nothing logged.
// Threads started meanwhile keep them held, so they reach the thread that
// released them.
void HoldEndingSignals();
// Whether one of them came and is held now.
bool EndingSignalHeld();
// Delivers what was held; harmless when nothing is.
void ReleaseEndingSignals();

}  // namespace Platform
