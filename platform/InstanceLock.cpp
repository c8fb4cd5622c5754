#include "platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <optional>
#include <thread>

namespace Platform {
namespace {

constexpr auto RetryTurn = std::chrono::milliseconds(100);

// Never through a symbolic link (a link to another file of the user would
// have it written), never waiting on a pipe at the path.
constexpr int OpenFlags = O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK;

std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string OpenFailureCause(const std::string& path, int error) {
  struct stat st {};
  if (error == ELOOP && lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) return "Is a symbolic link";
  return std::strerror(error);
}

// The abstract name of this user's lock in this folder; empty when the
// folder cannot be looked at (the file's own lock then stands alone).
std::string AbstractName(const std::string& path) {
  struct stat folder {};
  if (stat(FolderOf(path).c_str(), &folder) != 0) return {};
  const auto slash = path.rfind('/');
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  return base + "." + std::to_string(geteuid()) + "." + std::to_string(folder.st_dev) + "." +
         std::to_string(folder.st_ino);
}

// The address of a name in the abstract space (its first byte stays 0: no
// file), cut to the room there is.
struct AbstractAddress {
  explicit AbstractAddress(const std::string& name) {
    address.sun_family = AF_UNIX;
    const std::size_t length = std::min(name.size(), sizeof address.sun_path - 1);
    std::memcpy(address.sun_path + 1, name.data(), length);
    size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
  }
  const sockaddr* Get() const { return reinterpret_cast<const sockaddr*>(&address); }
  sockaddr_un address {};
  socklen_t size = 0;
};

// Binds the abstract name: the descriptor, or -1 with errno EADDRINUSE while
// another process holds it.
int BindAbstractName(const std::string& name) {
  const AbstractAddress address(name);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (bind(fd, address.Get(), address.size) != 0) {
    const int error = errno;
    close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

// Connects to whoever listens on the abstract name, never waiting: the
// descriptor, or -1 with the cause in errno (EAGAIN when its queue is full).
int ConnectAbstractName(const std::string& name) {
  const AbstractAddress address(name);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return -1;
  if (connect(fd, address.Get(), address.size) != 0) {
    const int error = errno;
    close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

// The user of the process at the other end of a connection, if it can be told.
std::optional<ucred> Peer(int fd) {
  ucred peer {};
  socklen_t size = sizeof peer;
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) return std::nullopt;
  return peer;
}

// Who holds the name: a monitor listens on it, so a connection tells its
// user. Empty when the holder is of this user (or cannot be told from one,
// as when it is swamped); else how to name it in the error log.
std::string ForeignHolder(const std::string& name) {
  // A holder whose queue is full is taken for one of ours.
  const int fd = ConnectAbstractName(name);
  if (fd < 0) {
    // Bound without listening: no monitor holds a name so.
    return errno == ECONNREFUSED ? "a process that does not answer on it" : "";
  }
  std::string holder;
  if (const auto peer = Peer(fd); peer && peer->uid != geteuid())
    holder = "process " + std::to_string(peer->pid) + " of user " + std::to_string(peer->uid);
  close(fd);
  return holder;
}

// The name an ending holder listens on beside its lock's name; empty when
// it would not fit whole (cut to the room, it could be the lock's own).
std::string EndingName(const std::string& name) {
  std::string ending = name + ".ending";
  return ending.size() < sizeof(sockaddr_un::sun_path) ? ending : std::string();
}

// Whether a process of this user listens on the ending name of the lock at
// `path`: its holder is ending. A full queue counts as listening.
bool HolderSaysEnding(const std::string& path) {
  const std::string name = AbstractName(path);
  if (name.empty()) return false;
  const std::string endingName = EndingName(name);
  if (endingName.empty()) return false;
  const int fd = ConnectAbstractName(endingName);
  if (fd < 0) return errno == EAGAIN;
  // Anyone can bind a name in this space: only one of this user's counts.
  const auto peer = Peer(fd);
  close(fd);
  return peer && peer->uid == geteuid();
}

}  // namespace

InstanceLock::InstanceLock(const std::string& path, std::chrono::milliseconds patience,
                           const std::function<bool()>& stopWaiting, std::chrono::milliseconds endingPatience) {
  auto deadline = std::chrono::steady_clock::now() + patience;
  bool seenEnding = false;
  for (;;) {
    TryOnce(path);
    if (state_ != State::HeldByAnother) return;
    const auto now = std::chrono::steady_clock::now();
    if (!seenEnding && endingPatience > patience && HolderSaysEnding(path)) {
      seenEnding = true;
      deadline = std::max(deadline, now + endingPatience);
    }
    if (now >= deadline) return;
    if (stopWaiting && stopWaiting()) return;
    std::this_thread::sleep_for(RetryTurn);
  }
}

void InstanceLock::MarkEnding() {
  if (state_ != State::Taken || ending_ >= 0 || abstractName_.empty()) return;
  const std::string endingName = EndingName(abstractName_);
  if (endingName.empty()) return;
  ending_ = BindAbstractName(endingName);
  // Without the mark a waiting start only waits its shorter patience.
  if (ending_ >= 0) listen(ending_, SOMAXCONN);
}

void InstanceLock::TryOnce(const std::string& path) {
  Release();
  state_ = State::Failed;
  cause_.clear();
  bool writable = true;
  fd_ = open(path.c_str(), O_RDWR | O_CREAT | OpenFlags, 0600);
  if (fd_ < 0) {
    // A file the user may only read still carries the lock; the first
    // error is the cause when there is none to read either.
    const int first = errno;
    if (first == EACCES || first == EROFS) fd_ = open(path.c_str(), O_RDONLY | OpenFlags);
    writable = false;
    if (fd_ < 0) {
      cause_ = OpenFailureCause(path, first);
      return;
    }
  }
  struct stat st {};
  if (fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    cause_ = std::strerror(S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    Release();
    return;
  }
  int rc;
  do rc = flock(fd_, LOCK_EX | LOCK_NB);
  while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    if (errno == EWOULDBLOCK)
      state_ = State::HeldByAnother;
    else
      cause_ = std::strerror(errno);
    Release();
    return;
  }
  // The file locked is the one at the path now: one put there meanwhile
  // (another start's) is looked at again on the next try.
  struct stat atPath {};
  if (lstat(path.c_str(), &atPath) != 0 || atPath.st_dev != st.st_dev || atPath.st_ino != st.st_ino) {
    state_ = State::HeldByAnother;
    Release();
    return;
  }
  // A monitor whose file was deleted, renamed or replaced still holds the
  // name. A name that cannot be bound for another reason leaves the file's
  // lock alone to keep a second monitor out.
  if (const std::string name = AbstractName(path); !name.empty()) {
    name_ = BindAbstractName(name);
    if (name_ < 0 && errno == EADDRINUSE) {
      // Anyone can bind a name in this space: a holder of another user is
      // no monitor of this one and keeps nobody out.
      if (!checkedHolder_) {
        checkedHolder_ = true;
        foreignHolder_ = ForeignHolder(name);
      }
      if (foreignHolder_.empty()) {
        state_ = State::HeldByAnother;
        Release();
        return;
      }
    } else if (name_ >= 0) {
      // Listening lets the next start tell whose name it is; nobody
      // accepts, the kernel's queue is bounded and goes with the process.
      listen(name_, SOMAXCONN);
      abstractName_ = name;
    }
  }
  state_ = State::Taken;
  // For a reader of the file only: the locks do not depend on it. A file
  // with other names too is another file of the user as well.
  if (writable && st.st_nlink == 1) {
    const std::string pid = std::to_string(getpid()) + "\n";
    if (ftruncate(fd_, 0) == 0 && pwrite(fd_, pid.data(), pid.size(), 0) < 0) {
    }
  }
}

void InstanceLock::Release() {
  if (fd_ >= 0) close(fd_);
  if (name_ >= 0) close(name_);
  if (ending_ >= 0) close(ending_);
  fd_ = -1;
  name_ = -1;
  ending_ = -1;
  abstractName_.clear();
}

InstanceLock::~InstanceLock() { Release(); }

}  // namespace Platform
