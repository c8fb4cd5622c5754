#pragma once
// Asks for the time span of a graph and whether the graph follows the
// present. Opens on the last 7 days. A graph follows only at its
// instrument's periodic plot update: while that is off, ticking the box
// brings up a line that says so.
#include <ctime>
#include <vector>

#include "views/dialogs/ItemDialog.h"

namespace PardeloStravon {

class FromToPick : public ItemDialog {
 public:
  explicit FromToPick(wxWindow* parent = nullptr, bool liveGraphOn = true);

  // to_ is now; from_ the same clock time 7 calendar days earlier.
  std::time_t from_;
  std::time_t to_;
  bool follow_ = false;

 protected:
  void DoDataExchange(DataExchange& dx) override;

 private:
  void OnInitDialog(wxInitDialogEvent& event);
  void OnFollow(wxCommandEvent& event);
  // The note is shown while the box is ticked for an instrument that
  // will not update its graph.
  void ShowFollowNote();

  bool liveGraphOn_;
};

std::vector<InterfItem> FromToPickItems();

// The same local clock time the given number of calendar days earlier.
std::time_t DaysBefore(std::time_t t, int days);

// The line under the box, empty (and hidden) until it is needed.
constexpr int FollowNoteId = 32851;

// True on OK with the span and the flag stored; false on Cancel, nothing
// stored. A start after the end is refused in the dialog. liveGraphOn: the
// instrument's periodic plot update is on.
bool PickFromTo(std::time_t* from, std::time_t* to, bool* follow, bool liveGraphOn = true);

}  // namespace PardeloStravon
