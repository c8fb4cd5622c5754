#include "foundation/core/ProcessorFeatures.h"

namespace PardeloStravon {

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))

// Each may run while the program starts, before the C library's own
// start-up has asked the processor.
bool ProcessorHasWideRegisters() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}

bool ProcessorHasWidestRegisters() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl");
}

#else

bool ProcessorHasWideRegisters() { return false; }
bool ProcessorHasWidestRegisters() { return false; }

#endif

}  // namespace PardeloStravon
