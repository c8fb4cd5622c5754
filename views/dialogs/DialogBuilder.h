#pragma once
// Makes toolkit windows of the items of a dialog template (or of a resource
// dialog written as the same items): every control at exactly its rectangle
// in dialog units, under its system id, in tab order.
#include <wx/font.h>
#include <wx/gdicmn.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "views/dialogs/InterfItem.h"

class wxTopLevelWindow;
class wxWindow;

namespace PardeloStravon {

// The dialog item's font: its point size, and the face it names, except
// that "Arial" and "MS Shell Dlg" become Liberation Sans, which has their
// metrics here.
wxFont DialogFont(const InterfItem& dialog);

// The client width a dialog needs so that the window manager shows its
// whole title beside its caption buttons; 0 for no title.
int TitleWidthNeeded(const wxTopLevelWindow& window);

// The toolkit's frame of a dialog item's window style: caption, system menu
// and close box, resizing border, maximise box.
long DialogFrameStyle(std::uint32_t style);

// The item's rectangle in the window's pixels, in the units of the font the
// window's controls use (DialogMetrics.h) and after the room given to their
// texts. The corners are converted, as the system maps a dialog rectangle,
// so controls that touch in dialog units touch in pixels instead of
// overlapping by a rounded pixel.
wxRect DialogRectToPixels(wxWindow& window, const InterfItem& item);
// The dialog item's size in the window's pixels, likewise.
wxSize DialogSizeToPixels(wxWindow& window, const InterfItem& dialog);

// Builds the controls items[first], items[first + 1], ... on parent and
// returns them in item order. The parent's font must be set first: it gives
// the dialog units. Throws std::invalid_argument for a class or kind of
// control it cannot make.
std::vector<wxWindow*> BuildControls(wxWindow& parent, const std::vector<InterfItem>& items, std::size_t first = 1);

// The window items[i]'s control stands on: parent itself or a window inside
// it, whose position there is taken off the control's.
using ControlParent = std::function<wxWindow&(std::size_t i)>;
std::vector<wxWindow*> BuildControls(wxWindow& parent, const std::vector<InterfItem>& items, std::size_t first,
                                     const ControlParent& standsOn);

// Where the window's origin is in parent, which holds it or is it.
wxPoint OriginIn(const wxWindow& parent, const wxWindow& window);

// The texts edits will show once the dialog fills them, by item index: an
// edit gets the room its text needs, as a label does. Null, or an empty
// entry, for an edit that gets none.
using ShownTexts = std::vector<std::wstring>;

// Gives the labels among the items (and the edits with shown texts) the
// room their texts need before any control is made, from the items alone:
// BuildControls then makes them where GiveTextsRoom would put them, and only
// those a button's text pushes further move afterwards. Each move walks all
// the parent's controls in the toolkit. The same splitY and shown texts as
// GiveTextsRoom's.
void PlanLabelsRoom(wxWindow& parent, const std::vector<InterfItem>& items, std::size_t first = 1,
                    int splitY = std::numeric_limits<int>::min(), const ShownTexts* shown = nullptr);

// Gives every text of the controls (as they hold it now) the width it
// needs: a control too narrow for its text grows, the controls at or right
// of its right edge move right by as much (TextRoom.h). The controls that
// end at or above splitY (a row of their own) get room among themselves.
// Returns whether anything moved; the parent is then wider by
// DialogSizeToPixels. The controls stand on parent or on windows inside it;
// a null control is an item drawn in its place, which gets the same room.
bool GiveTextsRoom(wxWindow& parent, const std::vector<InterfItem>& items, const std::vector<wxWindow*>& controls,
                   std::size_t first = 1, int splitY = std::numeric_limits<int>::min(),
                   const ShownTexts* shown = nullptr);

}  // namespace PardeloStravon
