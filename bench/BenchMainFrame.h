#pragma once
// The program's main frame for benchmarks of its views: shown at a given
// size, with worker threads that never wake during a measurement.
#include <wx/app.h>
#include <wx/gdicmn.h>

#include <chrono>

#include "app/AppCommands.h"
#include "app/MainFrame.h"
#include "document/QziDocIStd.h"
#include "document/gui/DocTemplates.h"
#include "document/gui/QziDoc.h"
#include "document/gui/QziDocManager.h"
#include "network/threads/ThreadTimings.h"

namespace PardeloStravon {

inline MainFrame* ShowBenchMainFrame(QziDocManager* manager, const wxSize& size) {
  ThreadTimings timings;
  timings.executorPause = timings.tickPause = std::chrono::hours(1);
  timings.heartbeatLimit = 1000000000;
  timings.closeWaitLimit = 2;
  timings.closeWaitPause = std::chrono::milliseconds(20);
  QziDoc::SetThreadTimings(timings);
  MainFrame* main = new MainFrame(manager);
  main->BecomeMainWindow();
  main->SetSize(size);
  main->Show();
  AddApplicationCommands(manager);
  return main;
}

// What the event loop has to do now, done.
inline void PumpBenchEvents() {
  for (int round = 0; round < 3; ++round) {
    wxTheApp->ProcessPendingEvents();
    wxTheApp->Yield(true);
  }
}

// The main frame with the templates of the given views and a new document,
// closed without a question when it goes.
struct BenchProgram {
  QziDocManager* manager = new QziDocManager;
  TheAppIMFC templates;
  MainFrame* main = nullptr;
  QziDoc* doc = nullptr;

  BenchProgram(const TheAppIMFC::ViewClasses& views, const wxSize& size) : templates(manager, views) {
    main = ShowBenchMainFrame(manager, size);
    doc = templates.FileNew();
  }
  ~BenchProgram() {
    doc->Std().SetModified(false);
    doc->Modify(false);
    doc->FileClose();
    PumpBenchEvents();
    main->Destroy();
    PumpBenchEvents();
    delete manager;
    SetTheTemplates(nullptr);
  }
  BenchProgram(const BenchProgram&) = delete;
  BenchProgram& operator=(const BenchProgram&) = delete;
};

}  // namespace PardeloStravon
