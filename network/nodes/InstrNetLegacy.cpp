// The network's layer of the legacy document: which nodes sit at which
// address, then each node's own piece.
#include <vector>

#include "foundation/core/FrameworkAdapters.h"
#include "foundation/catalogue/InstrTable.h"
#include "network/nodes/InstrNet.h"
#include "network/nodes/NodeLegacy.h"
#include "network/nodes/NodeTexts.h"

namespace PardeloStravon {

namespace {

struct StoredEntry {
  int address;
  std::wstring code;
};

// Makes room for the pieces still to come, judged by the first one stored,
// so that the buffer grows once per layer.
class RoomForPieces {
 public:
  RoomForPieces(LegacyArchive& ar, unsigned count) : ar_(ar), count_(count) {}
  void Stored(std::size_t pieceStart) {
    if (done_++ != 0 || count_ < 2) return;
    const std::size_t piece = ar_.Bytes().size() - pieceStart;
    ar_.Reserve((piece + piece / 4) * (count_ - 1));
  }

 private:
  LegacyArchive& ar_;
  unsigned count_;
  unsigned done_ = 0;
};

void StoreNetLegacy(InstrNet& net, LegacyArchive& ar, int version,
                    const LegacyMessageBox& messageBox) {
  CopyAdvancedOptionsAll(net);
  if (version < 22 || version > LegacyDocVersion) {
    messageBox(InvalidQziFormatText);
    return;
  }
  if (version == 22 || version == 25) {
    ar << static_cast<std::int32_t>(net.Size());
    RoomForPieces room(ar, net.Size());
    for (InstrNet::Handle h = net.Begin(); h != net.End(); h = net.Next(h)) {
      const std::size_t start = ar.Bytes().size();
      ar << static_cast<std::int32_t>(h->first);
      const std::wstring code = h->second.Type().Code();
      // Version 22 stored the code as a framework string, 25 as wide text;
      // both come out the same in this archive.
      if (version == 22) {
        ar << ToCString(code);
        SerializeNodeLegacy(h->second, ar, version, true, messageBox);
      } else {
        ar << code;
      }
      room.Stored(start);
    }
    if (version == 22) return;
  }
  RoomForPieces room(ar, net.Size());
  for (InstrNet::Handle h = net.Begin(); h != net.End(); h = net.Next(h)) {
    const std::size_t start = ar.Bytes().size();
    SerializeNodeLegacy(h->second, ar, version, true, messageBox);
    room.Stored(start);
  }
}

StoredEntry ReadEntry(LegacyArchive& ar) {
  std::int32_t address = 0;
  ar >> address;
  std::wstring code;
  ar >> code;
  CheckStoredCode(code);
  return {address, code};
}

// With apply the node is inserted before its piece is read into it; without,
// the piece is read for a node of that type and dropped, so the archive stays
// in step either way.
void ReadNodePiece(InstrNet& net, LegacyArchive& ar, const StoredEntry& e, int version, bool apply,
                   const LegacyMessageBox& messageBox) {
  if (apply)
    SerializeNodeLegacy(net.GetPresent(e.address), ar, version, true, messageBox);
  else
    SkipNodeLegacy(e.code, ar, version, messageBox);
}

void LoadNetLegacy(InstrNet& net, LegacyArchive& ar, int version, bool apply,
                   const LegacyMessageBox& messageBox) {
  if (version > LegacyDocVersion) version = LegacyDocVersion;
  if (version < 22) {
    messageBox(InvalidQziFormatText);
    return;
  }
  if (version == 23 || version == 24) {
    for (InstrNet::Handle h = net.Begin(); h != net.End(); h = net.Next(h))
      SerializeNodeLegacy(h->second, ar, version, apply, messageBox);
    return;
  }
  std::int32_t count = 0;
  ar >> count;
  std::vector<StoredEntry> entries;
  for (std::int32_t i = 0; i < count; ++i) {
    const StoredEntry e = ReadEntry(ar);
    if (apply) net.InsertNew(e.address, e.code);
    if (version == 22)
      ReadNodePiece(net, ar, e, version, apply, messageBox);
    else
      entries.push_back(e);
  }
  // Version 25 stores the pieces after all the pairs, in the same order.
  for (const StoredEntry& e : entries) ReadNodePiece(net, ar, e, version, apply, messageBox);
  if (apply)
    for (InstrNet::Handle h = net.Begin(); h != net.End(); h = net.Next(h))
      CheckNodeTexts(h->second, h->first);
}

}  // namespace

void InstrNet::SerializeLegacy(LegacyArchive& ar, int version, bool apply,
                               const LegacyMessageBox& messageBox) {
  if (ar.IsStoring())
    StoreNetLegacy(*this, ar, version, messageBox);
  else
    LoadNetLegacy(*this, ar, version, apply, messageBox);
}

}  // namespace PardeloStravon
