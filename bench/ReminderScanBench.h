#pragma once

#include "bench/BenchSection.h"

// The reminder scan over ten reminder files that share the persons (each holds a tenth), through
// the scan of the program and through `vornelle-cli coming`.
namespace ReminderScanBench {
BenchSection section();
}
