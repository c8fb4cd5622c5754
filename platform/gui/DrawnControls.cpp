#include "platform/gui/DrawnControls.h"

#include <gtk/gtk.h>
#include <wx/dc.h>
#include <wx/graphics.h>
#include <wx/window.h>

#include <initializer_list>

namespace Platform {
namespace {

// The classes CompactControls gives a compact check box and a frameless edit.
constexpr const char* CompactClass = "vantor-compact";
constexpr const char* FramelessClass = "vantor-frameless";

cairo_t* CairoOf(wxDC& dc) {
  wxGraphicsContext* gc = dc.GetGraphicsContext();
  return gc != nullptr ? static_cast<cairo_t*>(gc->GetNativeContext()) : nullptr;
}

// A style node below parent (or below the window's own path), styled as
// the toolkit styles that part of a control standing on the window.
GtkStyleContext* NodeBelow(GtkWidget* on, GtkStyleContext* parent, GType type, const char* name,
                           std::initializer_list<const char*> classes) {
  GtkWidgetPath* path = gtk_widget_path_copy(parent != nullptr ? gtk_style_context_get_path(parent)
                                                               : gtk_widget_get_path(on));
  const int pos = gtk_widget_path_append_type(path, type);
  gtk_widget_path_iter_set_object_name(path, pos, name);
  for (const char* c : classes) gtk_widget_path_iter_add_class(path, pos, c);
  GtkStyleContext* context = gtk_style_context_new();
  gtk_style_context_set_screen(context, gtk_widget_get_screen(on));
  gtk_style_context_set_path(context, path);
  gtk_style_context_set_parent(context, parent != nullptr ? parent : gtk_widget_get_style_context(on));
  gtk_widget_path_unref(path);
  for (const char* c : classes) gtk_style_context_add_class(context, c);
  return context;
}

// The styles of the drawn parts, made for the first window drawn on and
// kept while the windows drawn on are alike (the bands of one table).
struct Styles {
  GtkWidget* on = nullptr;
  GtkStyleContext* checkButton = nullptr;
  GtkStyleContext* check = nullptr;
  GtkStyleContext* entry = nullptr;

  void Drop() {
    for (GtkStyleContext** c : {&check, &checkButton, &entry})
      if (*c != nullptr) {
        g_object_unref(*c);
        *c = nullptr;
      }
  }
};

Styles& StylesFor(GtkWidget* on) {
  static Styles styles;
  if (styles.on != on) {
    styles.Drop();
    styles.on = on;
    styles.checkButton = NodeBelow(on, nullptr, GTK_TYPE_CHECK_BUTTON, "checkbutton", {CompactClass});
    styles.check = NodeBelow(on, styles.checkButton, G_TYPE_NONE, "check", {});
    styles.entry = NodeBelow(on, nullptr, GTK_TYPE_ENTRY, "entry", {CompactClass, FramelessClass});
  }
  return styles;
}

// The edit's line of text, set out by the toolkit for the window drawn on,
// whose font the edits standing on it show.
PangoLayout* EditLayout(GtkWidget* on, const wxString& text) {
  return gtk_widget_create_pango_layout(on, text.utf8_str());
}

}  // namespace

void DrawDisabledCheck(wxWindow& on, wxDC& dc, const wxRect& cell, int state) {
  cairo_t* cr = CairoOf(dc);
  GtkWidget* widget = on.GetHandle();
  if (cr == nullptr || widget == nullptr) return;
  Styles& styles = StylesFor(widget);
  int flags = GTK_STATE_FLAG_INSENSITIVE;
  if (state == 1) flags |= GTK_STATE_FLAG_CHECKED;
  if (state == 2) flags |= GTK_STATE_FLAG_INCONSISTENT;
  const auto stateFlags = static_cast<GtkStateFlags>(flags);
  gtk_style_context_set_state(styles.checkButton, stateFlags);
  gtk_style_context_set_state(styles.check, stateFlags);
  // The box's content is its least size; its padding and border come round it.
  int width = 0, height = 0;
  gtk_style_context_get(styles.check, stateFlags, "min-width", &width, "min-height", &height, nullptr);
  GtkBorder margin{}, border{}, padding{};
  gtk_style_context_get_margin(styles.check, stateFlags, &margin);
  gtk_style_context_get_border(styles.check, stateFlags, &border);
  gtk_style_context_get_padding(styles.check, stateFlags, &padding);
  const int boxWidth = width + border.left + border.right + padding.left + padding.right;
  const int boxHeight = height + border.top + border.bottom + padding.top + padding.bottom;
  // At the start of the cell, in the middle of its height, as the check
  // box sets out its box.
  const int x = cell.x + margin.left;
  const int y = cell.y + margin.top + (cell.height - margin.top - margin.bottom - boxHeight) / 2;
  cairo_save(cr);
  cairo_rectangle(cr, cell.x, cell.y, cell.width, cell.height);
  cairo_clip(cr);
  gtk_render_background(styles.check, cr, x, y, boxWidth, boxHeight);
  gtk_render_frame(styles.check, cr, x, y, boxWidth, boxHeight);
  gtk_render_check(styles.check, cr, x + border.left + padding.left, y + border.top + padding.top, width, height);
  cairo_restore(cr);
}

void DrawDisabledEdit(wxWindow& on, wxDC& dc, const wxRect& cell, const wxString& text) {
  cairo_t* cr = CairoOf(dc);
  GtkWidget* widget = on.GetHandle();
  if (cr == nullptr || widget == nullptr) return;
  Styles& styles = StylesFor(widget);
  gtk_style_context_set_state(styles.entry, GTK_STATE_FLAG_INSENSITIVE);
  cairo_save(cr);
  cairo_rectangle(cr, cell.x, cell.y, cell.width, cell.height);
  cairo_clip(cr);
  gtk_render_background(styles.entry, cr, cell.x, cell.y, cell.width, cell.height);
  gtk_render_frame(styles.entry, cr, cell.x, cell.y, cell.width, cell.height);
  if (!text.empty()) {
    PangoLayout* layout = EditLayout(widget, text);
    // The line's place in the height as the edit finds it: the font's
    // ascent and descent in the middle, the line's own extent kept inside.
    PangoContext* context = gtk_widget_get_pango_context(widget);
    PangoFontMetrics* metrics = pango_context_get_metrics(context, nullptr, pango_context_get_language(context));
    const int ascent = pango_font_metrics_get_ascent(metrics), descent = pango_font_metrics_get_descent(metrics);
    pango_font_metrics_unref(metrics);
    PangoRectangle logical{};
    pango_layout_line_get_extents(pango_layout_get_line_readonly(layout, 0), nullptr, &logical);
    const int area = PANGO_SCALE * cell.height;
    int y = (area - ascent - descent) / 2 + ascent + logical.y;
    if (logical.height > area)
      y = (area - logical.height) / 2;
    else if (y < 0)
      y = 0;
    else if (y + logical.height > area)
      y = area - logical.height;
    gtk_render_layout(styles.entry, cr, cell.x, cell.y + y / PANGO_SCALE, layout);
    g_object_unref(layout);
  }
  cairo_restore(cr);
}

int DisabledEditTextWidth(const wxWindow& on, const wxString& text) {
  GtkWidget* widget = on.GetHandle();
  if (widget == nullptr || text.empty()) return 0;
  PangoLayout* layout = EditLayout(widget, text);
  PangoRectangle logical{};
  pango_layout_get_pixel_extents(layout, nullptr, &logical);
  g_object_unref(layout);
  return logical.width;
}

}  // namespace Platform
