/*
 * Builds the status view's texts for one node: LinkText maps each link state to its dictionary
 * entry, and NodeStatusText walks the type's parameters beside the node's shown options and
 * formats each shown value.
 */
#include "network/schedule/StatusTexts.h"

#include <stdexcept>

#include "foundation/catalogue/Dictionary.h"
#include "foundation/catalogue/InstrTable.h"
#include "foundation/catalogue/Tokens.h"
#include "foundation/values/ValueText.h"

namespace PardeloStravon {

std::wstring LinkText(Node::InstrLink k) {
  switch (k) {
    case Node::to_check: return DictText(CTW_LS_to_check);
    case Node::not_yet: return DictText(CTW_LS_not_yet);
    case Node::no_link: return DictText(CTW_LS_no_link);
    case Node::yes_link: return DictText(CTW_LS_yes_link);
    case Node::int_link: return DictText(CTW_LS_int_link);
    case Node::lost_link: return DictText(CTW_LS_lost_link);
  }
  // Reached only when k holds a value outside the six cases, since every enumerator returns.
  throw std::invalid_argument("Invalid argument in LinkText(Node::InstrLink k)");
}

std::wstring NodeStatusText(const Node& node, bool asDuration) {
  const InstrPars pars = node.Type().Pars();
  const InstrParValues values = node.Values();
  const std::vector<InstrParOptSt>& shown = node.OptSt();
  const bool hasReadings = node.HasReadings();
  const bool hasSettings = node.HasSettings();

  std::wstring text;
  // Stops at the shorter of the parameter list and the shown options, so a node with fewer options
  // than parameters shows only the first ones; values.at throws if values is shorter still.
  for (std::size_t i = 0; i < pars.size() && i < shown.size(); ++i) {
    if (!shown[i].stDefOpt_) continue;
    if (!text.empty()) text += L" - ";
    text += shown[i].stTextOpt_ + L": ";
    const bool received =
        (hasReadings && pars[i]->ParIsRead()) || (hasSettings && pars[i]->ParIsSet());
    text += received ? ValueToTextFmt(*pars[i]->ParRange(), values.at(i), asDuration) : L"***";
  }
  return text;
}

}  // namespace PardeloStravon
