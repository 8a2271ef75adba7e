#pragma once

#include "bench/BenchSection.h"

// The settings store reading and writing a hive file of many sibling keys, each with a value:
// the time per key stays the same from the smaller size to the larger when reading is linear.
namespace SettingsStoreBench {
BenchSection section();
}
