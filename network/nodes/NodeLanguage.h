#pragma once
// A switch of language reaches the labels a document keeps for its
// instruments (status texts, graph rows, the settings form's rows and
// headings): each label still equal to the tables' text in the language left
// takes the tables' text in the language chosen; a label the user wrote
// stays as written. GUI thread.
#include <cstddef>

namespace PardeloStravon {

class InstrNet;

void FollowLanguage(InstrNet& net, std::size_t from, std::size_t to);

}  // namespace PardeloStravon
