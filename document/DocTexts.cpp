/*
 * Checks the document's passwords and graph formats against their length limits, and for a save
 * every instrument's texts too, throwing TextTooLong named after the text.
 */
#include "document/DocTexts.h"

#include "document/QziDocF.h"
#include "document/QziDocIGph.h"
#include "document/QziDocIStdImpl.h"
#include "foundation/core/TextLimitCheck.h"
#include "foundation/core/TextLimits.h"
#include "network/nodes/InstrNet.h"
#include "network/nodes/InstrNetOpt.h"
#include "network/nodes/NodeTexts.h"

namespace PardeloStravon {

void CheckDocTexts(QziDocF& f) {
  const QziDocIStd::Impl& d = f.GetIStd()->GetImpl();
  CheckTextLength(d.pass_, MaxPasswordLength, [] { return "the user password"; });
  CheckTextLength(d.passSup_, MaxPasswordLength, [] { return "the supervisor password"; });
  const GraphOptions& g = f.GetIGph()->gO_;
  CheckTextLength(g.dteFmt_.get().Text(), MaxFormatLength, [] { return "the graph's date format"; });
  CheckTextLength(g.gphNFm_.get(), MaxFormatLength, [] { return "the graph's number format"; });
}

void CheckSavedTexts(QziDocF& f) {
  CheckDocTexts(f);
  const InstrNet& net = f.GetIStd()->NetOpt().Network();
  // The document's own texts are checked first, so an overlong password throws before any
  // instrument is looked at; each node is checked along with its key in the network.
  for (InstrNet::ConstHandle h = net.Begin(); h != net.End(); h = net.Next(h)) CheckNodeTexts(h->second, h->first);
}

}  // namespace PardeloStravon
