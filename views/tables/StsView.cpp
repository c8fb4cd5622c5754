#include "views/tables/StsView.h"

#include <optional>

#include "document/QziDocIMFC.h"
#include "document/QziDocIStd.h"
#include "document/ShellServices.h"
#include "document/gui/ChildFrm.h"
#include "document/gui/QziDoc.h"
#include "foundation/catalogue/Dictionary.h"
#include "foundation/catalogue/Frames.h"
#include "foundation/catalogue/InstrTable.h"
#include "foundation/catalogue/Tokens.h"
#include "foundation/core/Assert.h"
#include "foundation/core/Clock.h"
#include "foundation/core/LogChannel.h"
#include "foundation/core/TextConv.h"
#include "foundation/core/TimeStamp.h"
#include "foundation/gui/TextDrawing.h"
#include "network/nodes/InstrNet.h"
#include "network/nodes/InstrNetOpt.h"
#include "network/schedule/Alarms.h"
#include "network/schedule/StatusTexts.h"
#include "platform/gui/ProgramIds.h"
#include "views/tables/TableGeometry.h"
#include "views/tables/TablePrint.h"
#include "views/tables/TableTexts.h"

#include <wx/dcclient.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <cstdlib>

wxIMPLEMENT_DYNAMIC_CLASS(PardeloStravon::StsView, wxView);

