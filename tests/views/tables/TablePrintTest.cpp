// Printing the three tables into PDF files, read back with poppler's tools,
// and their print previews.
#include <gtest/gtest.h>

#include <wx/wx.h>
#include <wx/aui/tabmdi.h>

#include <wx/cmndata.h>
#include <wx/print.h>
#include <wx/prntbase.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>

#include "document/gui/MainFrameBase.h"
#include "foundation/catalogue/Dictionary.h"
#include "foundation/catalogue/Frames.h"
#include "foundation/core/Clock.h"
#include "foundation/core/TimeStamp.h"
#include "foundation/catalogue/InstrTable.h"
#include "foundation/catalogue/Tokens.h"
#include "foundation/core/TextConv.h"
#include "foundation/values/ValueText.h"
#include "platform/gui/PageSetup.h"
#include "platform/gui/PrintTarget.h"
#include "platform/gui/ProgramIds.h"
#include "platform/gui/ResourceIds.h"
#include "tests/support/GuiTest.h"
#include "tests/support/NoPrintServer.h"
#include "tests/support/PdfReadback.h"
#include "tests/support/PrintQueue.h"
#include "tests/support/WholePagePreview.h"
#include "tests/views/tables/PdfWords.h"
#include "tests/views/tables/TableViewsFixture.h"
#include "views/tables/OptView.h"
#include "views/tables/SerView.h"
#include "network/schedule/StatusTexts.h"
#include "views/tables/StsView.h"
#include "views/tables/TableGeometry.h"

namespace {

using namespace PardeloStravon;
using namespace Platform;
using TestSupport::HasInk;
using TestSupport::PdfPageCount;
using TestSupport::PdfPageText;
using TestSupport::RasterizePdfPage;

std::string Utf8(const std::wstring& text) { return ToUtf8(text); }

// The preview a preview frame shows.
struct PreviewAccess : wxPreviewFrame {
  static wxPrintPreviewBase* Of(wxPreviewFrame& frame) { return frame.*(&PreviewAccess::m_printPreview); }
};

// Ink inside the white page of a preview canvas, away from its edges.
bool InkOnPage(const wxImage& image) {
  int left = image.GetWidth(), top = image.GetHeight(), right = -1, bottom = -1;
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x)
      if (image.GetRed(x, y) == 255 && image.GetGreen(x, y) == 255 && image.GetBlue(x, y) == 255) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  if (right - left < 20 || bottom - top < 20) return false;
  for (int y = top + 5; y < bottom - 5; ++y)
    for (int x = left + 5; x < right - 5; ++x)
      if (image.GetRed(x, y) < 160 && image.GetGreen(x, y) < 160 && image.GetBlue(x, y) < 160) return true;
  return false;
}

class TablePrint : public TestSupport::TableViewsFixture {
 protected:
  void SetUp() override {
    TableViewsFixture::SetUp();
    saved_ = PageSetupData();
    Paper(wxSize(210, 297), 10);
  }
  void TearDown() override {
    SetPrintToFile("");
    PageSetupData() = saved_;
    TableViewsFixture::TearDown();
  }
  // Paper in millimetres with equal margins.
  void Paper(wxSize mm, int margin) {
    const bool landscape = mm.x > mm.y;
    wxPageSetupDialogData& setup = PageSetupData();
    setup.SetPaperId(wxPAPER_NONE);
    setup.GetPrintData().SetPaperId(wxPAPER_NONE);
    setup.SetPaperSize(mm);
    setup.GetPrintData().SetPaperSize(mm);
    setup.GetPrintData().SetOrientation(landscape ? wxLANDSCAPE : wxPORTRAIT);
    setup.SetMarginTopLeft(wxPoint(margin, margin));
    setup.SetMarginBottomRight(wxPoint(margin, margin));
  }
  // The page height in table units of a table cw units wide, on the PDF's
  // page.
  int PageHeight(int contentWidth) const {
    const PageGeometry g = PageSetupGeometry(wxSize(72, 72));
    const double pw = g.printable.GetWidth() * 254.0 / 72.0, ph = g.printable.GetHeight() * 254.0 / 72.0;
    return static_cast<int>(ph * contentWidth / pw);
  }
  // Prints the view's table with the command into a fresh PDF file.
  std::filesystem::path PrintToPdfFile(wxView* view, const std::string& name, int command = ID_FILE_PRINT) {
    const std::filesystem::path pdf = dir_.File(name);
    std::filesystem::remove(pdf);
    SetPrintToFile(pdf.string());
    Activate(view);
    main_->RouteCommand(command);
    return pdf;
  }
  static void Activate(wxView* view) {
    static_cast<wxAuiMDIChildFrame*>(view->GetFrame())->Activate();
    TestSupport::PumpEvents();
  }
  static std::string RoomName(int address) {
    char name[32];
    snprintf(name, sizeof name, "Room %03d", address);
    return name;
  }
  void AddRooms(int count, int first = 1) {
    for (int a = first; a < first + count; ++a) {
      wchar_t name[32];
      swprintf(name, 32, L"Room %03d", a);
      Add(a, name);
    }
    Std().EmitDocSignal(first, dsAddInstr);
  }
  // Every page holds its title, the header and its footer, and shows ink.
  void ExpectPages(const std::filesystem::path& pdf, int pages, const std::wstring& title,
                   const std::wstring& header) {
    ASSERT_EQ(PdfPageCount(pdf), pages);
    for (int p = 1; p <= pages; ++p) {
      SCOPED_TRACE(testing::Message() << "page " << p);
      const std::string text = PdfPageText(pdf, p);
      EXPECT_NE(text.find(Utf8(title)), std::string::npos) << text;
      // A header may take several lines: each of its words is there.
      std::wistringstream words(header);
      for (std::wstring word; words >> word;) EXPECT_NE(text.find(Utf8(word)), std::string::npos) << Utf8(word);
      EXPECT_NE(text.find(Utf8(PageFooterText(p, pages))), std::string::npos);
      const wxImage page = RasterizePdfPage(pdf, p, 60);
      EXPECT_TRUE(HasInk(page));
      page.SaveFile((TestSupport::ArtifactDir() / (pdf.stem().string() + "-page" + std::to_string(p) + ".png")).string(),
                    wxBITMAP_TYPE_PNG);
    }
  }

