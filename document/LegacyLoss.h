#pragma once
// What a document would lose in the older format (.qzi): the values that
// format does not hold, when one differs from its default.
namespace PardeloStravon {

class QziDocIStd;
class QziDocIMFC;

// True when the supervisor password, the program form's font or colour,
// its rows per column or the time-interval format is not its default.
bool LegacyFormatLosesValues(const QziDocIStd& std, const QziDocIMFC& fonts);

}  // namespace PardeloStravon
