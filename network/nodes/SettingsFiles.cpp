/*
 * Saves, loads and merges the settings values of one node. The user picks a path through
 * SettingsFileUi. Saving composes a SafeSettings XML archive in memory, gives it CRLF line ends
 * and hands it whole to SaveFileSafely. Loading reads the whole file, drops CRLF pairs, checks the
 * archive's ids, reads the values and refuses any out of range. Failures become a
 * SettingsFileFailure carrying a cause token; the public functions log each failure and show it
 * with its cause, except for the user's Cancel.
 */
#include "network/nodes/SettingsFiles.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "foundation/core/Assert.h"
#include "foundation/catalogue/InstrTable.h"
#include "foundation/catalogue/SaveFailureCause.h"
#include "foundation/catalogue/Tokens.h"
#include "foundation/core/LogChannel.h"
#include "foundation/core/Paths.h"
#include "foundation/core/TextConv.h"
#include "foundation/core/TimeStamp.h"
#include "foundation/core/XmlArchiveCheck.h"
#include "foundation/core/XmlArchiveRead.h"
#include "foundation/values/ValueRange.h"
#include "foundation/values/ValueText.h"
#include "network/nodes/Node.h"
#include "network/nodes/SafeSettings.h"
#include "platform/SafeFileSave.h"

namespace PardeloStravon {

const std::wstring SettingsFileExtension = L".qzis";

namespace {

const wchar_t SaveWhere[] =
    L"Error in void QZ::SaveSettings(Node& n,int add,const InstrParValuesC& set)!";
const wchar_t LoadWhere[] = L"Error in bool QZ::LoadSettings(Node& n,int add,InstrParValues& set)!";

// A failed step, with the token of its cause in the user's words.
class SettingsFileFailure : public std::runtime_error {
 public:
  // Only the address of the cause is kept, so it must be one of the lasting CTW_ tokens; callers
  // recognise a cause by comparing addresses.
  SettingsFileFailure(const std::string& what, const std::wstring& cause)
      : std::runtime_error(what), cause_(&cause) {}
  const std::wstring& Cause() const { return *cause_; }