  wxPageSetupDialogData saved_;
};

TEST_F(TablePrint, TheStatusAndOptionsTablesPrintThreePagesInEachLanguage) {
  // Enough rows for two pages and a half at the first instrument's width.
  AddRooms(1);
  main_->RouteCommand(ID_VIEW_STATUS);
  Settle(Find<StsView>()->Window());
  StsView* status = Find<StsView>();
  // Rows are counted at the pitch they are drawn at: the page fills.
  const int statusPitch = std::abs(status->GetImpl()->CharSize().GetHeight());
  const int statusRows = RowsPerPrintedPage(PageHeight(status->GetImpl()->ContentSize(false).GetWidth()), statusPitch);
  ASSERT_GT(statusRows, 1);
  const int statusCount = 2 * statusRows + statusRows / 2;
  ASSERT_LE(statusCount, 255);
  AddRooms(statusCount - 1, 2);
  Settle(status->Window());

  for (std::size_t language : {std::size_t(0), std::size_t(1)}) {
    SCOPED_TRACE(testing::Message() << "language " << language);
    Std().SetLanguage(language);
    Settle(status->Window());
    Paper(wxSize(210, 297), 10);
    auto pdf = PrintToPdfFile(status, "status-" + std::to_string(language) + ".pdf");
    ExpectPages(pdf, 3, DictText(CTW_Status), DictText(CTW_Link));
    EXPECT_NE(PdfPageText(pdf, 1).find("Room 001"), std::string::npos);
    EXPECT_NE(PdfPageText(pdf, 3).find(RoomName(statusCount)), std::string::npos);

    // The options table is 246 widths of "X" wide: a strip of paper as wide
    // as the table prints it in one band at its own size and gives it as
    // many rows a page as the status table.
    OptView* options = Find<OptView>();
    const int cy = -options->GetImpl()->CharSize().GetHeight();
    const int cw = options->GetImpl()->ContentSize(false).GetWidth();
    const int header = options->GetImpl()->HeaderLines();
    Paper(wxSize(20 + cw / 10, 20 + ((statusRows + header) * cy + cy / 2 + 240) / 10), 10);
    const int optionRows = RowsPerBandedPage(PageHeight(cw), cy, 1, header);
    ASSERT_EQ(optionRows, statusRows);
    const int pages = PrintPageCount(statusCount, optionRows);
    pdf = PrintToPdfFile(options, "options-" + std::to_string(language) + ".pdf");
    ExpectPages(pdf, pages, DictText(CTW_Options), DictText(CTW_Lost_Link_Alarm));
    EXPECT_EQ(pages, 3);
  }
  EXPECT_TRUE(shell_.boxes.empty());
}

// Work that is off was never scheduled: its next-due cells print empty, as
// on screen, never as a date of 1970; a time that is set prints.
TEST_F(TablePrint, ANextDueTimeNeverSetPrintsAsAnEmptyCell) {
  AddRooms(3);
  // 1971-01-01 12:00 UTC: the same day in any time zone a plant is in.
  Net().GetPresent(2).UpdateState([](NodeSt& st) { st.xn_ = 86400 * 365 + 43200; });
  Std().EmitDocSignal(2, dsEditInstr);
  OptView* options = Find<OptView>();
  Settle(options->Window());
  Paper(wxSize(297, 210), 10);
  const auto pdf = PrintToPdfFile(options, "options-never-due.pdf");
  ASSERT_GE(PdfPageCount(pdf), 1);
  std::string text;
  for (int p = 1; p <= PdfPageCount(pdf); ++p) text += PdfPageText(pdf, p);
  EXPECT_NE(text.find("1971-01-01"), std::string::npos) << text;
  EXPECT_EQ(text.find("1970"), std::string::npos) << text;
  RasterizePdfPage(pdf, 1, 60).SaveFile((TestSupport::ArtifactDir() / "options-never-due-page1.png").string(),
                                        wxBITMAP_TYPE_PNG);
  EXPECT_TRUE(shell_.boxes.empty());
}

