#pragma once
// Changes of the network's set of instruments made by the window thread
// while the worker threads run.
namespace PardeloStravon {

class QziDocIStd;

// Removes the instrument at that address under a pause of the network, then
// re-applies every node's copy of advanced options and announces the
// removal. Only a pause that found the network idle lets the node go: until
// then the line's thread may hold it. When the pause runs out the user is
// told and nothing changes. Whether the network was changed.
bool RemoveInstrument(QziDocIStd& doc, int address);

}  // namespace PardeloStravon
