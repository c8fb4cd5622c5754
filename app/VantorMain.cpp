// The monitor program.
#include "app/TheApp.h"
#include "platform/HeldSignals.h"

namespace {

// Before every other initialiser of the program: the toolkit takes tens of
// milliseconds to start, and a signal then must wait for the handlers.
__attribute__((constructor(101))) void HoldSignalsFromTheStart() { Platform::HoldEndingSignals(); }

}  // namespace

wxIMPLEMENT_APP(PardeloStravon::TheApp);
