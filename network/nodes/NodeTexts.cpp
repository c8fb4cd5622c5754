#include "network/nodes/NodeTexts.h"

#include "foundation/core/TextLimitCheck.h"
#include "foundation/core/TextLimits.h"
#include "network/nodes/Node.h"

namespace PardeloStravon {

namespace {

template <class Options, class Text>
void CheckLabels(const std::vector<Options>& v, Text text, const std::string& which,
                 const std::string& of) {
  for (std::size_t i = 0; i < v.size(); ++i)
    CheckTextLength(v[i].*text, MaxLabelLength,
                    "the " + which + " label " + std::to_string(i + 1) + " of " + of);
}

}  // namespace

void CheckNodeTexts(const Node& n, int address) {
  const std::string of = "the instrument at address " + std::to_string(address);
  CheckTextLength(n.Opt().nm_.get(), MaxNameLength, "the name of " + of);
  CheckLabels(n.OptSt(), &InstrParOptSt::stTextOpt_, "status", of);
  CheckLabels(n.OptPlt(), &InstrParOptPlt::pltTextOpt_, "graph", of);
  CheckLabels(n.OptFrm(), &InstrParOptFrm::frmTextOpt_, "settings form", of);
  CheckLabels(n.OptFrmSub(), &InstrParOptFrmSub::frmTextOptSub_, "settings form sub-group", of);
  CheckLabels(n.OptFrmGrp(), &InstrParOptFrmGrp::frmTextOptGrp_, "settings form group", of);
}

void CheckStoredCode(const std::wstring& code) {
  CheckTextLength(code, MaxCodeLength, "an instrument type's code");
}

}  // namespace PardeloStravon
