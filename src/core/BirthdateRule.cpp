#include "core/BirthdateRule.h"

#include <cmath>

namespace BirthdateRule {
bool accepts(DateValue birthdate, const QDate &today)
{
    return std::isfinite(birthdate) && birthdate == std::floor(birthdate) && birthdate >= Earliest
           && birthdate <= DateValues::fromDate(today);
}

bool accepts(const QDate &birthdate, const QDate &today)
{
    return birthdate.isValid() && birthdate >= QDate(1, 1, 1) && birthdate <= today;
}
} // namespace BirthdateRule
