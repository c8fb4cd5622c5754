#pragma once
// The display opened for the toolkit before it starts, tried again until it
// opens or the limit passed: an X server busy with other tests' windows may
// refuse or drop a connection for a moment. The toolkit then finds it open.
#include <chrono>

namespace TestSupport {

// False once the limit passed without the display opening; each refusal is
// said on standard error.
bool OpenTheDisplay(std::chrono::seconds limit = std::chrono::seconds(60));

}  // namespace TestSupport
