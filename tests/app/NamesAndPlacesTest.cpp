// Names and places that must follow the user's actions: after Save As every
// window's caption has the new name; a switch of language, there and back,
// changes texts only: every window stays in its group and at its place, and
// every pane of the main frame's bar speaks the language now chosen.
#include <gtest/gtest.h>

#include <wx/aui/auibook.h>

#include <map>

#include "app/MainStatusBar.h"
#include "tests/app/StartupFixture.h"
#include "views/form/PrgView.h"
#include "views/tables/OptView.h"
#include "views/tables/StsView.h"

namespace {

using namespace StartupTesting;

// Where a window shows: the tab strip of its group and its place in it.
struct Place {
  wxRect strip;
  int index;
  bool operator==(const Place& o) const { return strip == o.strip && index == o.index; }
};

std::ostream& operator<<(std::ostream& out, const Place& p) {
  return out << "strip (" << p.strip.x << "," << p.strip.y << " " << p.strip.width << "x" << p.strip.height
             << ") tab " << p.index;
}

class NamesAndPlacesTest : public StartupTest {
 protected:
  // The form opens in the group of the window active before it: the
  // options' (above) or the status' (below).
  MainFrame* StartWithTheDemoAndAForm(bool besideTheOptions = false) {
    setenv("COM1", folder_.File("no-port").c_str(), 1);
    SetApplicationArguments({L"-nologo", DemoDocument()});
    if (!theApp->StartUp()) return nullptr;
    MainFrame* main = theApp->Main();
    WaitFor([&] { return main->ChildGroups() == 2; });
    Settle(300);
    (besideTheOptions ? FrameOf<OptView>() : FrameOf<StsView>())->Activate();
    Settle(300);
    OpenDoc()->Std().NetOpt().Network().GetPresent(1).OpenProgramForm(OpenDoc()->Std(), 1);
    WaitFor([&] { return FrameOf<PrgView>() != nullptr; });
    Settle(800);
    return main;
  }

  // Every window in a group of its own (Window > Tile).
  void Tile(MainFrame& main) {
    main.TileChildren();
    WaitFor([&] { return main.ChildGroups() == 3; });
    Settle(800);
  }

  // Each window of the document by its view's class.
  std::map<std::string, Place> Places(MainFrame& main) {
    std::map<std::string, Place> places;
    wxAuiNotebook* book = main.GetNotebook();
    for (wxObject* object : OpenDoc()->GetViews()) {
      auto* view = dynamic_cast<wxView*>(object);
      wxAuiTabCtrl* strip = nullptr;
      int index = -1;
      if (!view || !view->GetFrame() || !book->FindTab(view->GetFrame(), &strip, &index)) continue;
      places[ToUtf8(view->GetClassInfo()->GetClassName())] = {strip->GetRect(), index};
    }
    return places;
  }
};

TEST_F(NamesAndPlacesTest, AfterSaveAsEveryWindowsCaptionHasTheNewName) {
  ASSERT_NE(StartWithTheDemoAndAForm(), nullptr);
  QziDoc* doc = OpenDoc();
  const std::wstring renamed = FromUtf8(folder_.File("renamed.qzid").string());
  // What Save As does once the user has chosen the name.
  ASSERT_TRUE(doc->OnSaveDocument(renamed));
  doc->SetPathName(renamed, true);
  PumpEvents();
  int windows = 0;
  for (wxObject* object : doc->GetViews()) {
    auto* view = dynamic_cast<wxView*>(object);
    if (!view || !view->GetFrame()) continue;
    ++windows;
    auto* frame = dynamic_cast<ChildFrm*>(view->GetFrame());
    ASSERT_NE(frame, nullptr);
    const std::wstring caption = frame->GetTitle().ToStdWstring();
    SCOPED_TRACE(ToUtf8(caption));
    EXPECT_NE(caption.find(L"renamed.qzid"), std::wstring::npos);
    EXPECT_EQ(caption.find(L"plant"), std::wstring::npos);
  }
  EXPECT_EQ(windows, 3);
  TestSupport::SaveScreenshot("names_after_save_as");
}

struct Arrangement {
  const char* name;
  bool besideTheOptions;
  bool tiled;
};

class LanguageSwitchTest : public NamesAndPlacesTest, public testing::WithParamInterface<Arrangement> {};

TEST_P(LanguageSwitchTest, ThereAndBackKeepsEveryWindowsPlaceAndTranslatesEveryPane) {
  MainFrame* main = StartWithTheDemoAndAForm(GetParam().besideTheOptions);
  ASSERT_NE(main, nullptr);
  if (GetParam().tiled) Tile(*main);
  const std::map<std::string, Place> before = Places(*main);
  ASSERT_EQ(before.size(), 3u);
  const int groups = main->ChildGroups();
  for (std::size_t language : {1u, 0u}) {
    SCOPED_TRACE(language);
    // The user chooses the language from the form's own menu.
    ChildFrm* form = FrameOf<PrgView>();
    form->Activate();
    Settle(300);
    OpenDoc()->Std().SetLanguage(language);
    // The form builds itself anew in the new language.
    ASSERT_TRUE(WaitFor([&] { return FrameOf<PrgView>() && FrameOf<PrgView>() != form; }));
    Settle(800);
    EXPECT_EQ(main->ChildGroups(), groups);
    const std::map<std::string, Place> now = Places(*main);
    for (const auto& [view, place] : before) {
      SCOPED_TRACE(view);
      ASSERT_TRUE(now.count(view));
      EXPECT_EQ(now.at(view), place);
    }
    const std::wstring panes[] = {DictText(CTW_STB_READY), DictText(CTW_STB_CAP), DictText(CTW_STB_NUM),
                                  DictText(CTW_STB_SCRL)};
    MainStatusBar* bar = main->StatusBar();
    ASSERT_NE(bar, nullptr);
    // Every indicator shows its text, as with every lock on.
    bar->SetLockQuery([](int) { return true; });
    bar->UpdateIndicators();
    for (int pane = 0; pane < 4; ++pane) EXPECT_EQ(bar->PaneText(pane), panes[pane]) << pane;
    EXPECT_EQ(main->GetTitle().ToStdWstring().find(DictText(CTW_MAIN_FRAME_TITLE)), 0u)
        << main->GetTitle().ToStdString();
    TestSupport::SaveScreenshot(std::string("places_") + GetParam().name + "_after_language_" + std::to_string(language));
  }
}

INSTANTIATE_TEST_SUITE_P(Arrangements, LanguageSwitchTest,
                         testing::Values(Arrangement{"form_beside_the_options", true, false},
                                         Arrangement{"form_beside_the_status", false, false},
                                         Arrangement{"each_window_in_its_group", false, true}),
                         [](const testing::TestParamInfo<Arrangement>& info) { return info.param.name; });

}  // namespace