// A plant as a user has it: every shipped type, long names, each link
// state, and a serial trace with long lines.
class TablePrintPlant : public TablePrint {
 protected:
  void SetUp() override {
    TablePrint::SetUp();
    const std::vector<std::wstring>& codes = InstrCodes();
    for (int a = 1; a <= 60; ++a) {
      Node node(codes[a % codes.size()]);
      node.EditOpt([&](NodeOpt& o) { o.nm_ = L"Ripening room " + std::to_wstring(a) + (a % 3 ? L"" : L" north wing"); });
      node.EditOpt([&](NodeOpt& o) { o.act_ = a % 7 != 0; });
      node.UpdateState([a](NodeSt& st) {
        st.link_ = static_cast<Node::InstrLink>(a % 6);
        // Every next-due time set: 2026-12-11, a minute apart.
        const long due = 1796976000L + 60L * a;
        st.xn_ = st.yn_ = st.gn_ = st.hn_ = st.pn_ = st.vn_ = due;
      });
      Net().InsertNew(a, node);
    }
    Std().EmitDocSignal(1, dsAddInstr);
    main_->RouteCommand(ID_VIEW_STATUS);
    main_->RouteCommand(ID_EDIT_TROUBLESHOOT_S_COMM);
    for (int i = 0; i < 40; ++i) {
      std::wstring line = L"\n2026-12-11 08:00:" + std::to_wstring(10 + i) + L" TX";
      for (int b = 0; b < (i % 4 == 0 ? 90 : 12); ++b) line += L" " + std::to_wstring(10 + (i * 7 + b) % 90);
      Std().TraceAppend(line);
    }
    Std().EmitDocSignal(0, dsTraceText);
    for (wxView* view : Views()) {
      Activate(view);
      static_cast<TableView*>(view)->Window()->Refresh();
      Settle(static_cast<TableView*>(view)->Window());
    }
  }
  std::vector<wxView*> Views() { return {Find<OptView>(), Find<StsView>(), Find<SerView>()}; }
  // A4 with no margins in the page setup: only the least margin of the
  // print target keeps the ink off the edges.
  static void WhollyPrintableA4() {
    wxPageSetupDialogData& setup = PageSetupData();
    setup.SetPaperId(wxPAPER_A4);
    setup.GetPrintData().SetPaperId(wxPAPER_A4);
    setup.SetMarginTopLeft(wxPoint(0, 0));
    setup.SetMarginBottomRight(wxPoint(0, 0));
  }
  // Every word at least 2 mm high and none running into another on its page.
  static void ExpectLegibleWords(const std::filesystem::path& pdf) {
    const std::vector<TestSupport::PdfWord> words = TestSupport::PdfWords(pdf);
    ASSERT_GT(words.size(), 20u);
    double smallest = 1e9;
    for (const auto& w : words) smallest = std::min(smallest, w.Height());
    EXPECT_GE(smallest, 2.0 * TestSupport::PointsPerMm);
    int overlaps = 0;
    for (std::size_t i = 0; i < words.size(); ++i)
      for (std::size_t j = i + 1; j < words.size() && words[j].page == words[i].page; ++j)
        if (words[i].Overlaps(words[j]) && ++overlaps <= 5)
          ADD_FAILURE() << "\"" << words[i].text << "\" runs into \"" << words[j].text << "\" on page "
                        << words[i].page;
    EXPECT_EQ(overlaps, 0);
  }
};

// On A4 and US Letter, in both languages, every table prints its text at
// least 2 mm high and no two words of a page run into each other (the
// options header's included).
TEST_F(TablePrintPlant, EveryTablePrintsLegiblyOnA4AndLetterInEachLanguage) {
  const struct {
    const char* name;
    wxSize mm;
  } papers[] = {{"a4", wxSize(210, 297)}, {"letter", wxSize(216, 279)}};
  const char* names[] = {"options", "status", "serial"};
  for (std::size_t language : {std::size_t(0), std::size_t(1)}) {
    Std().SetLanguage(language);
    for (const auto& paper : papers) {
      Paper(paper.mm, 10);
      for (std::size_t v = 0; v < 3; ++v) {
        const std::string name = std::string(names[v]) + "-" + paper.name + "-" + std::to_string(language);
        SCOPED_TRACE(name);
        const auto pdf = PrintToPdfFile(Views()[v], "legible-" + name + ".pdf");
        const int pages = PdfPageCount(pdf);
        ASSERT_GE(pages, 1);
        std::filesystem::copy_file(pdf, TestSupport::ArtifactDir() / pdf.filename(),
                                   std::filesystem::copy_options::overwrite_existing);
        ExpectLegibleWords(pdf);
        for (int p = 1; p <= std::min(pages, 2); ++p) {
          const wxImage image = RasterizePdfPage(pdf, p, 60);
          EXPECT_TRUE(HasInk(image));
          image.SaveFile((TestSupport::ArtifactDir() / ("legible-" + name + "-page" + std::to_string(p) + ".png")).string(),
                         wxBITMAP_TYPE_PNG);
        }
      }
    }
  }
  EXPECT_TRUE(shell_.boxes.empty());
}

