#pragma once

#include "bench/BenchSection.h"

// vornelle-cli list of a native file and of the same list as XML, each beside a program that only
// reads the same file (cat, and xmllint validating it as a stream), run as child processes one
// after the other: the time of each, the ratio to its anchor, and the peak memory of each child.
namespace CliListBench {
BenchSection section();
}
