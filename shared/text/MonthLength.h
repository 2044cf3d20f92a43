#pragma once

// Calendar arithmetic of the date settings: how far a day may go in a month.
namespace qvn {

// The Gregorian rule: divisible by 4 and not by 100, or divisible by 400 (2000 is a leap
// year, 1900 is not).
bool LeapYearTest(int year);

// Days in month (1 to 12) of year: 28 or 29 for February by LeapYearTest. 0 for a month
// outside 1 to 12, so no day fits it.
int MonthLength(int year, int month);

} // namespace qvn