// The same through a real print queue, as a user's direct print reaches a
// printer: the system's print path keeps the sizes and the header's room.
TEST_F(TablePrintPlant, EveryTablePrintedThroughAQueueIsLegibleInEachLanguage) {
  ASSERT_FALSE(TestSupport::TestPrintQueuePdfDir().empty());
  SetPrintToFile("");
  const char* names[] = {"options", "status", "serial"};
  for (std::size_t language : {std::size_t(0), std::size_t(1)}) {
    Std().SetLanguage(language);
    for (std::size_t v = 0; v < 3; ++v) {
      const std::string name = std::string("queue-") + names[v] + "-" + std::to_string(language);
      SCOPED_TRACE(name);
      const TestSupport::QueuedFiles before = TestSupport::QueuedPdfs();
      Activate(Views()[v]);
      main_->RouteCommand(ID_FILE_PRINT_DIRECT);
      const std::filesystem::path queued = TestSupport::WaitForNewQueuedPdf(before);
      ASSERT_FALSE(queued.empty()) << "the queue made no PDF";
      const std::filesystem::path pdf = TestSupport::ArtifactDir() / ("legible-" + name + ".pdf");
      std::filesystem::copy_file(queued, pdf, std::filesystem::copy_options::overwrite_existing);
      ASSERT_GE(PdfPageCount(pdf), 1);
      ExpectLegibleWords(pdf);
      const wxImage image = RasterizePdfPage(pdf, 1, 60);
      EXPECT_TRUE(HasInk(image));
      image.SaveFile((TestSupport::ArtifactDir() / ("legible-" + name + "-page1.png")).string(), wxBITMAP_TYPE_PNG);
    }
  }
  EXPECT_TRUE(shell_.boxes.empty());
}

// On a sheet the queue declares wholly printable, with no margins in the page
// setup, every table keeps its ink inside the 6 mm frame of the paper, on
// the printer and in a PDF file alike; rows fill the page down to its
// footer, and next-due times that are set print as such (never as 1970).
TEST_F(TablePrintPlant, EveryTablePrintedOnAWhollyPrintableSheetKeepsItsInkSixMillimetresInside) {
  ASSERT_FALSE(TestSupport::TestPrintQueuePdfDir().empty());
  WhollyPrintableA4();
  constexpr int Ppi = 100;
  const char* names[] = {"options", "status", "serial"};
  for (const bool queue : {true, false}) {
    for (std::size_t v = 0; v < 3; ++v) {
      const std::string name = std::string("margins-") + (queue ? "queue-" : "pdf-") + names[v];
      SCOPED_TRACE(name);
      std::filesystem::path pdf;
      if (queue) {
        SetPrintToFile("");
        const TestSupport::QueuedFiles before = TestSupport::QueuedPdfs();
        Activate(Views()[v]);
        main_->RouteCommand(ID_FILE_PRINT_DIRECT);
        const std::filesystem::path queued = TestSupport::WaitForNewQueuedPdf(before);
        ASSERT_FALSE(queued.empty()) << "the queue made no PDF";
        pdf = TestSupport::ArtifactDir() / (name + ".pdf");
        std::filesystem::copy_file(queued, pdf, std::filesystem::copy_options::overwrite_existing);
      } else {
        pdf = PrintToPdfFile(Views()[v], name + ".pdf", ID_FILE_PRINT_DIRECT);
        std::filesystem::copy_file(pdf, TestSupport::ArtifactDir() / (name + ".pdf"),
                                   std::filesystem::copy_options::overwrite_existing);
      }
      const int pages = PdfPageCount(pdf);
      ASSERT_GE(pages, 1);
      for (int p : {1, pages}) {
        const wxImage image = RasterizePdfPage(pdf, p, Ppi);
        image.SaveFile((TestSupport::ArtifactDir() / (name + "-page" + std::to_string(p) + ".png")).string(),
                       wxBITMAP_TYPE_PNG);
        // A pixel's worth of antialiasing aside.
        EXPECT_GE(TestSupport::InkMarginMm(image, Ppi), 6.0 - 25.4 / Ppi) << "page " << p;
        EXPECT_EQ(PdfPageText(pdf, p).find("1970"), std::string::npos) << "page " << p;
      }
      // A table longer than a page: page 1's last row ends near its footer
      // (the trace's later bands hold only the long lines' ends).
      if (pages > 1 && v != 2) {
        double footer = 0, lastRow = 0;
        for (const TestSupport::PdfWord& w : TestSupport::PdfWords(pdf))
          if (w.page == 1) footer = std::max(footer, w.yMin);
        for (const TestSupport::PdfWord& w : TestSupport::PdfWords(pdf))
          if (w.page == 1 && w.yMax < footer - 1) lastRow = std::max(lastRow, w.yMax);
        EXPECT_LT(footer - lastRow, 25 * TestSupport::PointsPerMm) << "the page is left empty below its rows";
      }
    }
  }
  EXPECT_TRUE(shell_.boxes.empty());
}

