#pragma once
// A dialog smaller than its content. The toolkit gives a top-level window no
// scroll bars, so the controls stand on a content window that fills the
// dialog and carries the bars, in bands of rows (ControlBands.h); scrolling
// moves the bands. A band is shown once it comes into view (or next to the
// focus): until then the toolkit neither lays out nor realises its controls,
// which made opening a large table slow. Every control exists from the
// start and keeps its value, shown or not. Cells the user can never change
// may be drawn instead of made (DrawnCells.h).
#include <wx/dialog.h>

#include <functional>
#include <vector>

#include "platform/gui/ControlsHost.h"
#include "views/dialogs/DialogBuilder.h"
#include "views/dialogs/DrawnCells.h"
#include "views/dialogs/InterfItem.h"
#include "views/dialogs/ScrollModel.h"

class wxChildFocusEvent;
class wxMouseEvent;
class wxScrollWinEvent;
class wxSizeEvent;
class wxInitDialogEvent;

namespace PardeloStravon {
namespace Scroll {

class DlgScroll : public wxDialog {
 public:
  // Item 0 gives caption, frame, size and font; the others become the
  // controls on the content window, with room for their texts and for the
  // texts the edits will show (by item; DialogBuilder.h). Throws what the
  // builder throws. The items drawn says so for (disabled edits and check
  // boxes) are drawn, at the same place and with the same room, and get no
  // control.
  using DrawnItem = std::function<bool(const InterfItem&)>;
  DlgScroll(wxWindow* parent, const std::vector<InterfItem>& items, const ShownTexts& shown = {},
            const DrawnItem& drawn = {});
  ~DlgScroll() override;

  // The content's full size in pixels; the next resize sets the bars.
  void SetFullSize(int cx, int cy);

  wxWindow& Content() { return *content_; }
  // The controls in the items' order, each on a band of the content; the
  // drawn items have none.
  const std::vector<wxWindow*>& Controls() const { return controls_; }
  DrawnCells& Drawn() { return drawn_; }
  const DrawnCells& Drawn() const { return drawn_; }
  const ScrollModel& Model() const { return model_; }

  // One bar event or wheel message as the toolkit delivers them.
  void OnVScroll(ScrollCode code, int pos);
  void OnHScroll(ScrollCode code, int pos);
  // False when there was nothing to scroll.
  bool OnMouseWheel(int delta, int linesPerNotch);

  // Shows the band the control stands on, so that it can take the focus.
  void ShowBandOf(const wxWindow& control);
  // Scrolls the least that brings the control, on a band of the content,
  // into view (its top left corner, when it is larger than the view).
  void ScrollIntoView(const wxWindow& control);

 protected:
  // Runs when the dialog is shown: the content is taken to be as large as
  // the window until SetFullSize says otherwise, and scrolled to its origin.
  virtual void OnInitDialog();

 private:
  void OnInitDialogEvent(wxInitDialogEvent& event);
  void OnDialogSize(wxSizeEvent& event);
  void OnContentSize(wxSizeEvent& event);
  void OnScrollWin(wxScrollWinEvent& event);
  void OnWheel(wxMouseEvent& event);
  void OnChildFocus(wxChildFocusEvent& event);

  void Move(const ContentMove& move);
  void ShowBars();
  void FitBandsToControls();
  void PlaceDrawnCells(const std::vector<InterfItem>& items, const std::vector<std::size_t>& bandOf,
                       const std::vector<std::size_t>& drawnItems);
  void ShowBandsInView();
  void ShowBand(std::size_t band);
  std::size_t BandIndexOf(const wxWindow& control) const;

  Platform::ControlsHost* content_ = nullptr;
  std::vector<Platform::ControlsHost*> bands_;
  std::vector<wxWindow*> controls_;
  DrawnCells drawn_;
  ScrollModel model_;
  // The control the focus last moved to; only compared, never used.
  const wxWindow* lastFocus_ = nullptr;
};

}  // namespace Scroll
}  // namespace PardeloStravon
