#pragma once

#include "bench/BenchSection.h"

// The program as a user starts it, with an empty list and with a list file: from the start to the
// first paint of the sorted main list, beside an empty Qt main window started the same way.
namespace ProgramStartBench {
BenchSection section();
// The anchor: an empty main window that ends on its first paint (`vornelle-bench --empty-window`).
int runEmptyWindow();
}
