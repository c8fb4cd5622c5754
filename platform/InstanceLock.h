#pragma once
// One monitor per user and home: two locks the kernel holds for the running
// process and drops when it ends, however it ends. One is an advisory lock
// on the file at the path; the other a name in the abstract socket space,
// made of the user and the folder that holds the file, which no deleted,
// renamed or replaced file can free. What the file holds, its mode and
// process ids play no part.
#include <chrono>
#include <functional>
#include <string>

namespace Platform {

class InstanceLock {
 public:
  enum class State { Taken, HeldByAnother, Failed };

  // Opens or creates the file (mode 0600 when created), never through a
  // symbolic link, and tries to take both locks. While another process
  // holds them, tries again for up to `patience` (a monitor that is ending
  // lets go within seconds), and for up to `endingPatience` from the moment
  // the holder is seen to say it is ending (a loaded machine can take much
  // longer), unless `stopWaiting` says so earlier. The descriptors are
  // closed on exec, so programs the monitor starts never keep the locks
  // alive after it.
  explicit InstanceLock(const std::string& path, std::chrono::milliseconds patience = {},
                        const std::function<bool()>& stopWaiting = {},
                        std::chrono::milliseconds endingPatience = {});
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  State Outcome() const { return state_; }
  // Says to starts waiting for the lock that this holder is ending, so that
  // they wait on until it lets go. Once is enough; nothing when not Taken.
  void MarkEnding();
  // Why the lock could not be taken when it Failed (the system's words).
  const std::string& Cause() const { return cause_; }
  // When the name was held by what is no monitor of this user (a process of
  // another user, or one that does not answer on it), which one: the lock
  // was taken without the name (the file's lock alone keeps a second
  // monitor of this user out). Empty otherwise.
  const std::string& IgnoredNameHolder() const { return foreignHolder_; }

 private:
  void TryOnce(const std::string& path);
  void Release();

  int fd_ = -1;
  int name_ = -1;
  int ending_ = -1;
  std::string abstractName_;
  State state_ = State::Failed;
  std::string cause_;
  bool checkedHolder_ = false;
  std::string foreignHolder_;
};

}  // namespace Platform
