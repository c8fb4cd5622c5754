// Sets up the toolkit once for a binary of window tests. Listing the tests
// (which the build does without a display) never gets here.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/image.h>
#include <gdk/gdk.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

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

// The display opened for the toolkit, tried again until it opens or a
// minute passed: an X server busy with other tests' windows may refuse or
// drop a connection for a moment. The toolkit then finds it open.
void OpenTheDisplay() {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (int attempt = 1; !gdk_init_check(nullptr, nullptr); ++attempt) {
    if (std::chrono::steady_clock::now() > deadline)
      FailTheBinary("The display " + std::string(std::getenv("DISPLAY")) + " did not open for a minute.");
    std::fprintf(stderr, "The display %s did not open at attempt %d; trying again.\n", std::getenv("DISPLAY"),
                 attempt);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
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
    OpenTheDisplay();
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
