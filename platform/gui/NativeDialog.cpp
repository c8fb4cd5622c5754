/*
 * Helpers that act on the GTK dialogs behind the toolkit's dialogs. EndNativeDialog answers one
 * dialog by its native widget. The other three walk every toplevel window and act on each GTK
 * dialog or message dialog. One attaches a key handler that clicks the button whose mnemonic
 * letter was typed, one adds a missing kind icon, and one answers every visible dialog with
 * Cancel.
 */
#include "platform/gui/NativeDialog.h"

#include <gtk/gtk.h>
#include <wx/dialog.h>

#include <string>

namespace Platform {

bool EndNativeDialog(wxDialog& dialog, bool ok) {
  GtkWidget* widget = dialog.GetHandle();
  // A dialog without a native widget, or whose widget is not a GtkDialog, is left as it is.
  if (widget == nullptr || !GTK_IS_DIALOG(widget)) return false;
  gtk_dialog_response(GTK_DIALOG(widget), ok ? GTK_RESPONSE_OK : GTK_RESPONSE_CANCEL);
  return true;
}

namespace {

const char* IconName(GtkMessageType type) {
  switch (type) {
    case GTK_MESSAGE_ERROR: return "dialog-error";
    case GTK_MESSAGE_WARNING: return "dialog-warning";
    case GTK_MESSAGE_QUESTION: return "dialog-question";
    case GTK_MESSAGE_INFO: return "dialog-information";
    // Any other type, such as GTK_MESSAGE_OTHER, gets no icon.
    default: return nullptr;
  }
}

// The theme's full-colour icon, else its symbolic one.
GtkWidget* DialogIcon(const char* name) {
  GtkIconTheme* theme = gtk_icon_theme_get_default();
  const std::string symbolic = std::string(name) + "-symbolic";
  // The "-symbolic" name is used without checking that the theme has it.
  const char* found = gtk_icon_theme_has_icon(theme, name) ? name : symbolic.c_str();
  return gtk_image_new_from_icon_name(found, GTK_ICON_SIZE_DIALOG);
}

// The button of a box whose underlined letter is the key's, or null.
GtkWidget* ButtonOfLetter(GtkWidget* widget, guint key) {
  // The search is depth-first and returns the first match. A button whose child is not a label
  // ends the search of that branch.
  if (GTK_IS_BUTTON(widget)) {
    GtkWidget* child = gtk_bin_get_child(GTK_BIN(widget));
    if (child != nullptr && GTK_IS_LABEL(child) &&
        gdk_keyval_to_lower(gtk_label_get_mnemonic_keyval(GTK_LABEL(child))) == key)
      return widget;
    return nullptr;
  }
  if (!GTK_IS_CONTAINER(widget)) return nullptr;
  // The list is freed below, but the widgets in it are not owned here.
  GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
  GtkWidget* found = nullptr;
  for (GList* c = children; c != nullptr && found == nullptr; c = c->next)
    found = ButtonOfLetter(GTK_WIDGET(c->data), key);
  g_list_free(children);
  return found;
}

// A box has no field to type in: a plain letter answers as its button.
gboolean OnMessageBoxKey(GtkWidget* box, GdkEventKey* event, gpointer) {
  const guint mods = event->state & gtk_accelerator_get_default_mod_mask();
  // A key pressed with Ctrl, Alt or another modifier in GTK's default mask passes on to the
  // dialog's usual handling.
  if (mods != 0) return FALSE;
  const guint key = gdk_keyval_to_lower(event->keyval);
  if (key == GDK_KEY_VoidSymbol) return FALSE;
  GtkWidget* button = ButtonOfLetter(box, key);
  // An insensitive button does not answer, and the key passes on.
  if (button == nullptr || !gtk_widget_is_sensitive(button)) return FALSE;
  gtk_button_clicked(GTK_BUTTON(button));
  // TRUE stops GTK from handling the key further.
  return TRUE;
}

}  // namespace

void AnswerNativeMessageBoxLetters() {
  GList* windows = gtk_window_list_toplevels();
  for (GList* w = windows; w != nullptr; w = w->next) {
    GtkWidget* widget = GTK_WIDGET(w->data);
    // The object data marks a box already connected, so repeated calls connect each handler once.
    if (!GTK_IS_MESSAGE_DIALOG(widget) || g_object_get_data(G_OBJECT(widget), "vantor-letters") != nullptr) continue;
    g_object_set_data(G_OBJECT(widget), "vantor-letters", widget);
    g_signal_connect(widget, "key-press-event", G_CALLBACK(OnMessageBoxKey), nullptr);
  }
  g_list_free(windows);
}

void ShowNativeMessageBoxIcons() {
  GList* windows = gtk_window_list_toplevels();
  for (GList* w = windows; w != nullptr; w = w->next) {
    GtkWidget* widget = GTK_WIDGET(w->data);
    if (!GTK_IS_MESSAGE_DIALOG(widget)) continue;
    GtkMessageType type = GTK_MESSAGE_OTHER;
    g_object_get(widget, "message-type", &type, nullptr);
    const char* name = IconName(type);
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    GtkMessageDialog* box = GTK_MESSAGE_DIALOG(widget);
    // A box that already has an image keeps it, so repeated calls add no second icon.
    if (name == nullptr || gtk_message_dialog_get_image(box) != nullptr) continue;
    GtkWidget* icon = DialogIcon(name);
    // Aligned to the top, so the icon stays beside the first line of a long message.
    gtk_widget_set_valign(icon, GTK_ALIGN_START);
    gtk_message_dialog_set_image(box, icon);
    gtk_widget_show(icon);
    G_GNUC_END_IGNORE_DEPRECATIONS
  }
  g_list_free(windows);
}

void CancelNativeDialogs() {
  GList* windows = gtk_window_list_toplevels();
  for (GList* w = windows; w != nullptr; w = w->next) {
    GtkWidget* widget = GTK_WIDGET(w->data);
    // Only visible dialogs are answered, and hidden ones are left open.
    if (GTK_IS_DIALOG(widget) && gtk_widget_get_visible(widget))
      gtk_dialog_response(GTK_DIALOG(widget), GTK_RESPONSE_CANCEL);
  }
  g_list_free(windows);
}

}  // namespace Platform
