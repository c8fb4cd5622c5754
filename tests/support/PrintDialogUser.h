#pragma once
// Answers the system's print dialog as a user: with a file, choosing
// "Print to File" into it, else keeping the default printer; Print is
// pressed once that printer is the selected one. The binary links
// gtk+-unix-print-3.0.
#include <gdk/gdk.h>
#include <gtk/gtkunixprint.h>
#include <wx/gdicmn.h>

#include <filesystem>
#include <string>

namespace TestSupport {

class PrintDialogUser {
 public:
  explicit PrintDialogUser(const std::filesystem::path& pdf = {})
      : uri_(pdf.empty() ? std::string() : "file://" + pdf.string()),
        source_(g_timeout_add(100, &PrintDialogUser::Look, this)) {}
  ~PrintDialogUser() {
    if (source_) g_source_remove(source_);
  }
  PrintDialogUser(const PrintDialogUser&) = delete;
  PrintDialogUser& operator=(const PrintDialogUser&) = delete;
  bool Answered() const { return answered_; }
  // Where the dialog stood on the screen, its window manager's frame
  // included, when it was answered.
  wxRect Area() const { return area_; }

 private:
  bool Wanted(GtkPrinter* printer) const {
    if (!printer) return false;
    if (uri_.empty()) return gtk_printer_is_default(printer);
    return gtk_printer_is_virtual(printer) && std::string(gtk_printer_get_name(printer)) == "Print to File";
  }
  static gboolean Look(gpointer data) {
    auto* self = static_cast<PrintDialogUser*>(data);
    GList* windows = gtk_window_list_toplevels();
    for (GList* w = windows; w && !self->answered_; w = w->next) {
      if (!GTK_IS_PRINT_UNIX_DIALOG(w->data) || !gtk_widget_get_visible(GTK_WIDGET(w->data))) continue;
      GtkPrintUnixDialog* dialog = GTK_PRINT_UNIX_DIALOG(w->data);
      if (self->Wanted(gtk_print_unix_dialog_get_selected_printer(dialog))) {
        if (GdkWindow* shown = gtk_widget_get_window(GTK_WIDGET(dialog))) {
          GdkRectangle r;
          gdk_window_get_frame_extents(shown, &r);
          self->area_ = wxRect(r.x, r.y, r.width, r.height);
        }
        gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
        self->answered_ = true;
      } else if (!self->uri_.empty() && !self->asked_) {
        GtkPrintSettings* settings = gtk_print_unix_dialog_get_settings(dialog);
        gtk_print_settings_set_printer(settings, "Print to File");
        gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_URI, self->uri_.c_str());
        gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
        gtk_print_unix_dialog_set_settings(dialog, settings);
        g_object_unref(settings);
        self->asked_ = true;
      }
    }
    g_list_free(windows);
    if (!self->answered_) return G_SOURCE_CONTINUE;
    self->source_ = 0;
    return G_SOURCE_REMOVE;
  }

  std::string uri_;
  guint source_;
  bool asked_ = false, answered_ = false;
  wxRect area_;
};

}  // namespace TestSupport
