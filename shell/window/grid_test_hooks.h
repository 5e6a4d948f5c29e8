// What tests change in the grid. Only tests and grid.cpp include this.
#pragma once

namespace qorn {

// The typing pause of the grid's letter search, measured by a clock of the
// test's own (milliseconds); null goes back to the steady clock.
void SetTypeAheadClockForTesting(long long (*clock)());

}  // namespace qorn
