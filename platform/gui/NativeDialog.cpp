#include "platform/gui/NativeDialog.h"

#include <gtk/gtk.h>
#include <wx/dialog.h>

namespace Platform {

bool EndNativeDialog(wxDialog& dialog, bool ok) {
  GtkWidget* widget = dialog.GetHandle();
  if (widget == nullptr || !GTK_IS_DIALOG(widget)) return false;
  gtk_dialog_response(GTK_DIALOG(widget), ok ? GTK_RESPONSE_OK : GTK_RESPONSE_CANCEL);
  return true;
}

void CancelNativeDialogs() {
  GList* windows = gtk_window_list_toplevels();
  for (GList* w = windows; w != nullptr; w = w->next) {
    GtkWidget* widget = GTK_WIDGET(w->data);
    if (GTK_IS_DIALOG(widget) && gtk_widget_get_visible(widget))
      gtk_dialog_response(GTK_DIALOG(widget), GTK_RESPONSE_CANCEL);
  }
  g_list_free(windows);
}

}  // namespace Platform
