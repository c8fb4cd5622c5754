/*
 * Checks the platform file chooser's two modes: mode 0 is a save dialog and mode 1 an open dialog,
 * each with its own title and wxWidgets style flags. The other tests call FileDialog while a
 * ModalDriver is set up, so its callback gets the opened dialog and ends it. That shows Cancel
 * returning an empty string and OK returning the chosen path.
 */
#include <gtest/gtest.h>

#include <wx/filedlg.h>

#include <wx/app.h>

#include <fstream>

#include "foundation/core/TextConv.h"
#include "foundation/gui/FileDialog.h"
#include "platform/gui/FileChooser.h"
#include "tests/support/GuiTest.h"
#include "tests/support/TempDir.h"

using namespace PardeloStravon;

// Mode 0 asks before overwriting and mode 1 accepts only an existing file.
TEST(FileDialog, Modes_CarryTheFrameworksTitlesAndChecks) {
  struct Case {
    int mode;
    const wchar_t* title;
    long style;
  };
  const Case cases[] = {{0, L"Save As", wxFD_SAVE | wxFD_OVERWRITE_PROMPT},
                        {1, L"Open", wxFD_OPEN | wxFD_FILE_MUST_EXIST}};
  for (const Case& c : cases) {
    const Platform::FileChooserKind kind = Platform::FileChooserKindOf(c.mode);
    EXPECT_EQ(kind.title, c.title);
    EXPECT_EQ(kind.style, c.style);
  }
}

TEST(FileDialog, Cancel_GivesTheEmptyText) {
  for (int mode : {0, 1}) {
    std::wstring title;
    TestSupport::ModalDriver driver([&](wxDialog& d) {
      if (auto* f = dynamic_cast<wxFileDialog*>(&d)) title = f->GetMessage().ToStdWstring();
      d.EndModal(wxID_CANCEL);
    });
    // The title is read from the dialog itself, so each mode is checked on the real dialog too.
    EXPECT_EQ(FileDialog(L"QZ_0007", L".qzis", mode), L"") << mode;
    EXPECT_TRUE(driver.Acted());
    EXPECT_EQ(title, mode == 0 ? L"Save As" : L"Open");
  }
}

TEST(FileDialog, Confirm_GivesTheChosenPath) {
  TestSupport::TempDir dir;
  const std::filesystem::path file = dir.File("QZ_0007.qzis");
  // The file must exist on disk because mode 1 carries wxFD_FILE_MUST_EXIST.
  std::ofstream(file) << "x";
  TestSupport::ModalDriver driver([&](wxDialog& d) {
    TestSupport::ChoosePath(d, FromUtf8(file.string()));
    d.EndModal(wxID_OK);
  });
  EXPECT_EQ(FileDialog(L"QZ_0007", L".qzis", 1), FromUtf8(file.string()));
}
