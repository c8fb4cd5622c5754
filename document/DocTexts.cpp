#include "document/DocTexts.h"

#include "document/QziDocF.h"
#include "document/QziDocIGph.h"
#include "document/QziDocIStdImpl.h"
#include "foundation/core/TextLimitCheck.h"
#include "foundation/core/TextLimits.h"

namespace PardeloStravon {

void CheckDocTexts(QziDocF& f) {
  const QziDocIStd::Impl& d = f.GetIStd()->GetImpl();
  CheckTextLength(d.pass_, MaxPasswordLength, "the user password");
  CheckTextLength(d.passSup_, MaxPasswordLength, "the supervisor password");
  const GraphOptions& g = f.GetIGph()->gO_;
  CheckTextLength(g.dteFmt_.get().Text(), MaxFormatLength, "the graph's date format");
  CheckTextLength(g.gphNFm_.get(), MaxFormatLength, "the graph's number format");
}

}  // namespace PardeloStravon
