#pragma once
// How many processors this process may run on: those its affinity allows
// (a container or taskset may give it fewer than the machine has).
namespace Platform {

// At least 1.
unsigned UsableCores();

}  // namespace Platform
