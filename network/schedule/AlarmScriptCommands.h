#pragma once
// The document's two commands on the alarm script. GUI thread.
#include "network/schedule/OuterScripts.h"

namespace PardeloStravon {

class DocServices;

// Starts the alarm script as for a raised instrument alarm of "test room"
// at address 0 with number 0 and the text "test alarm".
void TestAlarm(DocServices& doc);

// Opens the document folder's "alarm.bat" in the desktop's text editor,
// without waiting. A missing script is left to the editor; a missing editor
// or one that cannot be started is written to the error log and told in a
// message box; an opener that ends at once with a failure, through `say`.
void EditTheAlarm(DocServices& doc, LateFailureSay say = {});

}  // namespace PardeloStravon
