#pragma once

#include "bench/BenchSection.h"

// The main list: opening a list file into the main window, sorting by every column and every
// birthday order, and scrolling to the end.
namespace MainListBench {
BenchSection section();
// The generated list of `size` persons, and its writing: the start section opens it too.
QString listFile(int size, const QString &folder);
void writeListFile(int size, const QString &folder);
}