// The status table with every row linked (readings in the status texts)
// and with none linked (every status "***"), printed through the queue on a
// wholly printable sheet: each page keeps its ink inside the 6 mm frame,
// the longest status text included, in each language.
TEST_F(TablePrintPlant, TheStatusTableLinkedAndNotLinkedPrintsInsideTheSixMillimetreFrame) {
  ASSERT_FALSE(TestSupport::TestPrintQueuePdfDir().empty());
  WhollyPrintableA4();
  SetPrintToFile("");
  constexpr int Ppi = 100;
  // Not linked first: every status is "***" until readings come.
  for (const bool linked : {false, true}) {
    for (int a = 1; a <= 60; ++a) {
      Node& node = Net().GetPresent(a);
      node.UpdateState([linked](NodeSt& st) { st.link_ = linked ? Node::yes_link : Node::no_link; });
      if (linked) node.LatestReadings(DefaultValues(ReadablePars(node.Type().Pars())));
    }
    Std().EmitDocSignal(1, dsEditInstr);
    for (std::size_t language : {std::size_t(0), std::size_t(1)}) {
      Std().SetLanguage(language);
      const std::string name = std::string("frame-status-") + (linked ? "linked-" : "unlinked-") + std::to_string(language);
      SCOPED_TRACE(name);
      const TestSupport::QueuedFiles before = TestSupport::QueuedPdfs();
      Activate(Views()[1]);
      main_->RouteCommand(ID_FILE_PRINT_DIRECT);
      const std::filesystem::path queued = TestSupport::WaitForNewQueuedPdf(before);
      ASSERT_FALSE(queued.empty()) << "the queue made no PDF";
      const std::filesystem::path pdf = TestSupport::ArtifactDir() / (name + ".pdf");
      std::filesystem::copy_file(queued, pdf, std::filesystem::copy_options::overwrite_existing);
      const int pages = PdfPageCount(pdf);
      ASSERT_GE(pages, 1);
      for (int p = 1; p <= pages; ++p) {
        const wxImage image = RasterizePdfPage(pdf, p, Ppi);
        image.SaveFile((TestSupport::ArtifactDir() / (name + "-page" + std::to_string(p) + ".png")).string(),
                       wxBITMAP_TYPE_PNG);
        EXPECT_GE(TestSupport::InkMarginMm(image, Ppi), 6.0 - 25.4 / Ppi) << "page " << p;
      }
    }
  }
  Std().SetLanguage(0);
  EXPECT_TRUE(shell_.boxes.empty());
}

// The demo's plant: a TC100, a TH200 and an RC500, every one linked with
// its readings in.
class StatusPrintDemo : public TablePrint {
 protected:
  void Plant(const std::wstring& rc500Name) {
    const struct {
      int address;
      const wchar_t* type;
      std::wstring name;
    } rooms[] = {{1, L"TC100", L"Cold room"}, {2, L"TH200", L"Ripening room"}, {3, L"RC500", rc500Name}};
    for (const auto& room : rooms) {
      Net().EraseIfPresent(room.address);
      Node node(room.type);
      node.EditOpt([&](NodeOpt& o) { o.nm_ = room.name; });
      node.EditOpt([&](NodeOpt& o) { o.act_ = true; });
      node.UpdateState([](NodeSt& st) { st.link_ = Node::yes_link; });
      // Durations (the ripening time) of two months: days and h:mm:ss.
      const InstrPars readable = ReadablePars(node.Type().Pars());
      InstrParValues values = DefaultValues(readable);
      for (std::size_t k = 0; k < readable.size(); ++k)
        if (IsDelay3Range(*readable[k]->ParRange())) TextToValue(*readable[k]->ParRange(), L"5263463", values[k]);
      node.LatestReadings(values);
      Net().InsertNew(room.address, node);
    }
    Std().EmitDocSignal(1, dsAddInstr);
  }
  // Prints the view directly through the queue once its window has drawn;
  // the queue's PDF kept among the artifacts as `keep`, empty when none came.
  std::filesystem::path PrintThroughQueue(TableView* view, const std::string& keep) {
    view->Window()->Refresh();
    Settle(view->Window());
    const TestSupport::QueuedFiles before = TestSupport::QueuedPdfs();
    Activate(view);
    main_->RouteCommand(ID_FILE_PRINT_DIRECT);
    const std::filesystem::path queued = TestSupport::WaitForNewQueuedPdf(before);
    if (queued.empty()) return queued;
    const std::filesystem::path pdf = TestSupport::ArtifactDir() / keep;
    std::filesystem::copy_file(queued, pdf, std::filesystem::copy_options::overwrite_existing);
    return pdf;
  }
  // Every word of the rows is on the PDF's pages in the order of the rows
  // (read line by line, left to right); returns the words as printed.
  std::vector<TestSupport::PdfWord> ExpectRowWordsInOrder(const std::filesystem::path& pdf) {
    std::vector<TestSupport::PdfWord> printed = TestSupport::PdfWords(pdf);
    std::stable_sort(printed.begin(), printed.end(), [](const auto& a, const auto& b) {
      if (a.page != b.page) return a.page < b.page;
      if (std::abs(a.yMin - b.yMin) > 1.5) return a.yMin < b.yMin;
      return a.xMin < b.xMin;
    });
    const std::vector<std::string> expected = RowWords();
    // The ripening time as the settings form writes it.
    EXPECT_NE(std::find(expected.begin(), expected.end(), "22:04:23"), expected.end());
    std::size_t found = 0;
    for (const auto& w : printed)
      if (found < expected.size() && w.text == expected[found]) ++found;
    EXPECT_EQ(found, expected.size()) << "missing or out of order: \"" << (found < expected.size() ? expected[found] : "")
                                      << "\"";
    return printed;
  }
  // Every word of the rows, name and status, in the order of the rows.
  std::vector<std::string> RowWords() {
    std::vector<std::string> words;
    for (auto h = Net().Begin(); h != Net().End(); h = Net().Next(h)) {
      std::wistringstream text(h->second.Opt().nm_.get() + L" " + NodeStatusText(h->second, Std().GetTmDhms()));
      for (std::wstring w; text >> w;) words.push_back(Utf8(w));
    }
    return words;
  }
};

