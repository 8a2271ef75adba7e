#pragma once

#include "internet/Download.h"

// What the update check takes: the description is a few lines, and the check ends within half a
// minute however the server sends; the file takes what its description announces, within half an
// hour.
namespace UpdateLimits {
constexpr Download::Limits Description{16 * 1024, std::chrono::seconds(30)};
constexpr Download::Limits File{0, std::chrono::minutes(30)};
} // namespace UpdateLimits
