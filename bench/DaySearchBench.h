#pragma once

#include "bench/BenchSection.h"

// The day search over ten list files of `size` persons each: through the dialog, from the Find
// click to the sorted result list, and through `vornelle-cli search`.
namespace DaySearchBench {
BenchSection section();
}