 private:
  const std::wstring* cause_;
};

class ValueOutOfRange : public std::range_error {
 public:
  using std::range_error::range_error;
};

std::wstring ChosenPath(const Node& n, int add, SettingsFileUi& ui, SettingsFileUi::Mode mode) {
  const std::wstring path = ui.ChooseFile(SettingsFileName(n, add), SettingsFileExtension, mode);
  // An empty path is what the chooser gives when the user cancels; CTW_File_Not_Chosen lets the
  // callers tell that apart from a failure.
  if (path.empty()) throw SettingsFileFailure("length of file name==0", CTW_File_Not_Chosen);
  return path;
}

std::wstring SettingsFileSource(const std::wstring& path) { return L"the settings file " + path; }

// Line ends as the older program's text-mode files have them.
std::wstring WithCrLf(const std::wstring& text) {
  std::wstring out;
  out.reserve(text.size() + text.size() / 16);
  for (const wchar_t c : text) {
    // Every LF gets a CR before it, so "a\nb" becomes "a\r\nb".
    if (c == L'\n') out += L'\r';
    out += c;
  }
  return out;
}

std::wstring WithoutCrLf(const std::wstring& text) {
  std::wstring out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n')) out += text[i];
  return out;
}

// The whole archive is composed in memory first; the file is replaced only
// by a complete one, and a failure leaves the old file as it was.
void WriteSettingsFile(const std::wstring& path, const Node& n, const InstrParValues& set) {
  std::wostringstream os;
  {
    XmlWOArchive ar(os);
    WriteSafeSet(ar, n, set);
  }  // the archive writes its end here
  // The CRs are added before the conversion to UTF-8, so the saved bytes carry CRLF.
  Platform::SaveFileSafely(NativePath(path), ToUtf8(WithCrLf(os.str())));
}

// A value the user could never type is refused, unless the instrument
// itself sent it last: sending such a value back changes nothing.
void RefuseValuesOutOfRange(const Node& n, const InstrParValues& loaded) {
  const InstrPars pars = SettablePars(n.Type().Pars());
  const InstrParValues received =
      n.HasSettings() ? SettableValues(n.Type().Pars(), n.Values()) : InstrParValues();
  for (std::size_t i = 0; i < pars.size(); ++i) {
    const RTTRange& range = *pars[i]->ParRange();
    if (ValueInRange(range, loaded.at(i))) continue;
    // The comparison is made on the encoded form. With a range of 0 to 100, a loaded 120 passes
    // only if the instrument last sent a value encoding the same as 120.
    if (i < received.size() && range.Encode(received[i]) == range.Encode(loaded.at(i))) continue;
    throw ValueOutOfRange("the value " + ToUtf8(ValueToText(range, loaded[i])) +
                           " of parameter " + ToUtf8(pars[i]->ParID()) + " lies outside " +
                           ToUtf8(ValueToText(range, range.Min())) + " to " +
                           ToUtf8(ValueToText(range, range.Max())));
  }
}

bool ReadSettingsFile(const std::wstring& path, const Node& n, InstrParValues& set) {
  std::wifstream file(NativePath(path));
  file.imbue(Utf8Locale());
  if (!file.good()) {
    std::error_code ec;
    throw SettingsFileFailure("impossible to open the input stream",
                              std::filesystem::exists(NativePath(path), ec) ? CTW_Open_Unreadable
                                                                           : CTW_Open_Missing);
  }
  const std::wstring source = SettingsFileSource(path);
  InstrParValues loaded;
  bool sameType = false;
  std::wstring whole;
  try {
    // Boost trusts the file's ids and counts; a damaged file is refused
    // before it can make the archive allocate or index out of bounds.
    std::wostringstream read;
    // The whole text is in memory before parsing, so the id check sees all of it.
    read << file.rdbuf();
    whole = WithoutCrLf(read.str());
    CheckXmlArchiveIds(whole);
    std::wistringstream is(whole);
    ReadXmlArchive(is, source, [&](boost::archive::xml_wiarchive& ar) {
      sameType = ReadSafeSet(ar, n, loaded);
    });
    // A file of another type is not checked; it returns false and loads nothing.
    if (sameType) RefuseValuesOutOfRange(n, loaded);
  } catch (const XmlArchiveError& e) {
    throw SettingsFileFailure(e.what(), whole.empty() ? CTW_Open_Empty : CTW_Settings_Damaged);
  } catch (const ValueOutOfRange& e) {
    throw SettingsFileFailure(std::string(e.what()) + " in " + ToUtf8(source), CTW_Settings_Out_Of_Range);
  } catch (const std::exception& e) {
    throw SettingsFileFailure(std::string(e.what()) + " in " + ToUtf8(source), CTW_Settings_Damaged);
  }
  // The caller's values change only on success; a false return or a throw leaves them as they
  // were.
  if (sameType) set = loaded;
  return sameType;
}

void LogFailure(const wchar_t* where, const std::wstring& what) {
  ErrorLog << TimeStamp() << L" " << where << what << std::endl;
}

}  // namespace

std::wstring SettingsFileName(const Node& n, int add) {
  // Up to 999 the name keeps its three digits; larger addresses would lose
  // their first digit and share a name with a smaller one.
  std::wstring number = std::to_wstring(add);
  // Address 7 gives "1007", cut to "007", so the name is "007_" plus the code. Address 1234 stays
  // "1234", and a negative address keeps its sign.
  if (add >= 0 && add <= 999) number = std::to_wstring(add + 1000).substr(1);
  return number + L"_" + n.Type().Code();
}

bool WriteSafeSet(XmlWOArchive& ar, const Node& n, const InstrParValues& set) {
  const SafeSettings s{n.Type().Code(), set};
  ar << boost::serialization::make_nvp("SafeSet", s);
  return true;
}

bool ReadSafeSet(boost::archive::xml_wiarchive& ar, const Node& n, InstrParValues& set) {
  SafeSettings s;
  ar >> boost::serialization::make_nvp("SafeSet", s);
  // The file's values were already read with the parameters of the type it names, so a file of
  // another known type is read whole before it is turned down here.
  if (s.code_ != n.Type().Code()) return false;
  set = s.set_;
  return true;
}

void SaveSettings(const Node& n, int add, const InstrParValues& set, SettingsFileUi& ui) {
  std::wstring path;
  // This cause stays for failures that carry none of their own, such as a plain std::exception or
  // an unknown throw.
  const std::wstring* cause = &CTW_Save_Bad_Content;
  try {
    path = ChosenPath(n, add, ui, SettingsFileUi::saveMode);
    WriteSettingsFile(path, n, set);
    return;
  } catch (const SettingsFileFailure& e) {
    LogFailure(SaveWhere, L" what= " + FromUtf8(e.what()));
    // The user's own Cancel needs no box.
    if (&e.Cause() == &CTW_File_Not_Chosen) return;
    cause = &e.Cause();
  } catch (const Platform::SaveFailure& e) {
    LogFailure(SaveWhere, L" what= " + FromUtf8(e.what()));
    cause = &SaveFailureCause(e);
  } catch (const std::exception& e) {
    LogFailure(SaveWhere, L" what= " + FromUtf8(e.what()));
  } catch (...) {
    LogFailure(SaveWhere, L"");
  }
  // The path is still empty when the chooser failed before returning one.
  ui.ShowFailure(FileFailureText(CTW_Settings_Save_Failed, path, *cause));
}

bool LoadSettings(const Node& n, int add, InstrParValues& set, SettingsFileUi& ui) {
  std::wstring path;
  const std::wstring* cause = &CTW_Settings_Damaged;
  try {
    path = ChosenPath(n, add, ui, SettingsFileUi::openMode);
    if (ReadSettingsFile(path, n, set)) return true;
    // Reaching here means the file was read but names another instrument type.
    cause = &CTW_Settings_Other_Type;
  } catch (const SettingsFileFailure& e) {
    LogFailure(LoadWhere, L" what= " + FromUtf8(e.what()));
    if (&e.Cause() == &CTW_File_Not_Chosen) return false;
    cause = &e.Cause();
  } catch (const std::exception& e) {
    LogFailure(LoadWhere, L" what= " + FromUtf8(e.what()));
  } catch (const InstrBadRef&) {
    LogFailure(LoadWhere, L"");
    cause = &CTW_Settings_Unknown_Type;
  } catch (...) {
    LogFailure(LoadWhere, L"");
  }
  ui.ShowFailure(FileFailureText(CTW_Settings_Load_Failed, path, *cause));
  return false;
}

// Merges new settings into old ones. A supervisor takes every new value. Otherwise a parameter the
// form marks free takes the new value and any other keeps the old one. With no old values, such a
// slot keeps whatever mixP held and the result is reported incomplete.
bool MixSettings(const Node& n, const InstrParValues& oldP, const InstrParValues& newP,
                 InstrParValues& mixP, bool supervisor) {
  if (supervisor) {
    mixP = newP;
    return true;
  }
  const bool oldV = !oldP.empty();
  const auto& opt = n.OptFrm();
  const InstrPars pars = n.Type().Pars();
  const std::size_t sizeAll = pars.size();
  // The form options are indexed over all parameters, while the three value vectors are indexed
  // over settable ones only; k follows the latter.
  ASSERT_THROW(opt.size() == sizeAll, L"opt.size()==sizeAll");
  const std::size_t size = SettablePars(pars).size();
  // resize keeps mixP's earlier entries, which remain in any slot the loop does not fill.
  mixP.resize(size);
  ASSERT_THROW(mixP.size() == size, L"mixP.size()==size");
  ASSERT_THROW(newP.size() == size, L"newP.size()==size");
  ASSERT_THROW(!oldV || oldP.size() == size, L"!oldV||oldP.size()==size");
  bool complete = true;
  std::size_t k = 0;
  for (std::size_t i = 0; i < sizeAll; ++i) {
    if (!pars[i]->ParIsSet()) continue;
    if (opt[i].frmFreeOpt_)
      mixP[k] = newP[k];
    else if (oldV)
      mixP[k] = oldP[k];
    else
      complete = false;
    ++k;
  }
  return complete;
}

}  // namespace PardeloStravon
