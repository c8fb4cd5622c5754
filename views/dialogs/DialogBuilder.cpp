#include "views/dialogs/DialogBuilder.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/control.h>
#include <wx/stattext.h>
#include <wx/settings.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/gui/CommandIds.h"
#include "platform/gui/CompactControls.h"
#include "platform/gui/InheritedFont.h"
#include "platform/gui/InvisibleChar.h"
#include "platform/gui/NaturalSize.h"
#include "platform/gui/SimpleComboBox.h"
#include "platform/gui/WindowStyles.h"
#include "views/dialogs/DialogMetrics.h"

namespace PardeloStravon {
namespace {

using namespace Platform;

// An edit this many dialog units high or less holds one line of text.
constexpr int OneLineHeight = 16;

// Pixels kept between a label's text and what stands right of it.
constexpr int LabelSpacing = 4;

// A check box the user cannot change by clicking: the program sets it, a
// click only tells the dialog.
class ManualCheckBox : public InheritedFont<wxCheckBox> {
 public:
  ManualCheckBox(wxWindow* parent, int id, const wxString& text, const wxPoint& pos, const wxSize& size,
                 long style)
      : InheritedFont<wxCheckBox>(parent, id, text, pos, size, style) {
    Bind(wxEVT_CHECKBOX, &ManualCheckBox::OnClicked, this);
  }

  void SetValue(bool value) override {
    kept_ = value ? wxCHK_CHECKED : wxCHK_UNCHECKED;
    wxCheckBox::SetValue(value);
  }

 protected:
  void DoSet3StateValue(wxCheckBoxState state) override {
    // The toolkit sets the indeterminate state through SetValue(true):
    // the state asked for is kept after it.
    wxCheckBox::DoSet3StateValue(state);
    kept_ = state;
  }

 private:
  void OnClicked(wxCommandEvent& event) {
    Set3StateValue(kept_);
    event.Skip();
  }

