#include "platform/SerialOpenCause.h"

#include <cerrno>
#include <cstring>

namespace Platform {

SerialOpenCause SerialOpenCauseOf(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ENXIO:
    case ENODEV:
      return SerialOpenCause::missing;
    case ENOTTY:
      return SerialOpenCause::notTerminal;
    case EISDIR:
      return SerialOpenCause::folder;
    case EACCES:
    case EPERM:
    case EROFS:
      return SerialOpenCause::noPermission;
    case EBUSY:
      return SerialOpenCause::busy;
    default:
      return SerialOpenCause::other;
  }
}

std::string SerialErrorText(int error) {
  char buffer[256];
  // The GNU form returns the text, in the buffer or a static one.
  return strerror_r(error, buffer, sizeof buffer);
}

}  // namespace Platform
