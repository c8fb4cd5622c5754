#pragma once

namespace Platform {

// A write beyond the file-size limit raises SIGXFSZ, which by default ends
// the process; ignored, the write fails with EFBIG like a full disk and the
// writer reports it. Set once for the process: saving and restoring it
// around each write would race between threads.
void IgnoreFileSizeSignal();

}  // namespace Platform
