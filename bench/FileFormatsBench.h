#pragma once

#include "bench/BenchSection.h"

// The list files: writing and reading each kind (native version 2, tab, semicolon and comma
// separated text, XML), one section a kind so that each has its own peak memory.
namespace FileFormatsBench {
QList<BenchSection> sections();
}
