/*
 * Checks the length of the texts a node holds. Its name is checked against MaxNameLength and every
 * label of its five per-parameter option vectors against MaxLabelLength. A separate check measures
 * a stored type code against MaxCodeLength. Each check hands CheckTextLength a callable that
 * builds the text naming what was too long.
 */
#include "network/nodes/NodeTexts.h"

#include "foundation/core/TextLimitCheck.h"
#include "foundation/core/TextLimits.h"
#include "network/nodes/Node.h"

namespace PardeloStravon {

namespace {

std::string Of(int address) { return "the instrument at address " + std::to_string(address); }

template <class Options, class Text>
void CheckLabels(const std::vector<Options>& v, Text text, const char* which, int address) {
  for (std::size_t i = 0; i < v.size(); ++i)
    CheckTextLength(v[i].*text, MaxLabelLength, [&] {
      // Labels are counted from 1 in the message, so index 2 of the graph vector at address 7
      // reads "the graph label 3 of the instrument at address 7".
      return "the " + std::string(which) + " label " + std::to_string(i + 1) + " of " + Of(address);
    });
}

}  // namespace

void CheckNodeTexts(const Node& n, int address) {
  // The name is read from a copy of the options taken under the lock.
  CheckTextLength(n.Opt().nm_.get(), MaxNameLength, [&] { return "the name of " + Of(address); });
  CheckLabels(n.OptSt(), &InstrParOptSt::stTextOpt_, "status", address);
  CheckLabels(n.OptPlt(), &InstrParOptPlt::pltTextOpt_, "graph", address);
  CheckLabels(n.OptFrm(), &InstrParOptFrm::frmTextOpt_, "settings form", address);
  CheckLabels(n.OptFrmSub(), &InstrParOptFrmSub::frmTextOptSub_, "settings form sub-group", address);
  CheckLabels(n.OptFrmGrp(), &InstrParOptFrmGrp::frmTextOptGrp_, "settings form group", address);
}

void CheckStoredCode(const std::wstring& code) {
  CheckTextLength(code, MaxCodeLength, [] { return "an instrument type's code"; });
}

}  // namespace PardeloStravon
