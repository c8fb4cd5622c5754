#include "platform/WholeAppend.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileSizeSignal.h"

namespace Platform {

namespace {

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int Get() const { return fd_; }
  // Whether the close reported no error (a remote file may report its
  // failed write only here).
  bool Close() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result == 0;
  }

 private:
  int fd_;
};

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Whether the file's last byte ends a line (an empty file counts as ended).
bool EndsWithLineEnd(int fd, off_t size) {
  if (size == 0) return true;
  char last = 0;
  return ::pread(fd, &last, 1, size - 1) == 1 && last == '\n';
}

}  // namespace

bool AppendWhole(const std::string& utf8Path, std::string_view bytes) {
  IgnoreFileSizeSignal();
  Descriptor file(::open(utf8Path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0666));
  if (file.Get() < 0) return false;
  struct stat st {};
  if (::fstat(file.Get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  const off_t before = st.st_size;
  std::string out;
  if (!EndsWithLineEnd(file.Get(), before)) out = "\r\n";
  out.append(bytes);
  if (!WriteAll(file.Get(), out)) {
    // Where the cut fails too, the next append ends the fragment's line.
    [[maybe_unused]] const int cut = ::ftruncate(file.Get(), before);
    return false;
  }
  return file.Close();
}

}  // namespace Platform
