// The whole program seen from its own logic: one straight pass from connecting
// the two files to the normal stop.
#pragma once

namespace stats {

[[noreturn]] void MainRun();

}  // namespace stats
