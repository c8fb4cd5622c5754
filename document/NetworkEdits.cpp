/*
 * Removes one instrument inside a network pause, and refuses with a message box when the pause
 * does not find the network idle.
 */
#include "document/NetworkEdits.h"

#include "document/QziDocIStd.h"
#include "foundation/catalogue/Dictionary.h"
#include "foundation/catalogue/Tokens.h"
#include "network/nodes/InstrNet.h"
#include "network/nodes/InstrNetOpt.h"

namespace PardeloStravon {

bool RemoveInstrument(QziDocIStd& doc, int address) {
  {
    NetPauseGuard pause = doc.PauseNet();
    if (!pause.NetworkIdle()) {
      doc.ShowMessageBox(DictText(CTW_Remove_Line_Busy));
      return false;
    }
    InstrNet& net = doc.NetOpt().Network();
    // An address that is not present still marks the document modified and re-applies the options.
    if (net.IsPresent(address)) net.ErasePresent(address);
    doc.SetModified(true);
    CopyAdvancedOptionsAll(net);
    // The views let go of the instrument while the network still waits.
    doc.EmitDocSignal(address, dsRemoveInstr);
  }
  // The guard ended at the brace, so the network resumes before true returns.
  return true;
}

}  // namespace PardeloStravon
