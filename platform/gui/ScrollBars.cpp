#include "platform/gui/ScrollBars.h"

#include <gtk/gtk.h>
#include <wx/window.h>

namespace Platform {

namespace {

GtkScrolledWindow* ScrolledOf(wxWindow& window) {
  GtkWidget* widget = window.GetHandle();
  return widget && GTK_IS_SCROLLED_WINDOW(widget) ? GTK_SCROLLED_WINDOW(widget) : nullptr;
}

GtkWidget* BarOf(wxWindow& window, int orientation) {
  GtkScrolledWindow* scrolled = ScrolledOf(window);
  if (!scrolled) return nullptr;
  return orientation == wxHORIZONTAL ? gtk_scrolled_window_get_hscrollbar(scrolled)
                                     : gtk_scrolled_window_get_vscrollbar(scrolled);
}

// The bar's range asks for it: more than one page.
bool Wanted(GtkWidget* bar) {
  GtkAdjustment* adjustment = gtk_range_get_adjustment(GTK_RANGE(bar));
  return gtk_adjustment_get_upper(adjustment) - gtk_adjustment_get_lower(adjustment) >
         gtk_adjustment_get_page_size(adjustment);
}

bool Stale(GtkWidget* bar) { return bar && static_cast<bool>(gtk_widget_get_child_visible(bar)) != Wanted(bar); }

}  // namespace

void RelayoutScrollBars(wxWindow& window) {
  GtkScrolledWindow* scrolled = ScrolledOf(window);
  if (!scrolled || !gtk_widget_get_realized(GTK_WIDGET(scrolled))) return;
  GtkWidget* widget = GTK_WIDGET(scrolled);
  GtkAllocation allocation;
  gtk_widget_get_allocation(widget, &allocation);
  if (allocation.width <= 1 || allocation.height <= 1) return;
  // A layout repaints the whole window: only where a bar is to come or go.
  if (!Stale(BarOf(window, wxHORIZONTAL)) && !Stale(BarOf(window, wxVERTICAL))) return;
  // Its parent would lay it out only at a new size: the same place and size
  // again, after the request the toolkit wants measured first.
  gtk_widget_queue_resize(widget);
  gtk_widget_get_preferred_size(widget, nullptr, nullptr);
  gtk_widget_size_allocate(widget, &allocation);
}

bool ScrollBarShown(wxWindow& window, int orientation) {
  GtkWidget* bar = BarOf(window, orientation);
  return bar && gtk_widget_get_visible(bar) && gtk_widget_get_child_visible(bar) && gtk_widget_get_mapped(bar);
}

bool ScrollBarToEnd(wxWindow& window, int orientation) {
  if (!ScrollBarShown(window, orientation)) return false;
  GtkRange* range = GTK_RANGE(BarOf(window, orientation));
  GtkAdjustment* adjustment = gtk_range_get_adjustment(range);
  // The value a drag to the end gives; the window hears it as a drag.
  gtk_range_set_value(range, gtk_adjustment_get_upper(adjustment) - gtk_adjustment_get_page_size(adjustment));
  return true;
}

}  // namespace Platform
