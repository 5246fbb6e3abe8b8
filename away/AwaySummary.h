#pragma once
#include <deque>
#include <string>

#include "away/AwayRow.h"

namespace gi::away {

// What happened while the person was away, told in one line on their return: counted from the
// account's rows since the newest start by itself (from the oldest row kept when the account
// was cleared meanwhile or outgrew its bound). Lines that named the person are counted when
// they are kept.
std::string AwaySummary(const std::deque<AwayRow>& rows, bool namedLinesKept);

// The line shown while the machine that started by itself runs.
std::string StartedByItselfSummary(int minutes);

}  // namespace gi::away
