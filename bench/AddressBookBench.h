#pragma once

#include "bench/BenchSection.h"

// An address book of N cards on Debian's Radicale, started on 127.0.0.1 with TLS: the first read
// of the whole book into its copy (one sync-collection REPORT), a repeated read of the unchanged
// book (the sync token), and the list read from the copy, beside the time curl needs to fetch the
// same cards with one REPORT.
namespace AddressBookBench {
BenchSection section();
}
