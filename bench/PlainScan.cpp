#include "bench/PlainScan.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace Bench {

std::size_t CountLineEnds(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  std::vector<char> block(1 << 18);
  std::size_t lines = 0;
  for (;;) {
    const ssize_t n = ::read(fd, block.data(), block.size());
    if (n <= 0) break;
    lines += static_cast<std::size_t>(std::count(block.data(), block.data() + n, '\n'));
  }
  ::close(fd);
  return lines;
}

}  // namespace Bench
