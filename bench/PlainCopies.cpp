/*
 * Three plain yardsticks: a byte copy into a new vector, a write through a temporary file renamed
 * over its target, and a whole file read and summed.
 */
#include "bench/PlainCopies.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <numeric>

namespace Bench {

std::vector<unsigned char> PlainFrameCopy(const unsigned char* bytes, std::size_t n) {
  return std::vector<unsigned char>(bytes, bytes + n);
}

bool PlainSafeWrite(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  const std::string part = path + ".part";
  const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  // Later steps still run after a failed one, so the descriptor is always closed; ok only gathers
  // the failures.
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  ok = ok && ::rename(part.c_str(), path.c_str()) == 0;
  // With no '/', npos plus one wraps to 0, so "." is synced; "a/b.bin" gives "a/".
  const std::string folder = path.substr(0, path.find_last_of('/') + 1);
  const int folderFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd < 0) return false;
  ok = ::fsync(folderFd) == 0 && ok;
  ::close(folderFd);
  return ok;
}

std::uint64_t PlainReadSum(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  struct stat st {};
  std::vector<unsigned char> bytes;
  // If fstat fails the buffer stays empty and the sum is 0; a short read sums only the bytes got.
  if (::fstat(fd, &st) == 0) bytes.resize(static_cast<std::size_t>(st.st_size));
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  return std::accumulate(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(got), std::uint64_t{0});
}

}  // namespace Bench