// The status table of the demo's plant printed through the queue on a
// wholly printable sheet, in English and Italian, with the demo's names and
// with the RC500 named with 40 characters: every reading's name and value is
// on the page, whole and in the order of the rows (read line by line, left
// to right), and the ink keeps inside the 6 mm frame.
TEST_F(StatusPrintDemo, EveryReadingOfEveryRowPrintsWholeAndInOrder) {
  ASSERT_FALSE(TestSupport::TestPrintQueuePdfDir().empty());
  wxPageSetupDialogData& setup = PageSetupData();
  setup.SetPaperId(wxPAPER_A4);
  setup.GetPrintData().SetPaperId(wxPAPER_A4);
  setup.SetMarginTopLeft(wxPoint(0, 0));
  setup.SetMarginBottomRight(wxPoint(0, 0));
  SetPrintToFile("");
  main_->RouteCommand(ID_VIEW_STATUS);
  TestSupport::PumpEvents();
  constexpr int Ppi = 100;
  const std::wstring longName = L"Ripening room of the north wing sector 7";
  ASSERT_EQ(longName.size(), 40u);
  for (const std::wstring& name : {std::wstring(L"Store"), longName}) {
    Plant(name);
    for (std::size_t language : {std::size_t(0), std::size_t(1)}) {
      Std().SetLanguage(language);
      const std::string what = std::string("status-demo-") + (name == longName ? "long-" : "") + std::to_string(language);
      SCOPED_TRACE(what);
      const std::filesystem::path pdf = PrintThroughQueue(Find<StsView>(), what + ".pdf");
      ASSERT_FALSE(pdf.empty()) << "the queue made no PDF";
      const int pages = PdfPageCount(pdf);
      ASSERT_GE(pages, 1);
      for (int p = 1; p <= pages; ++p) {
        const wxImage image = RasterizePdfPage(pdf, p, Ppi);
        image.SaveFile((TestSupport::ArtifactDir() / (what + "-page" + std::to_string(p) + ".png")).string(),
                       wxBITMAP_TYPE_PNG);
        EXPECT_GE(TestSupport::InkMarginMm(image, Ppi), 6.0 - 25.4 / Ppi) << "page " << p;
      }
      for (const auto& w : ExpectRowWordsInOrder(pdf)) EXPECT_EQ(w.text.find("\u2026"), std::string::npos) << "cut: " << w.text;
    }
  }
  Std().SetLanguage(0);
  EXPECT_TRUE(shell_.boxes.empty());
}

