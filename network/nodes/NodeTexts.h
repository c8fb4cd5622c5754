#pragma once
// The texts a loaded node brings from a file: its name and the labels of
// its per-parameter options, each no longer than its kind may be.
#include <string>

namespace PardeloStravon {

class Node;

// Throws TextTooLong naming the text and the instrument's address.
void CheckNodeTexts(const Node& n, int address);

// The same for an instrument type's code as a file gives it, before the
// catalogue is asked for it.
void CheckStoredCode(const std::wstring& code);

}  // namespace PardeloStravon
