#pragma once
// The live overview of the network: one row per active instrument with its
// name, link state, alarm and latest values, coloured by link and alarm.
// A result repaints only its instrument's row.
#include <boost/signals2/connection.hpp>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "foundation/core/ImmPtr.h"
#include "network/DocSignal.h"
#include "views/tables/CellWriter.h"
#include "views/tables/TableView.h"

namespace PardeloStravon {

class Node;
struct PrintPlan;

// Whether the node's values are shown as current. A link that fails after
// answering keeps its last values: once they are older than the node's
// lost-link timeout, or while a network blackout stands, they are old news.
bool ShowsCurrentValues(const Node& node, long now, bool blackoutRaised);

class StsView : public TableView {
  wxDECLARE_DYNAMIC_CLASS(StsView);

 public:
  class Impl;
  StsView();
  ~StsView() override;

  // Tests watch the paints: whether a paint drew the whole table, and the
  // addresses of the rows it drew.
  using PaintProbe = std::function<void(bool full, const std::vector<int>& addresses)>;
  void SetPaintProbe(PaintProbe probe);

  // Null before the initial update and after the window went.
  Impl* GetImpl() const { return pImpl_.get(); }

  void OnCloseStatus();
  void OnCatchMyTest();

 protected:
  void PaintTable(Platform::DrawSurface& dc, const wxRegion& update, bool rowPaint) override;
  TableImpl* Table() const override;
  void MakeImpl() override;
  void DropImpl() override;
  const std::wstring& PrintTitleToken() const override;

 private:
  ImmScoped<Impl> pImpl_;
  PaintProbe probe_;
};

class StsView::Impl : public TableImpl {
 public:
  explicit Impl(StsView& view);

  void OnSignal(int address, DocSignal signal);
  // On the tick: rows whose values just became old (or current again) and a
  // blackout raised or cleared are shown.
  void OnTick();
  // The blackout alarm stands, as last reported.
  bool BlackoutRaised() const;
  // Whether the row shows the node's values as current. Values once shown
  // as old stay so until the node is read again: a blackout that clears, or
  // a link that comes back, says nothing yet of the readings taken before.
  bool ShowsCurrent(int address, const Node& node, long now, bool blackout);
  std::wstring StatusText(int address, DocSignal signal) const;
  void SetStatus(const std::wstring& text);
  // Pane 0 shows the text once the results at hand are handled (the last
  // one's text of several); ShowPendingStatus is that moment.
  void SetStatusSoon(const std::wstring& text);
  void ShowPendingStatus();
  void SetTitle();
  void RefreshMenu();

  void Measure(Platform::DrawSurface& dc) override;
  wxSize CharSize() const { return charSize_; }
  int XPos(int n) const;

  // Places the four columns for the font on the surface: each at its
  // nominal position, or further right where the column before needs the
  // room for its header, its widest text (every link state's, the alarms
  // and names of the rows) and a gap; a column takes 60 widths of "X" at
  // most, and what is wider is cut.
  void Layout(Platform::DrawSurface& dc, TextWidthCache* widths);
  static constexpr int ColumnCount = 4;
  int ColumnX(int column) const { return columnX_[column]; }
  // Where the column's texts must end: before the next column's gap.
  int ColumnEnd(int column) const;
  // The table's extent; with setScroll the window's scrolled area follows.
  wxSize ContentSize(bool setScroll);

  // The rows of active instruments from..to; with full the header and
  // every row, else only rows whose flag is clear. Returns the addresses drawn.
  // Rows (1 for the first instrument, 0 the header) outside [firstRow,
  // lastRow] are passed over.
  // onWindow: the rows go to the window, which keeps what each cell shows.
  std::vector<int> DrawRows(CellWriter& cells, int from, int to, bool full, int firstRow = 0,
                            int lastRow = INT_MAX, bool onWindow = false);
  // Each text cut where its column ends; the status text is the last
  // column and is never cut on screen.
  // Old values (not current) show their alarm and status texts grey.
  // On paper the status text is set on as many lines as it needs (see
  // PlanPage); the row's top is at line `row`. Returns the lines it took.
  // Only the columns whose bits are set in `columns` (bit 0 the name) are
  // drawn.
  static constexpr unsigned AllColumns = (1u << ColumnCount) - 1;
  static constexpr unsigned StatusColumn = 1u << 3;
  int DrawRow(CellWriter& cells, bool header, int row, const std::wstring& name, int link,
              const std::wstring& linkText, int alarm, const std::wstring& alarmText,
              const std::wstring& statusText, bool current = true, unsigned columns = AllColumns);
  // A whole paint unless rowPaint, of the rows the update region touches
  // (every row for an empty region); returns the addresses drawn.
  // The window keeps each cell's last drawing: a row paint draws only the
  // cells its strips were asked for.
  std::vector<int> Draw(Platform::DrawSurface& dc, bool rowPaint, const wxRegion& update, bool onWindow = false);