  wxCheckBoxState kept_ = wxCHK_UNCHECKED;
};

// The window manager's title font (a bold sans of 8 points in the usual
// themes) and the room its caption buttons and icon take beside the title.
const wxFont& TitleFont() {
  static const wxFont font(wxFontInfo(8).Family(wxFONTFAMILY_SWISS).FaceName(L"Sans").Bold());
  return font;
}
constexpr int CaptionButtonsRoom = 140;

// Whether the text, wrapped at blanks, takes at most the given lines of the width.
bool WrapsWithin(const DialogMetrics& metrics, const std::wstring& text, int width, int lines) {
  int used = 1, line = 0;
  const int blank = metrics.TextExtent(L" ").x;
  std::size_t at = 0;
  while (at <= text.size()) {
    std::size_t end = text.find(L' ', at);
    if (end == std::wstring::npos) end = text.size();
    const int word = metrics.TextExtent(text.substr(at, end - at)).x;
    if (word > width) return false;
    if (line > 0 && line + blank + word > width) {
      if (++used > lines) return false;
      line = word;
    } else {
      line += (line > 0 ? blank : 0) + word;
    }
    at = end + 1;
  }
  return true;
}

// The width in dialog units a label's text needs; 0 for no text.
int LabelWidthNeeded(const DialogMetrics& metrics, const InterfItem& item, const std::wstring& text) {
  if (text.empty()) return 0;
  const int lines = std::max(1, metrics.RectToPixels(item).height / std::max(1, metrics.LineHeight()));
  const int oneLine = metrics.TextExtent(text).x;
  // A pixel more than the measure: the toolkit's layout rounds its own way;
  // and a space, so that the text does not touch the field beside it.
  if (lines == 1) return metrics.WidthToUnits(oneLine + 1 + LabelSpacing);
  // A label of several lines wraps: the least width whose wrapping fits.
  for (int cx = item.cx_;; ++cx) {
    const int px = metrics.ToPixels(cx, 0).x;
    if (px >= oneLine || WrapsWithin(metrics, text, px, lines)) return cx;
  }
}

// The width in dialog units an edit needs to show the text whole: the
// text, a pixel for the caret, and the frame and padding of a framed edit.
int EditWidthNeeded(const DialogMetrics& metrics, const InterfItem& item, const std::wstring& text) {
  if (text.empty()) return 0;
  const bool framed = (item.style_ & WS_BORDER) || (item.exStyle_ & WS_EX_CLIENTEDGE);
  return metrics.WidthToUnits(metrics.TextExtent(text).x + (framed ? 8 : 2));
}

// The text an edit will show, when the dialog says so.
const std::wstring* ShownText(const ShownTexts* shown, std::size_t i, const InterfItem& item) {
  if ((item.atom_ & 0xFFFF) != ClassEdit || shown == nullptr || i >= shown->size() || (*shown)[i].empty())
    return nullptr;
  return &(*shown)[i];
}

bool IsCheckBox(const InterfItem& item) {
  if ((item.atom_ & 0xFFFF) != ClassButton) return false;
  const WinStyle kind = item.style_ & BS_TYPEMASK;
  return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE || kind == BS_AUTO3STATE;
}

// The width in dialog units the control's text needs; 0 when it holds none.
// boxWidth: the pixels a check box without text takes, measured on the
// first such box (they all look alike) and kept for the others.
int TextWidthNeeded(const DialogMetrics& metrics, const InterfItem& item, wxWindow& control, int& boxWidth) {
  const int atom = item.atom_ & 0xFFFF;
  if (atom != ClassStatic && atom != ClassButton) return 0;
  const std::wstring text = wxControl::RemoveMnemonics(control.GetLabel()).ToStdWstring();
  if (text.empty() && IsCheckBox(item)) {
    // The box itself must show whole.
    if (boxWidth < 0) boxWidth = NaturalWidth(control);
    return metrics.WidthToUnits(boxWidth);
  }
  if (text.empty()) return 0;
  if (atom == ClassStatic) return LabelWidthNeeded(metrics, item, text);
  // The toolkit's own width: frame, padding, box and text.
  return metrics.WidthToUnits(NaturalWidth(control));
}

int WxIdOf(const InterfItem& item) { return item.id_ == -1 ? wxID_ANY : ToWxId(item.id_); }

[[noreturn]] void CannotBuild(const InterfItem& item) {
  throw std::invalid_argument("No control of class " + std::to_string(item.atom_) + " with style " +
                              std::to_string(item.style_) + " can be built (id " + std::to_string(item.id_) +
                              ")");
}

wxWindow* MakeButton(wxWindow& parent, const InterfItem& item, const wxPoint& pos, const wxSize& size) {
  const WinStyle kind = item.style_ & BS_TYPEMASK;
  if (kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON) {
    auto* button = new InheritedFont<wxButton>(&parent, WxIdOf(item), item.text_, pos, size);
    if (kind == BS_DEFPUSHBUTTON) button->SetDefault();
    return button;
  }
  const bool threeState = kind == BS_3STATE || kind == BS_AUTO3STATE;
  const bool automatic = kind == BS_AUTOCHECKBOX || kind == BS_AUTO3STATE;
  if (!threeState && kind != BS_CHECKBOX && kind != BS_AUTOCHECKBOX) CannotBuild(item);
  long style = threeState ? wxCHK_3STATE : wxCHK_2STATE;
  if (threeState && automatic) style |= wxCHK_ALLOW_3RD_STATE_FOR_USER;
  if (item.style_ & BS_LEFTTEXT) style |= wxALIGN_RIGHT;
  wxCheckBox* box = automatic ? new InheritedFont<wxCheckBox>(&parent, WxIdOf(item), item.text_, pos, size, style)
                              : new ManualCheckBox(&parent, WxIdOf(item), item.text_, pos, size, style);
  if (item.style_ & BS_LEFTTEXT) PutBoxAtFarEdge(*box);
  return box;
}

wxWindow* MakeEdit(wxWindow& parent, const InterfItem& item, const wxPoint& pos, const wxSize& size) {
  long style = 0;
  if (item.style_ & ES_RIGHT)
    style |= wxTE_RIGHT;
  else if (item.style_ & ES_CENTER)
    style |= wxTE_CENTRE;
  if (item.style_ & ES_READONLY) style |= wxTE_READONLY;
  if (item.style_ & ES_PASSWORD) style |= wxTE_PASSWORD;
  if ((item.style_ & ES_MULTILINE) && item.cy_ > OneLineHeight) style |= wxTE_MULTILINE;
  const bool framed = (item.style_ & WS_BORDER) || (item.exStyle_ & WS_EX_CLIENTEDGE);
  if (framed || (style & wxTE_MULTILINE)) {
    auto* edit = new InheritedFont<wxTextCtrl>(&parent, WxIdOf(item), item.text_, pos, size,
                                               style | (framed ? wxBORDER_DEFAULT : wxBORDER_NONE));
    // The toolkit draws a read-only box as white as one that takes keys.
    if (style & wxTE_READONLY) edit->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    return edit;
  }
  // A one-line edit without a frame loses it through the shared rule; the
  // flag is set afterwards, where it only tells what the edit is.
  auto* edit = new InheritedFont<wxTextCtrl>(&parent, WxIdOf(item), item.text_, pos, size, style);
  MakeFrameless(*edit);
  edit->SetWindowStyleFlag(edit->GetWindowStyleFlag() | wxBORDER_NONE);
  return edit;
}

wxWindow* MakeStatic(wxWindow& parent, const InterfItem& item, const wxPoint& pos, const wxSize& size) {
  long style = wxST_NO_AUTORESIZE;
  switch (item.style_ & SS_TYPEMASK) {
    case SS_LEFT: style |= wxALIGN_LEFT; break;
    case SS_CENTER: style |= wxALIGN_CENTRE_HORIZONTAL; break;
    case SS_RIGHT: style |= wxALIGN_RIGHT; break;
    default: CannotBuild(item);
  }
  auto* label = new InheritedFont<wxStaticText>(&parent, WxIdOf(item), item.text_, pos, size, style);
  LayOutLabel(*label, (item.style_ & SS_CENTERIMAGE) != 0);
  return label;
}

wxWindow* MakeCombo(wxWindow& parent, const InterfItem& item, const wxPoint& pos, const wxSize& size) {
  if ((item.style_ & 0x3) != CBS_SIMPLE) CannotBuild(item);
  auto* combo = new SimpleComboBox(&parent, WxIdOf(item), pos, size, (item.exStyle_ & WS_EX_RIGHT) != 0);
  combo->SetText(item.text_);
  return combo;
}

}  // namespace

wxFont DialogFont(const InterfItem& dialog) {
  std::wstring face = dialog.FontNameUsed();
  if (face == L"Arial" || face == L"MS Shell Dlg") face = L"Liberation Sans";
  return wxFont(wxFontInfo(dialog.FontSizeUsed()).FaceName(face));
}

int TitleWidthNeeded(const wxTopLevelWindow& window) {
  const std::wstring title = window.GetTitle().ToStdWstring();
  if (title.empty()) return 0;
  int w = 0, h = 0;
  window.GetTextExtent(title, &w, &h, nullptr, nullptr, &TitleFont());
  return w + CaptionButtonsRoom;
}

long DialogFrameStyle(std::uint32_t style) {
  long frame = 0;
  if ((style & WS_CAPTION) == WS_CAPTION) frame |= wxCAPTION;
  if (style & WS_SYSMENU) frame |= wxSYSTEM_MENU | wxCLOSE_BOX;
  if (style & WS_THICKFRAME) frame |= wxRESIZE_BORDER;
  // On a top-level window the tab-stop bit is the maximise box.
  if (style & WS_MAXIMIZEBOX) frame |= wxMAXIMIZE_BOX;
  return frame;
}

wxRect DialogRectToPixels(wxWindow& window, const InterfItem& item) {
  return DialogMetrics::Of(window).RectToPixels(item);
}

wxSize DialogSizeToPixels(wxWindow& window, const InterfItem& dialog) {
  return DialogMetrics::Of(window).SizeToPixels(dialog);
}

wxPoint OriginIn(const wxWindow& parent, const wxWindow& window) {
  wxPoint origin;
  for (const wxWindow* w = &window; w != nullptr && w != &parent; w = w->GetParent()) origin += w->GetPosition();
  return origin;
}

std::vector<wxWindow*> BuildControls(wxWindow& parent, const std::vector<InterfItem>& items, std::size_t first) {
  return BuildControls(parent, items, first, [&parent](std::size_t) -> wxWindow& { return parent; });
}

std::vector<wxWindow*> BuildControls(wxWindow& parent, const std::vector<InterfItem>& items, std::size_t first,
                                     const ControlParent& standsOn) {
  const DialogMetrics& metrics = DialogMetrics::Of(parent);
  std::vector<wxWindow*> controls;
  controls.reserve(items.size());
  for (std::size_t i = first; i < items.size(); ++i) {
    const InterfItem& item = items[i];
    wxWindow& host = standsOn(i);
    const wxRect rect = metrics.RectToPixels(item);
    const wxPoint pos = rect.GetPosition() - OriginIn(parent, host);
    const wxSize size = rect.GetSize();
    wxWindow* control = nullptr;
    switch (item.atom_ & 0xFFFF) {
      case ClassButton: control = MakeButton(host, item, pos, size); break;
      case ClassEdit: control = MakeEdit(host, item, pos, size); break;
      case ClassStatic: control = MakeStatic(host, item, pos, size); break;
      case ClassComboBox: control = MakeCombo(host, item, pos, size); break;
      default: CannotBuild(item);
    }
    MakeCompact(*control);
    // Before it is disabled: the toolkit would look for the character again.
    SettleInvisibleChar(*control);
    // The toolkit may have asked for more room; the template's rectangle holds.
    control->SetSize(pos.x, pos.y, size.x, size.y);
    if (item.style_ & WS_DISABLED) control->Disable();
    if (!(item.style_ & WS_VISIBLE)) control->Hide();
    controls.push_back(control);
  }
  return controls;
}

void PlanLabelsRoom(wxWindow& parent, const std::vector<InterfItem>& items, std::size_t first, int splitY,
                    const ShownTexts* shown) {
  DialogMetrics& metrics = DialogMetrics::Of(parent);
  std::vector<TextSpan> spans[2];
  for (std::size_t i = first; i < items.size(); ++i) {
    const InterfItem& item = items[i];
    if (const std::wstring* text = ShownText(shown, i, item)) {
      spans[item.y_ + item.cy_ <= splitY ? 0 : 1].push_back({item.x_, item.cx_, EditWidthNeeded(metrics, item, *text)});
      continue;
    }
    if ((item.atom_ & 0xFFFF) != ClassStatic) continue;
    const std::wstring text = wxControl::RemoveMnemonics(item.text_).ToStdWstring();
    spans[item.y_ + item.cy_ <= splitY ? 0 : 1].push_back({item.x_, item.cx_, LabelWidthNeeded(metrics, item, text)});
  }
  metrics.SetRoom(TextRoom::For(spans[0]), TextRoom::For(spans[1]), splitY);
}

bool GiveTextsRoom(wxWindow& parent, const std::vector<InterfItem>& items, const std::vector<wxWindow*>& controls,
                   std::size_t first, int splitY, const ShownTexts* shown) {
  DialogMetrics& metrics = DialogMetrics::Of(parent);
  std::vector<TextSpan> spans[2];
  int boxWidth = -1;
  // A box drawn without a control needs what the boxes made need.
  const auto drawnNeed = [&](const InterfItem& item) {
    if (!IsCheckBox(item)) return 0;
    for (std::size_t j = 0; boxWidth < 0 && j < controls.size() && first + j < items.size(); ++j)
      if (controls[j] != nullptr && IsCheckBox(items[first + j]) && items[first + j].text_.empty())
        boxWidth = NaturalWidth(*controls[j]);
    return boxWidth < 0 ? 0 : metrics.WidthToUnits(boxWidth);
  };
  for (std::size_t k = 0; k < controls.size() && first + k < items.size(); ++k) {
    const InterfItem& item = items[first + k];
    const std::wstring* text = ShownText(shown, first + k, item);
    const int need = text                     ? EditWidthNeeded(metrics, item, *text)
                     : controls[k] != nullptr ? TextWidthNeeded(metrics, item, *controls[k], boxWidth)
                                              : drawnNeed(item);
    spans[item.y_ + item.cy_ <= splitY ? 0 : 1].push_back({item.x_, item.cx_, need});
  }
  TextRoom above = TextRoom::For(spans[0]);
  TextRoom below = TextRoom::For(spans[1]);
  if (above.Empty() && below.Empty() && !metrics.RoomGiven()) return false;
  metrics.SetRoom(std::move(above), std::move(below), splitY);
  for (std::size_t k = 0; k < controls.size() && first + k < items.size(); ++k) {
    if (controls[k] == nullptr) continue;
    wxRect rect = metrics.RectToPixels(items[first + k]);
    rect.Offset(-OriginIn(parent, *controls[k]->GetParent()));
    if (controls[k]->GetRect() == rect) continue;
    controls[k]->SetSize(rect);
    if (auto* label = dynamic_cast<wxStaticText*>(controls[k]))
      LayOutLabel(*label, (items[first + k].style_ & SS_CENTERIMAGE) != 0);
  }
  return true;
}

}  // namespace PardeloStravon
