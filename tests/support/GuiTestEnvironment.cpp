// Sets up the toolkit once for a binary of window tests. Listing the tests
// (which the build does without a display) never gets here.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/support/DisplayWait.h"

namespace {

class GuiTestApp : public wxApp {
 public:
  bool OnInit() override { return true; }
};

void FailOnToolkitAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                         const wxString& msg) {
  ADD_FAILURE_AT(file.utf8_str(), line)
      << "Toolkit assertion failed in " << func.utf8_str() << ": " << cond.utf8_str() << " "
      << msg.utf8_str();
}

// A failure in a global set-up makes the test framework skip every test,
// which the test runner counts as passed: the binary fails instead.
[[noreturn]] void FailTheBinary(const std::string& why) {
  std::fprintf(stderr, "%s\n", why.c_str());
  std::fflush(nullptr);
  std::_Exit(EXIT_FAILURE);
}

class GuiEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr)
      FailTheBinary("Window tests need a display: run them under xvfb-run (tools/test.sh does).");
    // No accessibility bus on the virtual display; GTK would complain on
    // every start.
    setenv("NO_AT_BRIDGE", "1", 0);
    setenv("GDK_BACKEND", "x11", 0);
    // No session bus either: settings stay in memory.
    setenv("GSETTINGS_BACKEND", "memory", 0);
    if (!TestSupport::OpenTheDisplay())
      FailTheBinary("The display " + std::string(std::getenv("DISPLAY")) + " did not open for a minute.");
    wxApp::SetInstance(new GuiTestApp);
    static int argc = 1;
    static char name[] = "gui-test";
    static char* argv[] = {name, nullptr};
    if (!wxEntryStart(argc, argv)) FailTheBinary(std::string("The toolkit did not start on DISPLAY=") + std::getenv("DISPLAY"));
    started_ = true;
    wxSetAssertHandler(FailOnToolkitAssert);
    wxInitAllImageHandlers();
    wxTheApp->CallOnInit();
  }

  void TearDown() override {
    if (!started_) return;
    wxTheApp->OnExit();
    wxEntryCleanup();
  }

 private:
  bool started_ = false;
};

const testing::Environment* const registered = testing::AddGlobalTestEnvironment(new GuiEnvironment);

}  // namespace
