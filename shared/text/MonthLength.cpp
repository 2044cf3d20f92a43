/*
 * Gregorian leap-year test and the number of days in a month.
 */
#include "MonthLength.h"

#include <array>

namespace qvn {

bool LeapYearTest(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int MonthLength(int year, int month) {
    static constexpr std::array<int, 12> Days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    // Example: (2024, 2) gives 28 + 1 = 29.
    return Days[month - 1] + (month == 2 && LeapYearTest(year) ? 1 : 0);
}

} // namespace qvn
