#pragma once
// The document's own texts as its file gave them: the passwords and the
// graph's formats, each no longer than its kind may be, so that a damaged
// file cannot make every paint lay out megabytes. The network's loaders
// check the instruments' names and labels.
namespace PardeloStravon {

class QziDocF;

// Throws TextTooLong naming the text.
void CheckDocTexts(QziDocF& f);

}  // namespace PardeloStravon
