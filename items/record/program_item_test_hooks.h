// What tests change in the item record's allocation. Only tests and
// program_item.cpp include this.
#pragma once

namespace qorn {

// The n-th record allocation from now fails (0: none does), to walk the
// out-of-memory paths of the load and the commands.
void FailItemAllocationAfter(int n);

}  // namespace qorn
