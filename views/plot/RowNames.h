#pragma once
// The names of a plot's rows where they must be cut to a width: each as
// long as fits, and no two alike, so that every row can still be told from
// the others.
#include <functional>
#include <string>
#include <vector>

namespace PardeloStravon {

// names cut to room (width measures a text) with an ellipsis where too
// long. A cut name that would read like another's keeps its end after the
// ellipsis ("Probe…1"), as much of it as tells them apart, even where that
// passes the room. A name that fits stays whole.
std::vector<std::wstring> DistinctFittedNames(const std::vector<std::wstring>& names,
                                              const std::function<int(const std::wstring&)>& width, int room);

}  // namespace PardeloStravon
