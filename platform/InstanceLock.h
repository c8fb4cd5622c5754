#pragma once
// One monitor per user: an advisory lock on a file that the kernel holds
// for the running process and drops when it ends, however it ends. What the
// file holds, its mode and process ids play no part.
#include <string>

namespace Platform {

class InstanceLock {
 public:
  enum class State { Taken, HeldByAnother, Failed };

  // Opens or creates the file (mode 0600 when created) and tries to lock it
  // without waiting. The descriptor is closed on exec, so programs the
  // monitor starts never keep the lock alive after it.
  explicit InstanceLock(const std::string& path);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  State Outcome() const { return state_; }
  // Why the lock could not be taken when it Failed (the system's words).
  const std::string& Cause() const { return cause_; }

 private:
  int fd_ = -1;
  State state_ = State::Failed;
  std::string cause_;
};

}  // namespace Platform
