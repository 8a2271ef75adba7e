#pragma once

#include "core/DateValue.h"

#include <QDate>

// Which birth dates a person can have: a whole day from 1 January of year 1 up to today. Every
// reader, writer and dialog asks here, so that whatever one of them takes the others take too.
namespace BirthdateRule {
// 1 January of year 1, the earliest birth date.
constexpr DateValue Earliest = -693593.0;

bool accepts(DateValue birthdate, const QDate &today);
bool accepts(const QDate &birthdate, const QDate &today);
} // namespace BirthdateRule