  int StatusWidth() const { return statusWidth_; }
  bool UpToDate(int address) const { return upToDate_[address]; }
  // The row of that address was last drawn with old values.
  bool DrawnAsOld(int address) const { return drawnOld_[address]; }

  // Printing: the rows a page holds, the page in table units, the frame of
  // a page, and the whole page.
  // The printed page: one band no wider than prints legibly (the status
  // texts that do not fit it set on several lines: on within their column,
  // or from the link column on where that is narrow) and the rows of each
  // page, kept in PrintedPages.
  PrintPlan PlanPage(Platform::DrawSurface& dc, TablePrintInfo& info);
  // The status text's lines on the page planned last.
  std::vector<std::wstring> PrintedStatusLines(Platform::DrawSurface& dc, const std::wstring& text);
  // The first row of each printed page and, last, the count of rows.
  const std::vector<int>& PrintedPages() const { return printPages_; }
  int RowsPerPage(Platform::DrawSurface& dc, TablePrintInfo& info);
  wxSize PrintPageSize(Platform::DrawSurface& dc, TablePrintInfo* info, bool setup);
  // The widest status text of the rows (the header's included) as the
  // surface measures it: paper and screen measure a text differently.
  int WidestStatusText(Platform::DrawSurface& dc, TextWidthCache* widths);
  int BeginPrinting(Platform::DrawSurface& dc, TablePrintInfo& info) override;
  void OnPrint(Platform::DrawSurface& dc, TablePrintInfo& info) override;

 private:
  // What a row's cells show: their texts and colours (FontColor for the
  // status font's own).
  static constexpr COLORREF FontColor = 0xFFFFFFFF;
  struct RowCells {
    std::array<std::wstring, ColumnCount> texts;
    std::array<COLORREF, ColumnCount> colors{FontColor, FontColor, FontColor, FontColor};
  };
  static RowCells CellsOf(const std::wstring& name, int link, const std::wstring& linkText, int alarm,
                          const std::wstring& alarmText, const std::wstring& statusText, bool current);
  RowCells CellsOf(const Node& node, bool current) const;
  // The node's status text in the document's form of durations.
  std::wstring StatusTextOf(const Node& node) const;
  // The columns whose text or colour differs from what the window shows.
  unsigned ChangedCells(int address, const RowCells& cells) const;
  // ShowsCurrent without keeping anything.
  bool WouldShowCurrent(int address, const Node& node, long now, bool blackout) const;

  // Invalidates the row of an active node: on the window, its status cell
  // and every cell that would show something else; off it, the whole row.
  void InvalidateRow(int address);
  // The cells of the k-th row (bits as DrawRow's).
  void InvalidateCells(int address, int row, unsigned columns);
  // A cell's strip: from the middle of the gap before it to the middle of
  // the gap after it; the status cell's runs to the window's edge, where a
  // longer text can reach.
  int CellLeft(int column) const;
  int CellRight(int column) const;

  StsView* view_;
  int statusWidth_ = 0;
  std::array<int, ColumnCount> columnX_{};
  // A row drew a text its column lacked room for: the next paint lays out
  // and draws the whole table.
  bool relayout_ = false;
  // Where the status column ends on the page being printed; none on screen,
  // where the view scrolls to whatever a text needs.
  int statusEnd_ = CellWriter::NoLimit;
  // While printing, the status texts are set on lines: the room of the
  // first (from the status column) and of the others (from wrapIndent_).
  bool wrapping_ = false;
  int wrapFirst_ = 0, wrapRoom_ = 0, wrapIndent_ = 0;
  std::vector<int> printPages_;
  // Measured on the printer, for the printout at hand.
  TextWidthCache printWidths_;
  // Widths of the texts drawn on screen: names, link and alarm texts come
  // back on every paint.
  TextWidthCache widths_;
  std::wstring pendingStatus_;
  // Pane 0's text as last set, shown after the blackout's while one stands.
  std::wstring status_;
  bool blackout_ = false;
  bool drawnOld_[256] = {};
  // The time of the readings a row last showed as old, 0 for none.
  long oldReadingsAt_[256] = {};
  bool statusPosted_ = false;
  bool upToDate_[256] = {};
  // Per address: the columns its next row paint draws, and what the
  // window's cells show.
  std::array<unsigned char, 256> cellsToDraw_{};
  std::array<RowCells, 256> shown_;
  // Found by a row paint, asked for once it ends.
  struct MissedCells {
    int address, row;
    unsigned columns;
  };
  std::vector<MissedCells> missed_;
  boost::signals2::scoped_connection connection_;
  wxSize charSize_{0, 0};
};

}  // namespace PardeloStravon
