#include "bench/PlainScan.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <memory>

#if defined(__AVX2__)
#include <immintrin.h>
#endif

namespace Bench {

namespace {

// Line ends in [p, p + n): 32 bytes compared at once and the matches
// counted from their mask, the fastest plain scan this machine allows;
// memchr from line end to line end where the vector unit is missing.
std::size_t CountIn(const char* p, std::size_t n) {
  std::size_t lines = 0;
#if defined(__AVX2__)
  const __m256i newline = _mm256_set1_epi8('\n');
  std::size_t i = 0;
  for (; i + 128 <= n; i += 128) {
    const auto mask = [&](std::size_t at) {
      const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + at));
      return static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, newline)));
    };
    lines += static_cast<std::size_t>(__builtin_popcount(mask(i)) + __builtin_popcount(mask(i + 32)) +
                                      __builtin_popcount(mask(i + 64)) + __builtin_popcount(mask(i + 96)));
  }
  p += i;
  n -= i;
#endif
  for (const char* end = p + n; (p = static_cast<const char*>(std::memchr(p, '\n', end - p))); ++p) ++lines;
  return lines;
}

}  // namespace

std::size_t CountLineEnds(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  // Reused and never filled beforehand: only the reads write into it.
  constexpr std::size_t Block = 1 << 18;
  static const std::unique_ptr<char[]> block(new char[Block]);
  std::size_t lines = 0;
  for (;;) {
    const ssize_t n = ::read(fd, block.get(), Block);
    if (n <= 0) break;
    lines += CountIn(block.get(), static_cast<std::size_t>(n));
  }
  ::close(fd);
  return lines;
}

}  // namespace Bench
