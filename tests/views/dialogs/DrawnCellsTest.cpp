// Cells drawn in place of disabled controls look as those controls did, and
// take the same place.
#include <gtest/gtest.h>
#include <wx/image.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/gui/ControlAccess.h"
#include "platform/gui/CommandIds.h"
#include "platform/gui/WindowImage.h"
#include "platform/gui/WindowStyles.h"
#include "tests/support/GuiTest.h"
#include "views/dialogs/DialogBuilder.h"
#include "views/dialogs/DlgScroll.h"

using namespace PardeloStravon;
using namespace Platform;

namespace {

// Items carrying WS_DISABLED are the ones the drawn dialog's predicate turns into drawn cells
// instead of controls.
constexpr WinStyle Cell = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_DISABLED;

// The share of the rectangle's pixels that differ noticeably between the
// two pictures; a smoothed edge may differ a little anywhere.
double Differing(const wxImage& a, const wxImage& b, const wxRect& r) {
  // A pixel counts when its largest channel difference exceeds 48: red 200 against 140 differs by
  // 60 and counts, 200 against 170 does not. The loops run to GetBottom() + 1 and GetRight() + 1
  // because those are the last row and column inside the rectangle.
  int differing = 0;
  for (int y = r.y; y < r.GetBottom() + 1; ++y)
    for (int x = r.x; x < r.GetRight() + 1; ++x) {
      const int d = std::max({std::abs(a.GetRed(x, y) - b.GetRed(x, y)), std::abs(a.GetGreen(x, y) - b.GetGreen(x, y)),
                              std::abs(a.GetBlue(x, y) - b.GetBlue(x, y))});
      if (d > 48) ++differing;
    }
  // The max with 1 keeps an empty rectangle from dividing by zero; it then gives 0.
  return static_cast<double>(differing) / std::max(1, r.width * r.height);
}

}  // namespace

TEST(DrawnCells, LookAsTheDisabledControlsTheyStandFor_AtTheSamePlace) {
  const std::wstring text = L"Temperatura 1:30";
  const std::vector<InterfItem> items = {
      {0, 0, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT, L"Cells", 0, 0, 200, 60, 0, 8, L"Arial"},
      {1001, ClassButton, Cell | BS_AUTOCHECKBOX, L"", 10, 10, 8, 8, 0, 0, L""},
      {1002, ClassButton, Cell | BS_AUTOCHECKBOX, L"", 28, 10, 8, 8, 0, 0, L""},
      {1003, ClassEdit, Cell | ES_MULTILINE, L"", 46, 10, 80, 8, 0, 0, L""},
      {1004, ClassEdit, Cell | ES_MULTILINE, L"", 46, 19, 80, 8, 0, 0, L""},
      {1005, ClassButton, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, L"", 136, 10, 8, 8, 0, 0, L""},
  };
  // One shown text per item, in the same order as the items, so the fourth one belongs to 1003.
  const ShownTexts shown = {L"", L"", L"", text, L"", L""};
  const auto disabled = [](const InterfItem& item) { return (item.style_ & WS_DISABLED) != 0; };
  // Both dialogs are built from the same items; only the second gets the predicate, so only it
  // replaces disabled items with drawn cells.
  auto made = std::make_unique<Scroll::DlgScroll>(nullptr, items, shown);
  auto drawn = std::make_unique<Scroll::DlgScroll>(nullptr, items, shown, disabled);
  // Both dialogs get the same state, box 1002 ticked and edit 1003 holding the text: the made one
  // through its controls, the drawn one through Drawn().
  SetCheckState(*made->FindWindow(ToWxId(1002)), 1);
  SetControlText(*made->FindWindow(ToWxId(1003)), text);
  drawn->Drawn().SetCheck(1002, 1);
  drawn->Drawn().SetText(1003, text);
  // Of the five child items, only 1005 has no WS_DISABLED.
  EXPECT_EQ(drawn->Controls().size(), 1u) << "only the enabled box is made";
  made->Show();
  drawn->Show();
  // Events are pumped so both dialogs are laid out and painted before their pictures are taken.
  TestSupport::PumpEvents();
  const wxImage madeImage = WindowImage(made->Content());
  const wxImage drawnImage = WindowImage(drawn->Content());
  ASSERT_TRUE(madeImage.IsOk());
  ASSERT_TRUE(drawnImage.IsOk());
  // Differing reads both images at the same coordinates, so they must be the same size.
  ASSERT_EQ(madeImage.GetSize(), drawnImage.GetSize());
  // Kept to be looked at side by side.
  const std::string madeShot = (TestSupport::ArtifactDir() / "drawn_cells_made.png").string();
  const std::string drawnShot = (TestSupport::ArtifactDir() / "drawn_cells_drawn.png").string();
  madeImage.SaveFile(madeShot, wxBITMAP_TYPE_PNG);
  drawnImage.SaveFile(drawnShot, wxBITMAP_TYPE_PNG);
  const struct {
    int id;
    const char* what;
  } cells[] = {{1001, "clear box"}, {1002, "ticked box"}, {1003, "text"}, {1004, "empty text"}};
  for (const auto& c : cells) {
    SCOPED_TRACE(c.what);
    const wxWindow& control = *made->FindWindow(ToWxId(c.id));
    const wxRect where(OriginIn(made->Content(), control), control.GetSize());
    ASSERT_TRUE(drawn->Drawn().Has(c.id));
    EXPECT_EQ(drawn->FindWindow(ToWxId(c.id)), nullptr);
    wxRect drawnWhere = drawn->Drawn().Rect(c.id);
    // A drawn cell's rectangle is relative to its band, so it is moved by the band's origin on the
    // content to compare with the control's place.
    drawnWhere.Offset(OriginIn(drawn->Content(), drawn->Drawn().Band(c.id)));
    EXPECT_EQ(drawnWhere, where);
    // Up to 3 per cent of the pixels may differ, which leaves room for smoothed edges.
    EXPECT_LE(Differing(madeImage, drawnImage, where), 0.03) << "pictures " << madeShot << " and " << drawnShot;
  }
  EXPECT_EQ(drawn->Drawn().Text(1003), text);
  EXPECT_EQ(drawn->Drawn().Check(1002), 1);
  made->Hide();
  drawn->Hide();
}
