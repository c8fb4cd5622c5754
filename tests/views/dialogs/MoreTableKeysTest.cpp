#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <vector>

#include "network/nodes/Node.h"
#include "tests/support/GuiTest.h"
#include "tests/support/TestCatalogue.h"
#include "views/dialogs/EOMore.h"
#include "views/dialogs/EditNodeCopies.h"

using namespace PardeloStravon;
using namespace TestSupport;

namespace {

bool TakesFocus(const wxWindow& control) {
  return control.IsShown() && control.IsEnabled() && control.CanAcceptFocus() &&
         dynamic_cast<const wxStaticText*>(&control) == nullptr;
}

void Settle() {
  PumpEvents();
  wxMilliSleep(30);
  PumpEvents();
}

}  // namespace

// A table of many rows stands on bands of controls: none clips a control,
// none shares a row with the next; Tab and Shift+Tab cross from one band to
// the next in the items' order, into a band not yet scrolled into view too;
// the wheel over a control on a band scrolls.
TEST(MoreTableKeys, BandsOfALargeTable_ClipNothing_AndTabAndTheWheelCrossThem) {
  LoadNetworkTestCatalogue();
  // The largest shipped type nearly fits the screen; the made-up one of 300
  // parameters runs far below it.
  for (const std::wstring& code : {std::wstring(L"RC500"), LargeType}) {
    SCOPED_TRACE(wxString(code).ToStdString());
    Node large(code);
    EditNodeCopies copies = EditNodeCopies::Of(large);
    ModalDriver driver([&](wxDialog& d) {
      auto& eo = dynamic_cast<EOMore&>(d);
      const std::vector<wxWindow*>& controls = eo.Controls();
      std::vector<std::size_t> lastOfBand;  // the index of each band's last control
      for (std::size_t i = 0; i < controls.size(); ++i) {
        const wxWindow& band = *controls[i]->GetParent();
        const wxRect r = controls[i]->GetRect();
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.GetRight() < band.GetSize().x && r.GetBottom() < band.GetSize().y) << i;
        if (i + 1 == controls.size() || controls[i + 1]->GetParent() != &band) lastOfBand.push_back(i);
      }
      ASSERT_GT(lastOfBand.size(), 2u) << "several bands";
      for (std::size_t k = 1; k < lastOfBand.size(); ++k) {
        const wxWindow& above = *controls[lastOfBand[k - 1]]->GetParent();
        const wxWindow& below = *controls[lastOfBand[k]]->GetParent();
        EXPECT_LE(above.GetRect().GetBottom(), below.GetRect().GetTop()) << k;
      }

      eo.Raise();
      Settle();
      // The first band below the view is not shown yet: Tab from the band
      // above it must still reach it.
      std::size_t firstHidden = 0;
      while (firstHidden < lastOfBand.size() && controls[lastOfBand[firstHidden]]->IsShownOnScreen()) ++firstHidden;
      ASSERT_GT(firstHidden, 0u);
      if (code == LargeType) {
        ASSERT_LT(firstHidden, lastOfBand.size()) << "a band below the view";
      }
      wxUIActionSimulator keys;
      // Within the first band, from each of the first two bands to the next,
      // and from the last band in view to the first one below it.
      std::vector<std::size_t> starts = {lastOfBand[0] / 2, lastOfBand[0], lastOfBand[1]};
      if (firstHidden < lastOfBand.size()) starts.push_back(lastOfBand[firstHidden - 1]);
      for (std::size_t from : starts) {
        SCOPED_TRACE(from);
        while (!TakesFocus(*controls[from])) --from;
        std::size_t to = from + 1;
        while (!TakesFocus(*controls[to])) ++to;
        controls[from]->SetFocus();
        Settle();
        ASSERT_EQ(wxWindow::FindFocus(), controls[from]);
        keys.Char(WXK_TAB);
        Settle();
        EXPECT_EQ(wxWindow::FindFocus(), controls[to]) << "Tab";
        keys.Char(WXK_TAB, wxMOD_SHIFT);
        Settle();
        EXPECT_EQ(wxWindow::FindFocus(), controls[from]) << "Shift+Tab";
      }

      // The toolkit hands a wheel event to the control under the pointer and,
      // unused, to the windows holding it.
      wxWindow& cell = *controls[lastOfBand[1] + 1];
      const int before = eo.Model().VPos();
      GdkEvent* wheel = gdk_event_new(GDK_SCROLL);
      wheel->scroll.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(cell.GetHandle())));
      wheel->scroll.direction = GDK_SCROLL_DOWN;
      wheel->scroll.time = GDK_CURRENT_TIME;
      gdk_event_set_device(wheel, gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default())));
      gtk_propagate_event(cell.GetHandle(), wheel);
      gdk_event_free(wheel);
      Settle();
      EXPECT_GT(eo.Model().VPos(), before);
      ClickButton(eo, MoreFirstId + 1);  // Cancel
    });
    EXPECT_FALSE(EditAdvancedOptions(copies.vIPOSt, copies.vIPOPlt, copies.vIPOFrm, copies.vIPOFrmSub,
                                     copies.vIPOFrmGrp, large, true, true));
  }
}
