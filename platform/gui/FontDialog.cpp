/*
 * Builds a font dialog with face, style, size, underline, strike-out and colour controls, starting
 * from a LOGFONTW and a COLORREF. The constructor converts the record to a toolkit font to fill
 * the controls and remembers what each control first showed. Font and Colour then compare the
 * controls with those first values and copy only what changed into the given record. ChooseFont
 * runs the dialog and stores the results on OK.
 */
#include "platform/gui/FontDialog.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/fontenum.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <algorithm>

#include "platform/gui/FontConv.h"

namespace Platform {
namespace {

// The order is relied on: index = 2 for bold plus 1 for italic, so 3 is "Bold Italic".
const wchar_t* const Styles[] = {L"Regular", L"Italic", L"Bold", L"Bold Italic"};

}  // namespace

FontDialog::FontDialog(wxWindow* owner, const LOGFONTW& font, COLORREF colour)
    : wxDialog(owner, wxID_ANY, L"Font"), base_(font), baseColour_(colour) {
  const wxFont shown = ToWxFont(font);
  wxArrayString faces = wxFontEnumerator::GetFacenames();
  faces.Sort();
  // A face the enumerator does not list is put first, so the choice can still select it.
  if (faces.Index(shown.GetFaceName()) == wxNOT_FOUND) faces.Insert(shown.GetFaceName(), 0);
  face_ = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, faces);
  face_->SetStringSelection(shown.GetFaceName());
  style_ = new wxChoice(this, wxID_ANY);
  for (const wchar_t* s : Styles) style_->Append(s);
  const bool bold = shown.GetWeight() >= wxFONTWEIGHT_BOLD;
  const bool italic = shown.GetStyle() != wxFONTSTYLE_NORMAL;
  style_->SetSelection((bold ? 2 : 0) + (italic ? 1 : 0));
  size_ = new wxSpinCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 1,
                         500, std::max(1, shown.GetPointSize()));
  underline_ = new wxCheckBox(this, wxID_ANY, L"Underline");
  underline_->SetValue(font.lfUnderline != 0);
  strikeOut_ = new wxCheckBox(this, wxID_ANY, L"Strikeout");
  strikeOut_->SetValue(font.lfStrikeOut != 0);
  colour_ = new wxColourPickerCtrl(this, wxID_ANY, wxColour(GetRValue(colour), GetGValue(colour), GetBValue(colour)));

  // Font and Colour compare against these first values, not against base_, so a value changed and
  // changed back counts as unchanged.
  shownFace_ = face_->GetSelection();
  shownStyle_ = style_->GetSelection();
  shownSize_ = size_->GetValue();
  shownColour_ = colour_->GetColour();

  auto* grid = new wxFlexGridSizer(2, 6, 10);
  grid->Add(new wxStaticText(this, wxID_ANY, L"Font:"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(face_, 1, wxEXPAND);
  grid->Add(new wxStaticText(this, wxID_ANY, L"Font style:"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(style_, 1, wxEXPAND);
  grid->Add(new wxStaticText(this, wxID_ANY, L"Size:"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(size_, 1, wxEXPAND);
  grid->Add(new wxStaticText(this, wxID_ANY, L"Effects:"), 0, wxALIGN_CENTER_VERTICAL);
  auto* effects = new wxBoxSizer(wxHORIZONTAL);
  effects->Add(underline_, 0, wxRIGHT, 12);
  effects->Add(strikeOut_);
  grid->Add(effects);
  grid->Add(new wxStaticText(this, wxID_ANY, L"Color:"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(colour_);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(grid, 1, wxEXPAND | wxALL, 12);
  top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
  SetSizerAndFit(top);
}

LOGFONTW FontDialog::Font() const {
  LOGFONTW lf = base_;
  const bool face = face_->GetSelection() != shownFace_;
  const bool style = style_->GetSelection() != shownStyle_;
  const bool size = size_->GetValue() != shownSize_;
  if (face || style || size) {
    // Rebuilt from base_ so that fields no control edits come from the given record. Weight, style
    // and size are always set here, but each is copied into lf only when its own control changed.
    wxFont chosen = ToWxFont(base_);
    if (face) chosen.SetFaceName(face_->GetStringSelection());
    const int s = style_->GetSelection();
    chosen.SetWeight(s >= 2 ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
    chosen.SetStyle(s % 2 ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL);
    chosen.SetPointSize(size_->GetValue());
    // Converting with base_ as the template; only the fields picked below leave made.
    const LOGFONTW made = ToLogFont(chosen, base_);
    // Only what was changed: the stored face stays unless another was
    // chosen, the stored height unless another size was.
    if (face) {
      // The whole face array is copied, its terminator included; the pitch and family follow the
      // face.
      std::copy(std::begin(made.lfFaceName), std::end(made.lfFaceName), lf.lfFaceName);
      lf.lfPitchAndFamily = made.lfPitchAndFamily;
    }
    if (style) {
      lf.lfWeight = made.lfWeight;
      lf.lfItalic = made.lfItalic;
    }
    if (size) {
      lf.lfHeight = made.lfHeight;
      lf.lfWidth = made.lfWidth;
    }
  }
  // The check boxes compare against the record itself, so an unchanged box leaves any nonzero
  // value as given.
  if (underline_->GetValue() != (base_.lfUnderline != 0)) lf.lfUnderline = underline_->GetValue() ? 1 : 0;
  if (strikeOut_->GetValue() != (base_.lfStrikeOut != 0)) lf.lfStrikeOut = strikeOut_->GetValue() ? 1 : 0;
  return lf;
}

COLORREF FontDialog::Colour() const {
  const wxColour c = colour_->GetColour();
  // An unchanged picker returns the given value itself rather than one rebuilt from red, green and
  // blue.
  if (c == shownColour_) return baseColour_;
  return RGB(c.Red(), c.Green(), c.Blue());
}

// Both pointers are dereferenced at once, so neither may be null; on Cancel neither is written.
bool ChooseFont(wxWindow* owner, LOGFONTW* font, COLORREF* colour) {
  FontDialog dialog(owner, *font, *colour);
  if (dialog.ShowModal() != wxID_OK) return false;
  *font = dialog.Font();
  *colour = dialog.Colour();
  return true;
}

}  // namespace Platform
