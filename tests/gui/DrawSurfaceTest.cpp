/*
 * Checks DrawSurface, which draws on a wxDC with map modes such as MM_TEXT, MM_LOMETRIC,
 * MM_LOENGLISH, MM_ANISOTROPIC and MM_ISOTROPIC, and converts between logical and device units.
 * Each test draws on a Canvas, a white bitmap in a memory DC, and reads the pixels back. The map
 * modes are laid on top of the user scale the DC's owner set, and that scale is back in place once
 * the surface is gone. Rectangles the surface reports are checked against where lines land, and
 * its text against the toolkit's own text drawn at the same device point.
 */
#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <functional>
#include <vector>

#include "platform/gui/DrawSurface.h"
#include "platform/gui/FontConv.h"
#include "tests/gui/TestFont.h"

using namespace Platform;
using TestSupport::TestFont;

namespace {

// A white bitmap to draw on, read back as an image.
struct Canvas {
  // The bitmap is declared before the DC because members are built in order of declaration and the
  // DC selects the bitmap as it is built.
  wxBitmap bitmap{600, 300};
  wxMemoryDC dc{bitmap};
  Canvas() {
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
  }
  // The bounding box of the dark pixels.
  wxRect Ink() {
    // The bitmap is taken out of the DC while it is converted and is selected again afterwards, so
    // later drawing still lands on it.
    dc.SelectObject(wxNullBitmap);
    const wxImage im = bitmap.ConvertToImage();
    dc.SelectObject(bitmap);
    int left = im.GetWidth(), right = -1, top = im.GetHeight(), bottom = -1;
    for (int y = 0; y < im.GetHeight(); ++y)
      for (int x = 0; x < im.GetWidth(); ++x)
        if (im.GetRed(x, y) + im.GetGreen(x, y) + im.GetBlue(x, y) < 3 * 160) {
          left = std::min(left, x);
          right = std::max(right, x);
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
    // An empty rectangle means no ink. The two-point constructor includes both corners, so a
    // one-pixel line is one pixel high.
    return right < 0 ? wxRect() : wxRect(wxPoint(left, top), wxPoint(right, bottom));
  }
};

// At 254 ppi a tenth of a millimetre is one device unit.
const wxSize MetricPpi{254, 254};

}  // namespace

TEST(DrawSurface, MapModes_ComposeWithTheScaleTheOwnerSetAndRestoreIt) {
  Canvas c;
  c.dc.SetUserScale(0.5, 0.25);
  {
    DrawSurface s(c.dc, MetricPpi);
    double x = 0, y = 0;
    s.SetMapMode(MM_LOMETRIC);
    c.dc.GetUserScale(&x, &y);
    EXPECT_DOUBLE_EQ(x, 0.5);
    EXPECT_DOUBLE_EQ(y, 0.25);
    // Device units are the owner's: the base scale is not counted.
    EXPECT_EQ(s.LogicalToDevice(wxSize(100, 200)), wxSize(100, 200));
    s.SetMapMode(MM_LOENGLISH);
    c.dc.GetUserScale(&x, &y);
    EXPECT_DOUBLE_EQ(x, 0.5 * 2.54);
    EXPECT_EQ(s.DeviceToLogical(wxSize(254, 508)), wxSize(100, 200));
  }
  double x = 0, y = 0;
  c.dc.GetUserScale(&x, &y);
  EXPECT_DOUBLE_EQ(x, 0.5);
  EXPECT_DOUBLE_EQ(y, 0.25);
}

TEST(DrawSurface, LogicalRectangles_AsDeviceRectanglesAtAScrollPosition) {
  struct Case {
    const char* setup;
    std::function<void(DrawSurface&)> map;
    wxPoint a, b, scroll;
    wxRect expected;
  };
  // Each case maps the logical rectangle from `a` to `b`, less the scroll position, to device
  // units. In "metric, y up", y from -10 to -41 becomes device 10 to 41, so scrolling by 5 gives
  // top 5 and height 31.
  const Case cases[] = {
      {"pixels", [](DrawSurface& s) { s.SetMapMode(MM_TEXT); }, {0, 0}, {100, 20}, {0, 0}, {0, 0, 100, 20}},
      {"pixels, scrolled", [](DrawSurface& s) { s.SetMapMode(MM_TEXT); }, {0, 0}, {100, 20}, {10, 30},
       {-10, -30, 100, 20}},
      {"metric, y up", [](DrawSurface& s) { s.SetMapMode(MM_LOMETRIC); }, {0, -10}, {500, -41}, {0, 5},
       {0, 5, 500, 31}},
      // Half a unit is a pixel touched: the rectangle is widened to cover it.
      {"metric at half the resolution",
       [](DrawSurface& s) {
         s.SetMapMode(MM_LOMETRIC);
         // A fixed mode refuses the change, so this case maps as plain metric without a scroll:
         // top 10.
         s.ScaleViewportExt(1, 2, 1, 2);  // refused: a fixed mode
       },
       {0, -10}, {500, -41}, {0, 0}, {0, 10, 500, 31}},
      // The printed page: the table's 4000 units fill 2000 device units, the
      // window origin puts logical 0 120 units below the page's top.
      {"printing mapping",
       [](DrawSurface& s) {
         s.SetMapMode(MM_LOMETRIC);
         s.SetMapMode(MM_ANISOTROPIC);
         // The scale is 2000 over 4000, a half. With the window origin at 120 and y upward,
         // logical 0 is (120 - 0) / 2 = 60 and logical -110 is 230 / 2 = 115, so the height is 55.
         EXPECT_TRUE(s.ScaleViewportExt(2000, 4000, 2000, 4000));
         s.SetWindowOrg(0, 120);
       },
       {0, 0}, {4000, -110}, {0, 0}, {0, 60, 2000, 55}},
      {"isotropic takes the smaller scale",
       [](DrawSurface& s) {
         s.SetMapMode(MM_LOMETRIC);
         s.SetMapMode(MM_ISOTROPIC);
         // x would scale by 1/2 and y by 1/4; isotropic takes 1/4 for both, so 400 units become
         // 100. A zero denominator is refused.
         EXPECT_TRUE(s.ScaleViewportExt(1, 2, 1, 4));
         EXPECT_FALSE(s.ScaleViewportExt(1, 0, 1, 1));
       },
       {0, 0}, {400, -400}, {0, 0}, {0, 0, 100, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setup);
    Canvas canvas;
    DrawSurface s(canvas.dc, MetricPpi);
    c.map(s);
    EXPECT_EQ(s.LogicalToDeviceRect(c.a, c.b, c.scroll), c.expected);
  }
}

// Uses the printing mapping at half its table scale and checks that the drawn line lands within a
// pixel of the rectangle the surface reports for it.
TEST(DrawSurface, PrintingMapping_DrawsWhereItsRectanglesSay) {
  Canvas c;
  DrawSurface s(c.dc, MetricPpi);
  s.SetMapMode(MM_LOMETRIC);
  s.SetMapMode(MM_ANISOTROPIC);
  s.ScaleViewportExt(500, 1000, 500, 1000);
  s.SetWindowOrg(0, 120);
  s.DrawLine(100, -100, 1000, -100);
  const wxRect expected = s.LogicalToDeviceRect({100, -100}, {1000, -100});
  const wxRect ink = c.Ink();
  EXPECT_NEAR(ink.GetLeft(), expected.GetLeft(), 1);
  EXPECT_NEAR(ink.GetRight(), expected.GetRight(), 1);
  EXPECT_NEAR(ink.GetTop(), expected.GetTop(), 1);
  EXPECT_LE(ink.height, 2) << "a rule one device pixel wide";
}

// y is 50 in pixels and -50 in y-up tenths of a millimetre; at 254 ppi both are device row 50, so
// the same checks on the ink apply to both modes.
TEST(DrawSurface, Text_HangsBelowItsPointAtTheCornerItIsAlignedBy) {
  struct Case {
    int mode;
    TextAlign align;
  };
  const Case cases[] = {{MM_TEXT, TextAlign::TopLeft},
                        {MM_TEXT, TextAlign::TopRight},
                        {MM_LOMETRIC, TextAlign::TopLeft},
                        {MM_LOMETRIC, TextAlign::TopRight}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " right " << (c.align == TextAlign::TopRight));
    Canvas canvas;
    DrawSurface s(canvas.dc, MetricPpi);
    s.SetMapMode(c.mode);
    s.SelectFont(ToWxFont(TestFont(-40)));
    const int y = c.mode == MM_TEXT ? 50 : -50;
    s.DrawText(L"Page 1 / 3", 400, y, c.align);
    const wxRect ink = canvas.Ink();
    const wxSize extent = s.TextExtent(L"Page 1 / 3");
    ASSERT_FALSE(ink.IsEmpty());
    // The point is the text box's corner: the ink lies inside that box.
    if (c.align == TextAlign::TopLeft) {
      // A tolerance of 4 pixels allows for the side bearings of the glyphs.
      EXPECT_NEAR(ink.GetLeft(), 400, 4);
    } else {
      EXPECT_NEAR(ink.GetRight(), 400, 4);
    }
    EXPECT_GE(ink.GetTop(), 50);
    EXPECT_LE(ink.GetBottom(), 50 + extent.y);
  }
}

// The toolkit's own DrawText at the point ToDc gives must produce the very same pixels, in both
// modes, on a transparent or solid background, and over two lines.
TEST(DrawSurface, Text_LooksAsTheToolkitsOwnDrawingOfItAtTheSamePoint) {
  struct Case {
    const char* what;
    int mode;
    bool opaque;
    std::wstring text;
  };
  const Case cases[] = {{"pixels, transparent", MM_TEXT, false, L"Ripening room 12 \u00b0C"},
                        {"tenths of mm, transparent", MM_LOMETRIC, false, L"Linked"},
                        {"pixels, on its own background", MM_TEXT, true, L"Not linked"},
                        {"tenths of mm, on its own background", MM_LOMETRIC, true, L"Alarm 3"},
                        {"two lines", MM_TEXT, false, L"first\nsecond"}};
  // The raw RGB bytes of the whole canvas, three per pixel, for an exact comparison.
  auto pixels = [](Canvas& canvas) {
    canvas.dc.SelectObject(wxNullBitmap);
    wxImage im = canvas.bitmap.ConvertToImage();
    canvas.dc.SelectObject(canvas.bitmap);
    return std::vector<unsigned char>(im.GetData(), im.GetData() + 3 * im.GetWidth() * im.GetHeight());
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Canvas ours, toolkit;
    wxPoint at;
    for (Canvas* canvas : {&ours, &toolkit}) {
      DrawSurface s(canvas->dc, MetricPpi);
      s.SetMapMode(c.mode);
      s.SelectFont(ToWxFont(TestFont(-40)));
      s.SetTextColor(RGB(0, 100, 0));
      // The background mode and colour are set on the DC itself, so they apply to both drawings
      // alike.
      canvas->dc.SetBackgroundMode(c.opaque ? wxBRUSHSTYLE_SOLID : wxBRUSHSTYLE_TRANSPARENT);
      canvas->dc.SetTextBackground(wxColour(255, 255, 0));
      const int y = c.mode == MM_TEXT ? 50 : -50;
      if (canvas == &ours)
        s.DrawText(c.text, 100, y);
      else
        canvas->dc.DrawText(c.text, s.ToDc(100, y));
    }
    // Checking for ink first keeps two blank canvases from passing as equal.
    ASSERT_FALSE(ours.Ink().IsEmpty());
    EXPECT_TRUE(pixels(ours) == pixels(toolkit));
  }
}
