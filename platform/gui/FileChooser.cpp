/*
 * Runs the toolkit's file dialog for saving or opening and returns the chosen path.
 * FileChooserKindOf picks the title resource and dialog style from the mode, and ChooseFile splits
 * the given name at its last slash into a starting folder and file. After OK it may add an
 * extension to a save name that has none.
 */
#include "platform/gui/FileChooser.h"

#include <wx/filedlg.h>
#include <wx/filefn.h>

#include "platform/gui/ResourceIds.h"
#include "platform/gui/StringResources.h"

namespace Platform {

// Only FileChooserSave picks the save style; every other value, including FileChooserOpen, falls
// through to Open.
FileChooserKind FileChooserKindOf(int mode) {
  if (mode == FileChooserSave)
    return {LoadStringResource(AFX_IDS_SAVEFILE).value_or(L""), wxFD_SAVE | wxFD_OVERWRITE_PROMPT};
  return {LoadStringResource(AFX_IDS_OPENFILE).value_or(L""), wxFD_OPEN | wxFD_FILE_MUST_EXIST};
}

std::wstring ChooseFile(wxWindow* parent, const std::wstring& fileName, int mode) {
  // With the filter "*" no pattern starts with "*.", and defaultExt is empty, so no extension is
  // ever added.
  return ChooseFile(parent, fileName, mode, L"*", L"");
}

std::wstring ChooseFile(wxWindow* parent, const std::wstring& fileName, int mode, const std::wstring& filters,
                        const std::wstring& defaultExt) {
  const FileChooserKind kind = FileChooserKindOf(mode);
  // A name with its folder starts in that folder.
  const size_t folderEnd = fileName.find_last_of(L'/');
  // The folder keeps its trailing slash: "/a/b.txt" starts in "/a/" on "b.txt".
  const std::wstring folder = folderEnd == std::wstring::npos ? L"" : fileName.substr(0, folderEnd + 1);
  const std::wstring file = folderEnd == std::wstring::npos ? fileName : fileName.substr(folderEnd + 1);
  wxFileDialog dialog(parent, kind.title, folder, file, filters, kind.style);
  if (dialog.ShowModal() != wxID_OK) return std::wstring();
  std::wstring path = dialog.GetPath().ToStdWstring();
  // A name typed without an extension takes the chosen type's.
  const size_t slash = path.find_last_of(L'/');
  const std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
  // A dot anywhere in the last path part, even a leading one, counts as an extension.
  if (mode == FileChooserSave && name.find(L'.') == std::wstring::npos) {
    std::wstring ext = defaultExt;
    const wxString wildcard = dialog.GetWildcard();
    wxArrayString descriptions, patterns;
    // The filter index is used only when the parsed wildcard has that many patterns.
    if (wxParseCommonDialogsFilter(wildcard, descriptions, patterns) > dialog.GetFilterIndex()) {
      const std::wstring pattern = patterns[dialog.GetFilterIndex()].ToStdWstring();
      // Only a single plain pattern gives its extension: "*.txt" gives "txt", while "*.*" or
      // "*.txt;*.csv" keep defaultExt.
      if (pattern.rfind(L"*.", 0) == 0 && pattern.find_first_of(L"*?;", 2) == std::wstring::npos)
        ext = pattern.substr(2);
    }
    if (!ext.empty()) path += L"." + ext;
  }
  return path;
}

}  // namespace Platform