// The status and options tables of the demo's plant (the RC500 named with
// 40 characters), printed through the queue on A4 and US Letter, portrait
// and landscape, as Print Setup leaves them, in English and Italian: ink
// and every word at least 6 mm inside the paper, every reading of the status
// rows on the page in the order of the rows, and each page's count.
TEST_F(StatusPrintDemo, EveryPaperAndOrientationKeepsReadingsAndPageCountsSixMillimetresInside) {
  ASSERT_FALSE(TestSupport::TestPrintQueuePdfDir().empty());
  SetPrintToFile("");
  main_->RouteCommand(ID_VIEW_STATUS);
  TestSupport::PumpEvents();
  Plant(L"Ripening room of the north wing sector 7");
  constexpr int Ppi = 100;
  constexpr double Frame = 6 * TestSupport::PointsPerMm - 0.5;
  const struct {
    wxPaperSize paper;
    wxPrintOrientation orientation;
    const char* name;
  } papers[] = {{wxPAPER_A4, wxPORTRAIT, "a4-portrait"},
                {wxPAPER_A4, wxLANDSCAPE, "a4-landscape"},
                {wxPAPER_LETTER, wxPORTRAIT, "letter-portrait"},
                {wxPAPER_LETTER, wxLANDSCAPE, "letter-landscape"}};
  for (const auto& paper : papers) {
    wxPageSetupDialogData& setup = PageSetupData();
    setup.SetPaperId(paper.paper);
    setup.GetPrintData().SetPaperId(paper.paper);
    setup.GetPrintData().SetOrientation(paper.orientation);
    for (std::size_t language : {std::size_t(0), std::size_t(1)}) {
      Std().SetLanguage(language);
      for (const bool status : {true, false}) {
        const std::string what = std::string(status ? "status-" : "options-") + paper.name + "-" + std::to_string(language);
        SCOPED_TRACE(what);
        TableView* view = status ? static_cast<TableView*>(Find<StsView>()) : static_cast<TableView*>(Find<OptView>());
        const std::filesystem::path pdf = PrintThroughQueue(view, "paper-" + what + ".pdf");
        ASSERT_FALSE(pdf.empty()) << "the queue made no PDF";
        const int pages = PdfPageCount(pdf);
        ASSERT_GE(pages, 1);
        wxSize pagePt;
        for (int p = 1; p <= pages; ++p) {
          const wxImage image = RasterizePdfPage(pdf, p, Ppi);
          image.SaveFile((TestSupport::ArtifactDir() / ("paper-" + what + "-page" + std::to_string(p) + ".png")).string(),
                         wxBITMAP_TYPE_PNG);
          EXPECT_EQ(image.GetWidth() > image.GetHeight(), paper.orientation == wxLANDSCAPE) << "page " << p;
          EXPECT_GE(TestSupport::InkMarginMm(image, Ppi), 6.0 - 25.4 / Ppi) << "page " << p;
          pagePt = wxSize(image.GetWidth() * 72 / Ppi, image.GetHeight() * 72 / Ppi);
          EXPECT_NE(PdfPageText(pdf, p).find(Utf8(PageFooterText(p, pages))), std::string::npos) << "page " << p;
        }
        const std::vector<TestSupport::PdfWord> printed = TestSupport::PdfWords(pdf);
        ASSERT_FALSE(printed.empty());
        for (const auto& w : printed) {
          EXPECT_GE(std::min(w.xMin, w.yMin), Frame) << "\"" << w.text << "\" on page " << w.page;
          EXPECT_LE(w.xMax, pagePt.x - Frame) << "\"" << w.text << "\" on page " << w.page;
          EXPECT_LE(w.yMax, pagePt.y - Frame) << "\"" << w.text << "\" on page " << w.page;
        }
        if (status) ExpectRowWordsInOrder(pdf);
      }
    }
  }
  Std().SetLanguage(0);
  EXPECT_TRUE(shell_.boxes.empty());
}

TEST_F(TablePrint, TheSerialTracePrintsTenLinesAPage) {
  main_->RouteCommand(ID_EDIT_TROUBLESHOOT_S_COMM);
  Std().NetOpt().SetTroubleshootSerial(false);  // its lines too
  const int start = Std().TraceLineCount();
  ASSERT_LT(start, 10);
  for (int i = start; i < 25; ++i) Std().TraceAppend(L"\nentry " + std::to_wstring(i));
  ASSERT_EQ(Std().TraceLineCount(), 25);
  SerView* view = Find<SerView>();
  view->Window()->Refresh();
  Settle(view->Window());
  // A paper whose printable width is the trace's (it prints at its own
  // size, in one band) and whose height gives 10 lines at the pitch they
  // are drawn at, with the least margins of 6 mm.
  const int width = view->GetImpl()->ContentSize(false).GetWidth();
  const int pitch = std::abs(view->GetImpl()->LineHeight());
  Paper(wxSize(width / 10 + 12, (10 + 120 + 110 + 11 * pitch + pitch / 2) / 10 + 12), 0);
  ASSERT_EQ(RowsPerPrintedPage(PageHeight(width), pitch), 10);
  const auto pdf = PrintToPdfFile(view, "serial.pdf");
  ASSERT_EQ(PdfPageCount(pdf), 3);
  const struct {
    int page, first, last;
  } pages[] = {{1, start, 9}, {2, 10, 19}, {3, 20, 24}};
  for (const auto& p : pages) {
    SCOPED_TRACE(testing::Message() << "page " << p.page);
    const std::string text = PdfPageText(pdf, p.page);
    for (int i = start; i < 25; ++i) {
      const bool here = i >= p.first && i <= p.last;
      EXPECT_EQ(text.find("entry " + std::to_string(i) + "\n") != std::string::npos, here) << i << "\n" << text;
    }
    EXPECT_NE(text.find(Utf8(DictText(CTW_Serial_Line_Troubleshooting))), std::string::npos);
    const wxImage page = RasterizePdfPage(pdf, p.page, 60);
    EXPECT_TRUE(HasInk(page));
    page.SaveFile((TestSupport::ArtifactDir() / ("serial-page" + std::to_string(p.page) + ".png")).string(),
                  wxBITMAP_TYPE_PNG);
  }
  EXPECT_NE(PdfPageText(pdf, 1).find(Utf8(DictText(CTW_Page) + L" 1 / 3")), std::string::npos);
  // The switch's lines open the first page.
  EXPECT_NE(PdfPageText(pdf, 1).find("set to on"), std::string::npos);
}

