#pragma once

#include <QString>

// Whether the program can run on the system it was started on, the first check at start. This
// platform always can; the refusals stay for a system that cannot, which tests inject.
enum class PlatformSupport { Supported, SystemTooOld, ControlsTooOld };

// The support of the system the program runs on, whose name goes to the debug log.
PlatformSupport currentPlatformSupport();

// The text of the error box before the program ends with exit code 2, or an empty text when the
// platform is supported.
QString platformRefusal(PlatformSupport support);
