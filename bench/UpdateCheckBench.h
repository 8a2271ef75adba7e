#pragma once

#include "bench/BenchSection.h"

// The update check against a server of the bench's own on 127.0.0.1 that answers in the ways a
// hostile or broken server would (100 MB for the description, 100 MB for a file announced at 100
// bytes, a redirect loop): how long each takes to end and how much memory it takes beyond what the
// process held before.
namespace UpdateCheckBench {
BenchSection section();
}
