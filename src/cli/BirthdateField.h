#pragma once

#include "core/DateValue.h"

// A birth date as vornelle-cli prints it, written as bytes for the listing of a long list:
// YYYY-MM-DD, a birthday without a year as --MM-DD, nothing outside the years 1 to 9999.
namespace BirthdateField {
constexpr int MaxBytes = 10;

// Writes the date at `out`, which has room for MaxBytes bytes, and gives the end of what it wrote.
char *write(DateValue birthdate, char *out);
} // namespace BirthdateField