namespace PardeloStravon {

using Platform::DrawSurface;
using Platform::MM_LOMETRIC;

namespace {

constexpr COLORREF Red = RGB(255, 0, 0);
constexpr COLORREF DarkGreen = RGB(0, 128, 0);
constexpr COLORREF Grey = RGB(128, 128, 128);
// A dark yellow: the light one of the system's palette cannot be read on
// a white page or window (1.4:1); this one can (4.8:1).
constexpr COLORREF Yellow = RGB(140, 110, 0);

// Column positions of name, link, alarm and status text.
constexpr int ColName = 20;
constexpr int ColLink = 360;
constexpr int ColAlarm = 530;
constexpr int ColStatus = 930;
constexpr int Nominal[StsView::Impl::ColumnCount] = {ColName, ColLink, ColAlarm, ColStatus};

// The most room a column takes for its texts (60 widths of "X").
constexpr int WidestColumn = 1000;

std::wstring AlarmCell(int alarm, const std::wstring& alarmText) {
  return alarm != 0 ? ToWStr(alarm) + L" - " + alarmText : alarmText;
}

const std::wstring* StatusToken(DocSignal s) {
  switch (s) {
    case dsRxOk: return &CTW_RX_OK;
    case dsRxKo: return &CTW_RX_KO;
    case dsRyOk: return &CTW_RY_OK;
    case dsRyKo: return &CTW_RY_KO;
    case dsTyOk: return &CTW_TY_OK;
    case dsTyKo: return &CTW_TY_KO;
    case dsRgOk: return &CTW_RG_OK;
    case dsRgKo: return &CTW_RG_KO;
    case dsRhOk: return &CTW_RH_OK;
    case dsRhKo: return &CTW_RH_KO;
    case dsEditInstr: return &CTW_ID_EDIT_EDIT;
    case dsLanguage: return &CTW_ID_EDIT_LANGUAGE;
    case dsAddInstr: return &CTW_ID_EDIT_ADD;
    case dsRemoveInstr: return &CTW_ID_EDIT_REMOVE;
    case dsRxEnable: return &CTW_ID_EDIT_RX;
    case dsLogin: return &CTW_ID_EDIT_LOGIN;
    case dsLoginSup: return &CTW_ID_EDIT_LOGIN_SUP;
    case dsFontStatus: return &CTW_ID_EDIT_FONTFORSTATUS;
    default: return nullptr;
  }
}

COLORREF LinkColor(int link) {
  switch (link) {
    case 0: return Grey;
    case 1: return Yellow;
    case 2: return Red;
    case 3: return DarkGreen;
    case 4: return Yellow;
    default: return Red;
  }
}

}  // namespace

bool ShowsCurrentValues(const Node& node, long now, bool blackoutRaised) {
  const auto link = static_cast<Node::InstrLink>(node.State().link_);
  // A link that never answered or was not yet tried greys its row anyway.
  if (link != Node::int_link && link != Node::lost_link) return true;
  if (blackoutRaised) return false;
  return now - node.ReadingsTime() <= static_cast<long>(node.Opt().lostLinkDelay_);
}

StsView::StsView() {
  Target().OnCommand(Platform::ID_VIEW_CLOSE_STATUS, [this] { OnCloseStatus(); });
  Target().OnCommand(134, [this] { OnCatchMyTest(); });
}

StsView::~StsView() { pImpl_.reset(); }

void StsView::SetPaintProbe(PaintProbe probe) { probe_ = std::move(probe); }

TableImpl* StsView::Table() const { return pImpl_.get(); }

void StsView::MakeImpl() { pImpl_.reset(new Impl(*this)); }

void StsView::DropImpl() { pImpl_.reset(); }

void StsView::PaintTable(DrawSurface& dc, const wxRegion& update, bool rowPaint) {
  std::vector<int> drawn = pImpl_->Draw(dc, rowPaint, update, true);
  if (probe_) probe_(!rowPaint, drawn);
}

void StsView::OnCloseStatus() {
  ActivityLog << TimeStamp() + L" StatusView closure menu invocation\n";
  // The frame goes with its view, which lets the document know.
  if (ChildFrm* frame = Frame()) frame->Close(true);
}

void StsView::OnCatchMyTest() {
  ActivityLog << TimeStamp() + L" CatchMyTest OK!!!\n";
  Shell().ShowMessageBox(L"CatchMyTest OK!!!");
}

StsView::Impl::Impl(StsView& view) : view_(&view) {
  connection_ = view.Std().ConnectDocSignal([this](int address, DocSignal signal) { OnSignal(address, signal); });
  blackout_ = BlackoutRaised();
  SetStatus(L"");
  SetTitle();
  RefreshMenu();
}

std::wstring StsView::Impl::StatusText(int address, DocSignal signal) const {
  return SignalStatusText(view_->Net(), address, signal, &StatusToken);
}

void StsView::Impl::SetStatus(const std::wstring& text) {
  status_ = text;
  if (!blackout_) return view_->SetStatus(text);
  const std::wstring blackout = DictText(CTW_Net_Blackout_Raised);
  view_->SetStatus(text.empty() ? blackout : blackout + L" - " + text);
}

bool StsView::Impl::BlackoutRaised() const { return BlackoutAlarmStands(view_->Std().NetOpt()); }

bool StsView::Impl::WouldShowCurrent(int address, const Node& node, long now, bool blackout) const {
  const long readAt = node.ReadingsTime();
  if (oldReadingsAt_[address] != 0 && oldReadingsAt_[address] == readAt) return false;
  return ShowsCurrentValues(node, now, blackout);
}

bool StsView::Impl::ShowsCurrent(int address, const Node& node, long now, bool blackout) {
  if (WouldShowCurrent(address, node, now, blackout)) return true;
  const long readAt = node.ReadingsTime();
  if (readAt != 0) oldReadingsAt_[address] = readAt;
  return false;
}

void StsView::Impl::OnTick() {
  const bool blackout = BlackoutRaised();
  const long now = static_cast<long>(Now());
  const InstrNet& net = view_->Net();
  for (auto h = net.Begin(); h != net.End(); h = net.Next(h)) {
    if (!static_cast<bool>(h->second.Opt().act_) || !upToDate_[h->first]) continue;
    if (ShowsCurrent(h->first, h->second, now, blackout) == drawnOld_[h->first]) {
      upToDate_[h->first] = false;
      InvalidateRow(h->first);
    }
  }
  if (blackout == blackout_) return;
  blackout_ = blackout;
  SetStatus(status_);
}

void StsView::Impl::SetStatusSoon(const std::wstring& text) {
  pendingStatus_ = text;
  if (statusPosted_) return;
  TableWindow* window = view_->Window();
  if (!window) return SetStatus(text);
  statusPosted_ = true;
  // A pane shown at once paints the frame, and with it the rows pending:
  // a tick's results would paint once each.
  window->CallAfter([window] {
    auto* view = dynamic_cast<StsView*>(window->View());
    if (Impl* impl = view ? view->GetImpl() : nullptr) impl->ShowPendingStatus();
  });
}

void StsView::Impl::ShowPendingStatus() {
  statusPosted_ = false;
  SetStatus(pendingStatus_);
}

void StsView::Impl::SetTitle() { view_->SetCaption(CTW_Status_Title); }

void StsView::Impl::RefreshMenu() { view_->RefreshMenu(); }

void StsView::Impl::OnSignal(int address, DocSignal signal) {
  ASSERT_THROW(0 <= address && address <= 255, L"Address out of range");
  const std::wstring text = StatusText(address, signal);
  switch (signal) {
    case dsLanguage:
      SetTitle();
      RefreshMenu();
      [[fallthrough]];
    case dsRxOk:
    case dsRxKo:
    case dsRyOk:
    case dsRyKo:
    case dsTyOk:
    case dsTyKo:
    case dsRgOk:
    case dsRgKo:
    case dsRhOk:
    case dsRhKo:
      upToDate_[address] = false;
      InvalidateRow(address);
      SetStatusSoon(text);
      break;
    case dsEditInstr:
    case dsAddInstr:
    case dsRemoveInstr:
    case dsFontStatus:
      if (signal == dsFontStatus) widths_.Clear();
      SetStatus(text);
      view_->MeasureOnClient();
      upToDate_[0] = false;
      view_->InvalidateAll();
      break;
    case dsTimeFormat:
      // Durations change their form: every row and the columns' room.
      upToDate_[0] = false;
      view_->InvalidateAll();
      break;
    case dsRxEnable:
    case dsLogin:
    case dsLoginSup: SetStatus(text); break;
    case dsTick: OnTick(); break;
    default: break;
  }
}

void StsView::Impl::InvalidateRow(int address) {
  // While a whole paint is pending every row is drawn anyway.
  if (address == 0 || !upToDate_[0]) {
    view_->InvalidateAll();
    return;
  }
  const InstrNet& net = view_->Net();
  const int k = net.ActiveRank(address);
  if (k == 0) return;
  const Node& node = net.GetPresent(address);
  // Texts cost most to draw: on the window a result draws its status cell,
  // and the others only where they would change. A row out of sight is not
  // worth comparing.
  const int cy = charSize_.GetHeight();
  const wxRect strip = view_->LogicalToClient(0, k * cy - 10, CellRight(3), (k + 1) * cy - 9);
  TableWindow* window = view_->Window();
  unsigned columns = AllColumns;
  if (window && strip.Intersects(wxRect(window->GetClientSize()))) {
    const bool current = WouldShowCurrent(address, node, static_cast<long>(Now()), BlackoutRaised());
    columns = ChangedCells(address, CellsOf(node, current)) | StatusColumn;
  }
  InvalidateCells(address, k, columns);
}

void StsView::Impl::InvalidateCells(int address, int row, unsigned columns) {
  // From the first cell asked for to the row's end: the toolkit paints the
  // box around what is invalid, and a cell inside it must be drawn.
  int first = 0;
  while (first + 1 < ColumnCount && !(columns & (1u << first))) ++first;
  cellsToDraw_[address] |= static_cast<unsigned char>(AllColumns & ~((1u << first) - 1));
  upToDate_[address] = false;
  const int cy = charSize_.GetHeight();
  const int top = row * cy - 10;
  view_->InvalidateStrip(CellLeft(first), top, CellRight(ColumnCount - 1), top + cy + 1);
}

int StsView::Impl::CellLeft(int column) const {
  return column == 0 ? 0 : columnX_[column] - XPos(ColumnGapPosition) / 2;
}

int StsView::Impl::CellRight(int column) const {
  if (column + 1 < ColumnCount) return CellLeft(column + 1);
  // The window's right edge, or the widest status text's where that is
  // further.
  TableWindow* window = view_->Window();
  const int edge = window ? static_cast<int>(std::ceil((window->GetClientSize().GetWidth() + 2) / TableView::WindowScale()))
                          : 0;
  int scrolled = 0;
  if (window) window->CalcUnscrolledPosition(0, 0, &scrolled, nullptr);
  return std::max(columnX_[3] + statusWidth_, static_cast<int>(std::ceil(scrolled / TableView::WindowScale())) + edge);
}

StsView::Impl::RowCells StsView::Impl::CellsOf(const std::wstring& name, int link, const std::wstring& linkText,
                                               int alarm, const std::wstring& alarmText,
                                               const std::wstring& statusText, bool current) {
  // Values of a link that never answered, or old ones, are not to be read
  // as the plant's present.
  const bool greyed = (link >= 0 && link <= 2) || !current;
  RowCells cells;
  cells.texts = {name, linkText, AlarmCell(alarm, alarmText), statusText};
  cells.colors = {FontColor, LinkColor(link), greyed ? Grey : alarm != 0 ? Red : DarkGreen, greyed ? Grey : FontColor};
  return cells;
}

std::wstring StsView::Impl::StatusTextOf(const Node& node) const {
  return NodeStatusText(node, view_->Std().GetTmDhms());
}

StsView::Impl::RowCells StsView::Impl::CellsOf(const Node& node, bool current) const {
  const int alarm = AlarmCode(node.Type().Pars(), node.Values());
  const int link = static_cast<int>(static_cast<Node::InstrLink>(node.State().link_));
  return CellsOf(node.Opt().nm_, link, LinkText(static_cast<Node::InstrLink>(link)), alarm,
                 node.Type().AlarmText(alarm), StatusTextOf(node), current);
}

unsigned StsView::Impl::ChangedCells(int address, const RowCells& cells) const {
  const RowCells& shown = shown_[address];
  unsigned changed = 0;
  for (int column = 0; column < ColumnCount; ++column)
    if (cells.texts[column] != shown.texts[column] || cells.colors[column] != shown.colors[column])
      changed |= 1u << column;
  return changed;
}

void StsView::Impl::Measure(DrawSurface& dc) {
  if (dc.GetMapMode() != MM_LOMETRIC) dc.SetMapMode(MM_LOMETRIC);
  QziDocIMFC& fonts = view_->Fonts();
  FontSelector font(dc, fonts.sLF_, static_cast<COLORREF>(static_cast<unsigned long>(fonts.sRGB_)));
  const wxSize before = charSize_;
  charSize_.SetHeight(LineStep(TextExtent(dc, L"Xgy").GetHeight()));
  charSize_.SetWidth(TextExtent(dc, L"X").GetWidth());
  if (charSize_ != before) widths_.Clear();
}

int StsView::Impl::XPos(int n) const { return XPosOf(n, charSize_.GetWidth()); }

void StsView::Impl::Layout(DrawSurface& dc, TextWidthCache* widths) {
  QziDocIMFC& fonts = view_->Fonts();
  FontSelector font(dc, fonts.sLF_, static_cast<COLORREF>(static_cast<unsigned long>(fonts.sRGB_)));
  const int widest = XPos(WidestColumn);
  std::array<int, ColumnCount> need{};
  auto fit = [&](int column, const std::wstring& text) {
    need[column] = std::max(need[column], std::min(BoundedWidth(dc, text, widest, widths), widest));
  };
  fit(0, DictText(CTW_Name));
  fit(1, DictText(CTW_Link));
  fit(2, DictText(CTW_Alarm));
  // Every state's text: a link that changes state needs no new layout.
  for (int k = 0; k <= 5; ++k) fit(1, LinkText(static_cast<Node::InstrLink>(k)));
  const InstrNet& net = view_->Net();
  for (auto h = net.Begin(); h != net.End(); h = net.Next(h)) {
    const Node& node = h->second;
    if (!static_cast<bool>(node.Opt().act_)) continue;
    fit(0, node.Opt().nm_);
    const int alarm = AlarmCode(node.Type().Pars(), node.Values());
    fit(2, AlarmCell(alarm, node.Type().AlarmText(alarm)));
  }
  // Two gaps between a text and the next column: the cut keeps one.
  const int gap = XPos(2 * ColumnGapPosition);
  for (int i = 0; i < ColumnCount; ++i) {
    columnX_[i] = XPos(Nominal[i]);
    if (i > 0) columnX_[i] = std::max(columnX_[i], columnX_[i - 1] + need[i - 1] + gap);
  }
}

int StsView::Impl::ColumnEnd(int column) const {
  if (column + 1 >= ColumnCount) return statusEnd_;
  return columnX_[column + 1] - XPos(ColumnGapPosition);
}

wxSize StsView::Impl::ContentSize(bool setScroll) {
  const int active = view_->Net().CountActive();
  const wxSize extent(columnX_[3] + statusWidth_, 10 - (active + 2) * charSize_.GetHeight());
  if (setScroll) view_->SetContentExtent(extent.GetWidth(), extent.GetHeight());
  return extent;
}

std::vector<int> StsView::Impl::Draw(DrawSurface& dc, bool rowPaint, const wxRegion& update, bool onWindow) {
  if (dc.GetMapMode() != MM_LOMETRIC) dc.SetMapMode(MM_LOMETRIC);
  // Any paint but one of the strips the row signals asked for draws all.
  if (!rowPaint) upToDate_[0] = false;
  const bool full = !upToDate_[0];
  if (full) {
    Measure(dc);
    Layout(dc, &widths_);
    relayout_ = false;
  }
  // Rows the update region does not touch are not drawn: none of their
  // pixels would show.
  auto [firstRow, lastRow] = view_->RowsTouched(update, charSize_.GetHeight());
  if (update.IsEmpty()) firstRow = 0, lastRow = INT_MAX;
  CellWriter cells(dc, &widths_);
  missed_.clear();
  std::vector<int> drawn = DrawRows(cells, 0, view_->Net().CountActive(), full, firstRow, lastRow, onWindow);
  for (bool& flag : upToDate_) flag = true;
  cellsToDraw_.fill(0);
  // Cells that changed after their row's strips were asked for (values
  // that went old meanwhile) are outside this paint: the next one draws them.
  for (const MissedCells& m : missed_) InvalidateCells(m.address, m.row, m.columns);
  missed_.clear();
  ContentSize(true);
  // A whole paint laid the columns out for what it drew: only a row's new
  // text can want more room (and a whole paint never asks for another).
  if (relayout_ && !full) {
    // A new alarm or name wider than its column: the columns move.
    upToDate_[0] = false;
    view_->InvalidateAll();
  }
  relayout_ = false;
  return drawn;
}

std::vector<int> StsView::Impl::DrawRows(CellWriter& cells, int from, int to, bool full, int firstRow,
                                         int lastRow, bool onWindow) {
  DrawSurface& dc = cells.Dc();
  std::vector<int> drawn;
  QziDocIMFC& fonts = view_->Fonts();
  FontSelector font(dc, fonts.sLF_, static_cast<COLORREF>(static_cast<unsigned long>(fonts.sRGB_)));
  if (full && firstRow <= 0) DrawRow(cells, true, 0, L"", 0, L"", 0, L"", L"");
  const InstrNet& net = view_->Net();
  auto h = net.Begin();
  for (int passed = 0; passed < from && h != net.End(); h = net.Next(h))
    if (static_cast<bool>(h->second.Opt().act_)) ++passed;
  int count = 0;
  // The line the next row starts on: on screen a row takes one.
  int line = 1;
  const long now = static_cast<long>(Now());
  const bool blackout = BlackoutRaised();
  for (; from < to && h != net.End(); h = net.Next(h)) {
    const Node& node = h->second;
    if (!static_cast<bool>(node.Opt().act_)) continue;
    ++count;
    ++from;
    if (!full && upToDate_[h->first]) continue;
    if (count < firstRow) continue;
    if (count > lastRow) break;
    const InstrPars pars = node.Type().Pars();
    const InstrParValues values = node.Values();
    const int alarm = AlarmCode(pars, values);
    const int link = static_cast<int>(static_cast<Node::InstrLink>(node.State().link_));
    const bool current = ShowsCurrent(h->first, node, now, blackout);
    drawnOld_[h->first] = !current;
    const std::wstring linkText = LinkText(static_cast<Node::InstrLink>(link));
    const std::wstring alarmText = node.Type().AlarmText(alarm);
    const std::wstring statusText = StatusTextOf(node);
    unsigned columns = AllColumns;
    if (onWindow) {
      const RowCells now = CellsOf(node.Opt().nm_, link, linkText, alarm, alarmText, statusText, current);
      if (!full) {
        columns = cellsToDraw_[h->first];
        if (const unsigned missed = ChangedCells(h->first, now) & ~columns)
          missed_.push_back({h->first, count, missed});
      }
      RowCells& shown = shown_[h->first];
      for (int column = 0; column < ColumnCount; ++column)
        if (columns & (1u << column)) {
          shown.texts[column] = now.texts[column];
          shown.colors[column] = now.colors[column];
        }
    }
    line += DrawRow(cells, false, wrapping_ ? line : count, node.Opt().nm_, link, linkText, alarm, alarmText,
                    statusText, current, columns);
    drawn.push_back(h->first);
  }
  return drawn;
}

int StsView::Impl::DrawRow(CellWriter& cells, bool header, int row, const std::wstring& name, int link,
                            const std::wstring& linkText, int alarm, const std::wstring& alarmText,
                            const std::wstring& statusText, bool current, unsigned columns) {
  DrawSurface& dc = cells.Dc();
  const int y = header ? -10 : row * charSize_.GetHeight() - 10;
  // A text wider than its column's room, where the column could grow: the
  // columns were laid out before it came.
  auto cell = [&](const std::wstring& text, int column) {
    const int w = cells.Cell(text, columnX_[column], y, ColumnEnd(column));
    if (column + 1 < ColumnCount && columnX_[column] + w > ColumnEnd(column) && w < XPos(WidestColumn))
      relayout_ = true;
    return w;
  };
  if (header) {
    cell(DictText(CTW_Name), 0);
    cell(DictText(CTW_Link), 1);
    cell(DictText(CTW_Alarm), 2);
    cell(DictText(CTW_Status), 3);
    return 1;
  }
  const RowCells shown = CellsOf(name, link, linkText, alarm, alarmText, statusText, current);
  for (int column = 0; column + 1 < ColumnCount; ++column) {
    if (!(columns & (1u << column))) continue;
    std::optional<TextColorSelector> color;
    if (shown.colors[column] != FontColor) color.emplace(dc, shown.colors[column]);
    cell(shown.texts[column], column);
  }
  if (!(columns & StatusColumn)) return 1;
  std::optional<TextColorSelector> grey;
  if (shown.colors[3] != FontColor) grey.emplace(dc, shown.colors[3]);
  if (wrapping_) {
    // Each line was measured to fit the page: none is cut.
    const std::vector<std::wstring> lines = PrintedStatusLines(dc, statusText);
    for (std::size_t k = 0; k < lines.size(); ++k)
      cells.Cell(lines[k], k == 0 ? columnX_[3] : wrapIndent_, y + static_cast<int>(k) * charSize_.GetHeight());
    return static_cast<int>(lines.size());
  }
  const int w = cell(statusText, 3);
  if (statusWidth_ < w) statusWidth_ = w;
  return 1;
}

PrintPlan StsView::Impl::PlanPage(DrawSurface& dc, TablePrintInfo& info) {
  {
    const int previous = dc.SetMapMode(MM_LOMETRIC);
    Layout(dc, &printWidths_);
    dc.SetMapMode(previous);
  }
  // The window lays its columns out again for its own font's measures.
  upToDate_[0] = false;
  view_->InvalidateAll();
  PrintedTable table;
  table.columns.assign(columnX_.begin(), columnX_.end());
  table.textHeight = TextHeightOfLineStep(charSize_.GetHeight());
  // Counted at the pitch the rows are drawn at, so the page fills.
  table.pitch = std::abs(charSize_.GetHeight());
  table.key = columnX_[1];
  table.rows = view_->Net().CountActive();
  table.oneBand = true;
  // The page is laid out to the status texts as the printer measures them,
  // so that no row runs past the printable frame. As wide as the widest
  // status text needs, where that prints legibly; else as wide as prints
  // legibly, and the longer texts take several lines.
  const int gap = XPos(ColumnGapPosition);
  int widest = 0, header = 0;
  {
    const int previous = dc.SetMapMode(MM_LOMETRIC);
    widest = WidestStatusText(dc, &printWidths_);
    QziDocIMFC& fonts = view_->Fonts();
    FontSelector font(dc, fonts.sLF_, static_cast<COLORREF>(static_cast<unsigned long>(fonts.sRGB_)));
    header = BoundedWidth(dc, DictText(CTW_Status), WidestCell, &printWidths_);
    dc.SetMapMode(previous);
  }
  const int natural = columnX_[3] + widest;
  const int legible = LegibleBandWidth(PrintableSize(dc, info).GetWidth(), table.textHeight);
  table.width = std::min(natural, std::max(legible, columnX_[3] + header + gap));
  wrapping_ = table.width < natural;
  wrapFirst_ = table.width - columnX_[3] - gap;
  // A status column narrower than a third of the page goes on from the
  // link column, under the link and the alarm.
  wrapIndent_ = 3 * wrapFirst_ >= table.width ? columnX_[3] : columnX_[1];
  wrapRoom_ = table.width - wrapIndent_ - gap;
  const PrintPlan plan = PlanPrintedPage(dc, info, table);

  // The rows of each page: as many as their lines leave room for under the
  // header, at least one.
  printPages_.clear();
  const int room = std::max(1, plan.linesPerBand - plan.headerLines);
  const InstrNet& net = view_->Net();
  int row = 0, used = 0;
  const int previous = dc.SetMapMode(MM_LOMETRIC);
  {
    QziDocIMFC& fonts = view_->Fonts();
    FontSelector font(dc, fonts.sLF_, static_cast<COLORREF>(static_cast<unsigned long>(fonts.sRGB_)));
    for (auto h = net.Begin(); h != net.End(); h = net.Next(h)) {
      if (!static_cast<bool>(h->second.Opt().act_)) continue;
      const int lines = wrapping_ ? static_cast<int>(PrintedStatusLines(dc, StatusTextOf(h->second)).size()) : 1;
      if (printPages_.empty() || (used > 0 && used + lines > room)) {
        printPages_.push_back(row);
        used = 0;
      }
      used += lines;
      ++row;
    }
  }
  dc.SetMapMode(previous);
  printPages_.push_back(row);
  return plan;
}

std::vector<std::wstring> StsView::Impl::PrintedStatusLines(DrawSurface& dc, const std::wstring& text) {
  bool cut = false;
  const std::wstring shown = ShowablePart(dc, text, WidestCell, &cut);
  return WrapStatusText(shown, wrapFirst_, wrapRoom_,
                        [&](const std::wstring& t) { return printWidths_.Width(dc, t); });
}

int StsView::Impl::WidestStatusText(DrawSurface& dc, TextWidthCache* widths) {
  QziDocIMFC& fonts = view_->Fonts();
  FontSelector font(dc, fonts.sLF_, static_cast<COLORREF>(static_cast<unsigned long>(fonts.sRGB_)));
  int widest = BoundedWidth(dc, DictText(CTW_Status), WidestCell, widths);
  const InstrNet& net = view_->Net();
  for (auto h = net.Begin(); h != net.End(); h = net.Next(h))
    if (static_cast<bool>(h->second.Opt().act_))
      widest = std::max(widest, BoundedWidth(dc, StatusTextOf(h->second), WidestCell, widths));
  return widest;
}

int StsView::Impl::RowsPerPage(DrawSurface& dc, TablePrintInfo& info) {
  const int rows = PlanPage(dc, info).rowsPerPage;
  wrapping_ = false;
  return rows;
}

wxSize StsView::Impl::PrintPageSize(DrawSurface& dc, TablePrintInfo* info, bool setup) {
  return PardeloStravon::PrintPageSize(dc, info, ContentSize(false).GetWidth(), setup);
}

int StsView::Impl::BeginPrinting(DrawSurface& dc, TablePrintInfo& info) {
  printWidths_.Clear();
  PlanPage(dc, info);
  wrapping_ = false;
  // An empty table has no page to print.
  return static_cast<int>(printPages_.size()) - 1;
}

void StsView::Impl::OnPrint(DrawSurface& dc, TablePrintInfo& info) {
  const PrintPlan plan = PlanPage(dc, info);
  const int p = info.curPage;
  const int pages = static_cast<int>(printPages_.size()) - 1;
  const int first = p >= 1 && p <= pages ? printPages_[p - 1] : 0;
  const int last = p >= 1 && p <= pages ? printPages_[p] : 0;
  QziDocIMFC& fonts = view_->Fonts();
  // A text that grew since the page was laid out is cut at the page's edge.
  statusEnd_ = plan.bands.empty() ? CellWriter::NoLimit : plan.bands.back().right;
  try {
    PrintBandedPage(dc, info, plan, std::abs(charSize_.GetHeight()), fonts.sLF_,
                    static_cast<COLORREF>(static_cast<unsigned long>(fonts.sRGB_)), DictText(CTW_Status),
                    [&](CellWriter& cells) { DrawRows(cells, first, last, true); }, &printWidths_);
  } catch (...) {
    statusEnd_ = CellWriter::NoLimit;
    wrapping_ = false;
    throw;
  }
  statusEnd_ = CellWriter::NoLimit;
  wrapping_ = false;
}

const std::wstring& StsView::PrintTitleToken() const { return CTW_Status; }


}  // namespace PardeloStravon
