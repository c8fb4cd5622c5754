#pragma once
// The document's own texts as its file gave them: the passwords and the
// graph's formats, each no longer than its kind may be, so that a damaged
// file cannot make every paint lay out megabytes. The network's loaders
// check the instruments' names and labels.
namespace PardeloStravon {

class QziDocF;

// Throws TextTooLong naming the text.
void CheckDocTexts(QziDocF& f);

// Every text a load checks, the instruments' included: a save checks them
// before it writes, so that it never replaces a file with one the program's
// own load would refuse. Throws TextTooLong naming the text.
void CheckSavedTexts(QziDocF& f);

}  // namespace PardeloStravon
