#include "tests/views/dialogs/LabelFit.h"

#include <gtk/gtk.h>
#include <wx/stattext.h>
#include <wx/window.h>

#include <algorithm>
#include <utility>

#include "platform/gui/CommandIds.h"

namespace TestSupport {
namespace {

struct Walk {
  GtkWidget* control;
  int id;
  std::vector<std::wstring>* cut;
  // The other controls' rectangles in the window's coordinates, and the
  // window: a label's text must not run into them.
  const std::vector<std::pair<int, wxRect>>* others;
  GtkWidget* window;
};

std::wstring Describe(int id, const char* text, const char* why) {
  int systemId = id;
  try {
    systemId = Platform::FromWxId(id);
  } catch (const Platform::UnmappedId&) {
  }
  return L"control " + std::to_wstring(systemId) + L" \"" + wxString::FromUTF8(text).ToStdWstring() + L"\": " +
         wxString::FromUTF8(why).ToStdWstring();
}

void CheckLabel(GtkWidget* widget, const Walk& walk) {
  if (!gtk_widget_get_mapped(widget)) return;
  const char* text = gtk_label_get_text(GTK_LABEL(widget));
  if (text == nullptr || *text == '\0') return;
  PangoLayout* layout = gtk_label_get_layout(GTK_LABEL(widget));
  if (pango_layout_is_ellipsized(layout)) walk.cut->push_back(Describe(walk.id, text, "ellipsized"));
  PangoRectangle logical{};
  pango_layout_get_pixel_extents(layout, nullptr, &logical);
  const int width = gtk_widget_get_allocated_width(widget);
  if (logical.width > width)
    walk.cut->push_back(Describe(walk.id, text, "wider than its room") + L" (" + std::to_wstring(logical.width) +
                        L" > " + std::to_wstring(width) + L" pixels)");
  int x = 0, y = 0;
  if (widget != walk.control && gtk_widget_translate_coordinates(widget, walk.control, 0, 0, &x, &y)) {
    if (x < 0 || x + std::min(width, logical.width) > gtk_widget_get_allocated_width(walk.control))
      walk.cut->push_back(Describe(walk.id, text, "reaches out of its control"));
  }
  // Where the text's ink is set out, in the window: it must not run into
  // a neighbour.
  int lx = 0, ly = 0;
  gtk_label_get_layout_offsets(GTK_LABEL(widget), &lx, &ly);
  int wx0 = 0, wy0 = 0, ax = 0, ay = 0;
  GtkAllocation own{};
  gtk_widget_get_allocation(widget, &own);
  if (walk.window == nullptr || !gtk_widget_translate_coordinates(widget, walk.window, 0, 0, &wx0, &wy0)) return;
  // The layout offsets are in the label's window's coordinates.
  gtk_widget_translate_coordinates(widget, walk.window, lx - own.x, ly - own.y, &ax, &ay);
  // A text that touches a field reads as one with it: two pixels apart at least.
  const wxRect textRect(ax + logical.x - 2, ay + logical.y + 1, std::min(width, logical.width) + 4, logical.height - 2);
  // On the same line: a text above or below a field, touching it, runs into
  // nothing.
  auto sameLine = [&](const wxRect& rect) {
    const wxRect common = rect.Intersect(textRect);
    return !common.IsEmpty() && common.GetHeight() * 2 >= textRect.GetHeight();
  };
  for (const auto& [otherId, rect] : *walk.others)
    if (otherId != walk.id && sameLine(rect))
      walk.cut->push_back(Describe(walk.id, text, "runs into another control") + L" (" + std::to_wstring(otherId) +
                          L")");
}

void CheckEntry(GtkWidget* widget, const Walk& walk) {
  if (!gtk_widget_get_mapped(widget)) return;
  const char* text = gtk_entry_get_text(GTK_ENTRY(widget));
  if (text == nullptr || *text == '\0' || !gtk_entry_get_visibility(GTK_ENTRY(widget))) return;
  PangoLayout* layout = gtk_entry_get_layout(GTK_ENTRY(widget));
  PangoRectangle logical{};
  pango_layout_get_pixel_extents(layout, nullptr, &logical);
  GdkRectangle area{};
  gtk_entry_get_text_area(GTK_ENTRY(widget), &area);
  if (logical.width > area.width)
    walk.cut->push_back(Describe(walk.id, text, "edit's text wider than the edit") + L" (" +
                        std::to_wstring(logical.width) + L" > " + std::to_wstring(area.width) + L" pixels)");
}

// The box of a check box, with what text it holds, needs its minimum width
// inside the control's.
void CheckBox(GtkWidget* widget, const Walk& walk) {
  if (!gtk_widget_get_mapped(widget)) return;
  int minimum = 0, natural = 0;
  gtk_widget_get_preferred_width(widget, &minimum, &natural);
  const int width = gtk_widget_get_allocated_width(widget);
  int x = 0, y = 0;
  if (widget != walk.control) gtk_widget_translate_coordinates(widget, walk.control, 0, 0, &x, &y);
  const int room = std::min(width, gtk_widget_get_allocated_width(walk.control) - x);
  if (room < minimum)
    walk.cut->push_back(Describe(walk.id, "", "check box clipped") + L" (" + std::to_wstring(room) + L" < " +
                        std::to_wstring(minimum) + L" pixels)");
}

void Visit(GtkWidget* widget, gpointer data) {
  const Walk& walk = *static_cast<Walk*>(data);
  if (GTK_IS_LABEL(widget)) CheckLabel(widget, walk);
  if (GTK_IS_ENTRY(widget)) CheckEntry(widget, walk);
  if (GTK_IS_CHECK_BUTTON(widget)) CheckBox(widget, walk);
  if (GTK_IS_CONTAINER(widget)) gtk_container_forall(GTK_CONTAINER(widget), Visit, data);
}

}  // namespace

std::vector<std::wstring> CutTexts(wxWindow& window) {
  const wxWindowList& children = window.GetChildren();
  return CutTexts(std::vector<wxWindow*>(children.begin(), children.end()));
}

std::vector<std::wstring> CutTexts(const std::vector<wxWindow*>& controls) {
  std::vector<std::wstring> cut;
  if (controls.empty()) return cut;
  wxWindow* top = wxGetTopLevelParent(controls.front());
  GtkWidget* window = top != nullptr ? top->GetHandle() : nullptr;
  // Every shown control's rectangle in the top window, labels' included
  // (a label's text may not run into another label either).
  std::vector<std::pair<int, wxRect>> rects;
  for (wxWindow* child : controls) {
    GtkWidget* control = child->GetHandle();
    int x = 0, y = 0;
    if (!child->IsShown() || control == nullptr || window == nullptr ||
        !gtk_widget_translate_coordinates(control, window, 0, 0, &x, &y))
      continue;
    // A label's own rectangle is not a field: only its text is checked.
    if (GTK_IS_LABEL(control) || dynamic_cast<wxStaticText*>(child) != nullptr) continue;
    rects.emplace_back(child->GetId(), wxRect(x, y, gtk_widget_get_allocated_width(control),
                                              gtk_widget_get_allocated_height(control)));
  }
  for (wxWindow* child : controls) {
    if (!child->IsShown()) continue;
    GtkWidget* control = child->GetHandle();
    if (control == nullptr) continue;
    Walk walk{control, child->GetId(), &cut, &rects, window};
    Visit(control, &walk);
  }
  return cut;
}

}  // namespace TestSupport
