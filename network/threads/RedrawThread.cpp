#include "network/threads/RedrawThread.h"

#include "foundation/core/LogChannel.h"
#include "foundation/core/TimeStamp.h"
#include "network/schedule/TickPasses.h"

namespace PardeloStravon {
namespace {

// The alarms are raised and cleared here, not on the window thread: a
// stalled window must not hold back an alarm. The walk lock keeps a pause
// of the network from beginning in the middle of the passes.
void AlarmTurn(WorkerContext& context) {
  std::lock_guard<std::mutex> walk(context.networkWalk);
  if (context.doc.IsClosing() || context.Stopping()) return;
  RunAlarmPasses(context.doc.NetOpt(), GetDocDirectory(context.doc));
}

}  // namespace

void RedrawThread(WorkerContext& context) {
  const auto pause = [&context] { context.stop.Pause(context.timings.tickPause); };
  pause();
  for (;;) {
    try {
      if (context.Stopping()) return;
      pause();
      if (context.doc.IsClosing()) continue;
      AlarmTurn(context);
      DocServices* doc = &context.doc;
      // The task may run after the document began closing: no tick then.
      context.poster([doc] {
        if (!doc->IsClosing()) doc->EmitDocSignal(0, dsTick);
      });
    } catch (...) {
      pause();
      ErrorLog << TimeStamp() << L"Error in RedrawThread(LPVOID pParam)" << std::endl;
    }
  }
}

}  // namespace PardeloStravon
