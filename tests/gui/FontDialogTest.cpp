// The font dialog: it shows the record and colour it was given, returns
// the changed size, effects and colour with the rest of the record kept,
// and Cancel changes nothing.
#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/spinctrl.h>

#include <cstring>
#include <vector>

#include "foundation/core/Defaults.h"
#include "platform/gui/FontConv.h"
#include "platform/gui/FontDialog.h"
#include "tests/support/GuiTest.h"

namespace {

LOGFONTW Record() {
  LOGFONTW lf;
  lf.lfHeight = -16;
  lf.lfWeight = 400;
  lf.lfCharSet = 0;
  lf.lfEscapement = 0;
  lf.lfQuality = 2;
  const char16_t face[] = u"DejaVu Sans";
  std::memcpy(lf.lfFaceName, face, sizeof face);
  return lf;
}

TEST(FontDialog, ShowsTheRecordAndReturnsTheChangesWithTheRestKept) {
  LOGFONTW font = Record();
  COLORREF colour = RGB(10, 20, 30);
  int shownSize = 0;
  wxString shownFace;
  wxColour shownColour;
  TestSupport::ModalDriver driver([&](wxDialog& d) {
    auto& f = dynamic_cast<Platform::FontDialog&>(d);
    TestSupport::SaveWindowShot(d, "font_dialog");
    shownFace = f.face_->GetStringSelection();
    shownSize = f.size_->GetValue();
    shownColour = f.colour_->GetColour();
    f.size_->SetValue(shownSize * 2);
    f.underline_->SetValue(true);
    f.strikeOut_->SetValue(true);
    f.colour_->SetColour(wxColour(200, 100, 50));
    d.EndModal(wxID_OK);
  });
  ASSERT_TRUE(Platform::ChooseFont(nullptr, &font, &colour));
  EXPECT_EQ(shownFace, L"DejaVu Sans");
  EXPECT_EQ(shownSize, Platform::ToWxFont(Record()).GetPointSize());
  EXPECT_EQ(shownColour, wxColour(10, 20, 30));
  EXPECT_LT(font.lfHeight, Record().lfHeight * 3 / 2);
  EXPECT_EQ(font.lfUnderline, 1);
  EXPECT_EQ(font.lfStrikeOut, 1);
  EXPECT_EQ(font.lfQuality, 2);
  EXPECT_EQ(std::u16string(font.lfFaceName), u"DejaVu Sans");
  EXPECT_EQ(colour, RGB(200, 100, 50));
}

TEST(FontDialog, CancelChangesNothing) {
  LOGFONTW font = Record();
  COLORREF colour = RGB(1, 2, 3);
  TestSupport::ModalDriver driver([](wxDialog& d) {
    dynamic_cast<Platform::FontDialog&>(d).underline_->SetValue(true);
    d.EndModal(wxID_CANCEL);
  });
  EXPECT_FALSE(Platform::ChooseFont(nullptr, &font, &colour));
  EXPECT_EQ(font.lfUnderline, 0);
  EXPECT_EQ(font.lfHeight, -16);
  EXPECT_EQ(colour, RGB(1, 2, 3));
}

// The document's default records: a face this platform lacks, a height as
// a character height, and one as a cell height.
std::vector<LOGFONTW> Defaults() {
  LOGFONTW cell = PardeloStravon::LGF_options;
  cell.lfHeight = 13;
  return {PardeloStravon::LGF_options, PardeloStravon::LGF_program, cell};
}

// OK without a change gives back the very record and colour: the face the
// platform lacks, the height and every field the dialog does not show.
TEST(FontDialog, OKWithoutAChange_GivesBackTheVeryRecord) {
  for (const LOGFONTW& given : Defaults()) {
    SCOPED_TRACE(given.lfHeight);
    LOGFONTW font = given;
    COLORREF colour = 0x00123456;
    wxString shownFace;
    TestSupport::ModalDriver driver([&](wxDialog& d) {
      shownFace = dynamic_cast<Platform::FontDialog&>(d).face_->GetStringSelection();
      if (given.lfHeight == -27) TestSupport::SaveWindowShot(d, "font_dialog_arial");
      d.EndModal(wxID_OK);
    });
    ASSERT_TRUE(Platform::ChooseFont(nullptr, &font, &colour));
    EXPECT_EQ(shownFace, L"Arial") << "the stored face, though the platform lacks it";
    EXPECT_EQ(std::memcmp(&font, &given, sizeof font), 0);
    EXPECT_EQ(colour, 0x00123456u);
  }
}

// A change of size alone keeps the stored face.
TEST(FontDialog, AChangedSize_KeepsAFaceThePlatformLacks) {
  LOGFONTW font = PardeloStravon::LGF_options;
  COLORREF colour = 0;
  TestSupport::ModalDriver driver([](wxDialog& d) {
    auto& f = dynamic_cast<Platform::FontDialog&>(d);
    f.size_->SetValue(f.size_->GetValue() + 10);
    d.EndModal(wxID_OK);
  });
  ASSERT_TRUE(Platform::ChooseFont(nullptr, &font, &colour));
  EXPECT_EQ(std::u16string(font.lfFaceName), u"Arial");
  EXPECT_LT(font.lfHeight, -27);
  EXPECT_EQ(font.lfPitchAndFamily, 34);
}

}  // namespace
