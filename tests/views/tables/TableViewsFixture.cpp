/*
 * Test fixture that opens a new document before each table-view test and gives tests helpers to
 * wait for drawing, read a frame's status pane and add instruments. SetUp routes the file-new
 * command and requires that a document then exists; TearDown turns serial troubleshooting off
 * while a document is still open.
 */
#include "tests/views/tables/TableViewsFixture.h"

#include "document/gui/ChildFrm.h"
#include "document/gui/MainFrameBase.h"
#include "foundation/catalogue/InstrTable.h"
#include "platform/gui/ResourceIds.h"
#include "tests/support/GuiTest.h"
#include "views/placeholder/PlaceholderViews.h"
#include "views/tables/OptView.h"
#include "views/tables/SerView.h"
#include "views/tables/StsView.h"

namespace TestSupport {

using namespace PardeloStravon;

TheAppIMFC::ViewClasses TableViewsFixture::ViewClasses() const {
  return {wxCLASSINFO(OptView), wxCLASSINFO(StsView), wxCLASSINFO(SerView), wxCLASSINFO(GraphPlaceholder),
          wxCLASSINFO(ProgramPlaceholder)};
}

void TableViewsFixture::SetUp() {
  FrameworkFixture::SetUp();
  views_.answer = true;
  main_->RouteCommand(Platform::ID_FILE_NEW);
  PumpEvents();
  doc_ = OpenDoc();
  ASSERT_NE(doc_, nullptr);
}

void TableViewsFixture::TearDown() {
  if (OpenDoc()) Std().NetOpt().SetTroubleshootSerial(false);
  FrameworkFixture::TearDown();
}

void TableViewsFixture::Settle(wxWindow* window, const int* paints) {
  int last = paints ? *paints : 0;
  int still = 0;
  // Runs at most 200 rounds of about 10 ms each. With a paint counter it stops once the count has
  // held for 10 rounds in a row; without one, it stops after 3 rounds.
  for (int round = 0; round < 200 && still < (paints ? 10 : 3); ++round) {
    PumpEvents();
    if (window) window->Update();
    wxMilliSleep(10);
    if (paints && *paints != last) {
      last = *paints;
      still = 0;
    } else {
      ++still;
    }
  }
  PumpEvents();
}

std::wstring TableViewsFixture::Pane(wxView* view) {
  auto* frame = dynamic_cast<ChildFrm*>(view->GetFrame());
  // A view without a child frame gives the text "<no frame>" instead.
  return frame ? frame->StatusPane(0) : std::wstring(L"<no frame>");
}

Node& TableViewsFixture::Add(int address, const std::wstring& name, bool active) {
  Node node(InstrCodes().front());
  node.EditOpt([&](NodeOpt& o) { o.nm_ = name; });
  node.EditOpt([&](NodeOpt& o) { o.act_ = active; });
  Net().InsertNew(address, node);
  // Returns the node held by the network, since the local copy ends with this call.
  return Net().GetPresent(address);
}

}  // namespace TestSupport
