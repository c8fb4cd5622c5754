#pragma once
// Whether the processor the program runs on has the registers the graph's
// wide reading ways use, beyond what the build assumes. Each way asks once
// and keeps the answer; a processor without them takes the plain loops.
namespace PardeloStravon {

// 256-bit integer registers (AVX2).
bool ProcessorHasWideRegisters();
// 512-bit registers with their byte and word operations on every width
// (AVX-512 BW and VL).
bool ProcessorHasWidestRegisters();

}  // namespace PardeloStravon
