#pragma once
// Whether a print preview shows its whole page as it opens: the page at the
// preview's zoom fits its canvas with no need to scroll, takes most of it,
// and the frame lies on the screen.
#include <gtest/gtest.h>

#include <wx/display.h>
#include <wx/prntbase.h>

#include <algorithm>

namespace TestSupport {

inline void ExpectWholePageShown(wxPreviewFrame& frame, wxPrintPreviewBase& preview) {
  wxPreviewCanvas* canvas = preview.GetCanvas();
  wxPrintout* printout = preview.GetPrintout();
  ASSERT_NE(canvas, nullptr);
  ASSERT_NE(printout, nullptr);
  int screenX = 0, screenY = 0, printerX = 0, printerY = 0;
  printout->GetPPIScreen(&screenX, &screenY);
  printout->GetPPIPrinter(&printerX, &printerY);
  ASSERT_GT(printerX * printerY, 0);
  const wxRect paper = printout->GetPaperRectPixels();
  const double zoom = preview.GetZoom() / 100.0;
  const wxSize page(static_cast<int>(zoom * paper.width * screenX / printerX),
                    static_cast<int>(zoom * paper.height * screenY / printerY));
  const wxSize client = canvas->GetClientSize();
  EXPECT_LE(page.x, client.x) << "zoom " << preview.GetZoom();
  EXPECT_LE(page.y, client.y) << "zoom " << preview.GetZoom();
  // Nothing to scroll to: the page and its border fit.
  const wxSize virtualSize = canvas->GetVirtualSize();
  EXPECT_LE(virtualSize.x, client.x) << "zoom " << preview.GetZoom();
  EXPECT_LE(virtualSize.y, client.y) << "zoom " << preview.GetZoom();
  // And the page is not a stamp in a large window.
  EXPECT_GE(std::max(static_cast<double>(page.x) / client.x, static_cast<double>(page.y) / client.y), 0.75)
      << "zoom " << preview.GetZoom();
  const int display = wxDisplay::GetFromWindow(&frame);
  const wxRect area = wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
  EXPECT_TRUE(area.Contains(frame.GetRect())) << "the frame leaves the screen";
}

}  // namespace TestSupport
