// Moodle's list of grades, as fractions: its importers refuse any other mark.
#pragma once

#include <cmath>

// Whether percent (of either sign) is on the list, within the importers'
// tolerance of 0.00001 on the fraction.
inline bool IsMoodleGrade(double percent)
{
    static const double grades[] = {
        1.0, 0.9,  0.8333333, 0.8,       0.75,      0.7,   0.6666667, 0.6, 0.5,  0.4, 0.3333333,
        0.3, 0.25, 0.2,       0.1666667, 0.1428571, 0.125, 0.1111111, 0.1, 0.05, 0.0};
    for (double g : grades) {
        if (std::abs(std::abs(percent) / 100.0 - g) < 0.00001)
            return true;
    }
    return false;
}
