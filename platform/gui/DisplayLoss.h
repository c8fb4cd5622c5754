#pragma once
// The X connection lost (the server ended, a logout): the toolkit would end
// the process at once, losing what was read and the stop line. The program
// ends its own way instead, from the moment the loss is seen.
#include <functional>
#include <string>

namespace Platform {

// Once the toolkit has opened its display: `ending` runs on the window
// thread when the connection is lost, with the display's name (UTF-8); the process
// then ends with `status`. `ending` must not touch a window: the toolkit's
// calls on a lost display may crash.
void EndOnDisplayLoss(std::function<void(const std::string& display)> ending, int status);

}  // namespace Platform