TEST_F(TablePrint, AnEmptyNetworkPrintsNoPageAndShowsNoError) {
  main_->RouteCommand(ID_VIEW_STATUS);
  Settle(Find<StsView>()->Window());
  for (wxView* view : {static_cast<wxView*>(Find<StsView>()), static_cast<wxView*>(Find<OptView>())}) {
    for (int command : {ID_FILE_PRINT, ID_FILE_PRINT_DIRECT}) {
      const auto pdf = PrintToPdfFile(view, "empty.pdf", command);
      EXPECT_FALSE(std::filesystem::exists(pdf));
    }
  }
  EXPECT_TRUE(shell_.boxes.empty());
}

TEST_F(TablePrint, AStatusFontTallerThanTheRowPitchPrintsNoRowBelowTheFooterRule) {
  // At 110 units a row the first page would take more rows than fit.
  AddRooms(150);
  Fonts().sLF_ = [] {
    LOGFONTW lf{};
    lf.lfHeight = -150;
    return lf;
  }();
  main_->RouteCommand(ID_VIEW_STATUS);
  StsView* view = Find<StsView>();
  Settle(view->Window());
  ASSERT_LT(view->GetImpl()->CharSize().GetHeight(), -110);
  const auto pdf = PrintToPdfFile(view, "tall.pdf");
  ASSERT_GE(PdfPageCount(pdf), 2);
  const wxImage page = RasterizePdfPage(pdf, 1, 100);
  ASSERT_TRUE(page.IsOk());
  page.SaveFile((TestSupport::ArtifactDir() / "status-tall-font-page1.png").string(), wxBITMAP_TYPE_PNG);
  // The footer rule: the lowest row of ink across most of the width.
  auto dark = [&](int x, int y) { return page.GetRed(x, y) < 128 && page.GetGreen(x, y) < 128; };
  int rule = -1;
  for (int y = page.GetHeight() - 1; y >= 0 && rule < 0; --y) {
    int ink = 0;
    for (int x = 0; x < page.GetWidth(); ++x) ink += dark(x, y);
    if (ink > page.GetWidth() / 2) rule = y;
  }
  ASSERT_GT(rule, page.GetHeight() / 2);
  // The names column: nothing below the rule (the footer is on the right).
  for (int y = rule + 1; y < page.GetHeight(); ++y)
    for (int x = 0; x < page.GetWidth() / 4; ++x) ASSERT_FALSE(dark(x, y)) << x << "," << y;
}

TEST_F(TablePrint, ADirectPrintWithoutAPrinterFailsAtOnceAndSaysSo) {
  const TestSupport::NoPrintServer noServer(
      (std::filesystem::temp_directory_path() / "vantor-no-print-server.sock").string());
  AddRooms(3);
  SetPrintToFile("");
  const auto start = std::chrono::steady_clock::now();
  Activate(Find<OptView>());
  main_->RouteCommand(ID_FILE_PRINT_DIRECT);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  // In the user's language, with the error log's record.
  for (std::size_t language : {0u, 1u}) {
    SCOPED_TRACE(language);
    SetCurrentLanguage(language);
    shell_.boxes.clear();
    errors_.Clear();
    // The record's stamp and the expected one fall in the same second.
    const TestClock clock(Now());
    main_->RouteCommand(ID_FILE_PRINT_DIRECT);
    ASSERT_EQ(shell_.boxes.size(), 1u);
    EXPECT_EQ(shell_.boxes[0], DictText(CTW_PR_No_Print_Service));
    EXPECT_EQ(errors_.Text(), TimeStamp() + L"Error in TableView::Print(): " + DictText(CTW_PR_No_Print_Service) + L"\n");
  }
}

TEST_F(TablePrint, ThePreviewOfEachViewShowsItsFirstPage) {
  AddRooms(30);
  main_->RouteCommand(ID_VIEW_STATUS);
  main_->RouteCommand(ID_EDIT_TROUBLESHOOT_S_COMM);
  Std().TraceAppend(L"\nsome serial text");
  TestSupport::PumpEvents();
  const struct {
    wxView* view;
    const char* name;
  } cases[] = {{Find<OptView>(), "options"}, {Find<StsView>(), "status"}, {Find<SerView>(), "serial"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Activate(c.view);
    main_->RouteCommand(ID_FILE_PRINT_PREVIEW);
    TestSupport::PumpEvents();
    wxPreviewFrame* frame = nullptr;
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* f = dynamic_cast<wxPreviewFrame*>(w)) frame = f;
    ASSERT_NE(frame, nullptr);
    wxPrintPreviewBase* preview = PreviewAccess::Of(*frame);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetCurrentPage(), 1);
    // It opens on the whole page, at a size the screen holds.
    TestSupport::ExpectWholePageShown(*frame, *preview);
    const auto shot =
        TestSupport::SaveWindowShot(*preview->GetCanvas(), std::string("preview-") + c.name + "-page1");
    ASSERT_FALSE(shot.empty());
    wxImage image;
    ASSERT_TRUE(image.LoadFile(shot.string(), wxBITMAP_TYPE_PNG));
    EXPECT_TRUE(InkOnPage(image));
    EXPECT_FALSE(TestSupport::SaveWindowShot(*frame, std::string("preview-frame-") + c.name).empty());
    frame->Close(true);
    TestSupport::PumpEvents();
  }
  EXPECT_TRUE(shell_.boxes.empty());
}

}  // namespace
