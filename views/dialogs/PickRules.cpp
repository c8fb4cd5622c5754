/*
 * Builds the text entries of the instrument address pick list from the network and turns a chosen
 * or typed entry back into an address or code.
 */
#include "views/dialogs/PickRules.h"

#include <boost/lexical_cast.hpp>

#include <algorithm>

#include "foundation/core/ShownText.h"
#include "network/nodes/InstrNet.h"
#include "network/nodes/Node.h"

namespace PardeloStravon {

std::vector<std::wstring> InstrumentEntries(const InstrNet& net, int mode) {
  std::vector<std::wstring> entries;
  // Unknown modes give an empty list. Mode 1 lists free addresses as bare numbers; modes 0 and 2
  // list present ones with their names.
  if (mode != 0 && mode != 1 && mode != 2) return entries;
  for (int a = FirstPickAddress; a <= LastPickAddress; ++a) {
    const bool present = net.IsPresent(a);
    if (mode == 1 && !present) entries.push_back(std::to_wstring(a));
    // Adding 1000 and dropping the first digit pads to three digits: 7 gives "1007", then "007".
    if (mode != 1 && present)
      entries.push_back(std::to_wstring(a + 1000).substr(1) + L" - " + ShownText(net.GetPresent(a).Opt().nm_.get()));
  }
  return entries;
}

std::optional<int> TextToPickAddress(const std::wstring& text) {
  // Longer texts are list entries: "007 - x" becomes "1007", which converts to 1007, minus 1000
  // gives 7. Shorter texts convert whole, and any non-number gives nothing.
  const std::wstring number = text.size() < 4 ? text : L"1" + text.substr(0, 3);
  int value = 0;
  if (!boost::conversion::try_lexical_convert(number, value)) return std::nullopt;
  return text.size() < 4 ? value : value - 1000;
}

std::wstring ChosenCode(const std::vector<std::wstring>& codes, const std::wstring& text) {
  // Empty when the text is not one of the codes.
  return std::find(codes.begin(), codes.end(), text) != codes.end() ? text : std::wstring();
}

}  // namespace PardeloStravon
