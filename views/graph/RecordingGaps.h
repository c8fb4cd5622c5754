#pragma once
// Where a graph's curve breaks: between two records further apart than the
// recording explains. Each readings record is written for a due time of
// the instrument's recording grid (its next recording time plus whole
// periods) and comes after it by the exchange's time on the line, retries
// after line faults included: seconds, within the period the due time
// opens, since the schedule starts a late turn on the latest due time. So
// each record counts at the due time of the period it falls in, and one
// missed recording (a turn whose every retry failed) leaves two periods
// between due times; more than two mean the recording stopped.
// The period in force need not be the one a stretch of the file was
// recorded at: the operator may have changed it since. So a step breaks
// only when it is also far longer than the steps the records themselves
// show on both sides of it: a stretch recorded every 600 s draws whole
// after the period was set to 60 s, and the reverse; so does a stretch of a
// few records, whose steps are alike. Two outages of like length with one
// record between them cannot be told from such a stretch and join.
#include <cstddef>
#include <ctime>
#include <vector>

namespace PardeloStravon {

// times: the records' seconds after from, increasing. The indices i whose
// record lies more than two recording periods (counted between due times
// of the grid through grid) after record i - 1; where the records around
// were made at a longer spacing (the steps on either side, or the step
// just before or after when within a factor of two of this one), more than
// three of those steps. A period of 0 or less breaks nothing.
std::vector<std::size_t> RecordingGaps(const std::vector<long>& times, std::time_t from, long period,
                                       std::time_t grid);

}  // namespace PardeloStravon
