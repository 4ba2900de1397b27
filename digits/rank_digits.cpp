#include "digits/rank_digits.h"

namespace digits {

void rankDigits(int32_t* counts, int32_t* order, int32_t n) {
  // Positions i and j below count from 1; position p is element [p - 1].
  for (int32_t i = 1; i <= n; ++i) {
    order[i - 1] = i;
    const int32_t inserted = counts[i - 1];
    const int32_t cameFrom = i;
    int32_t j = i - 1;
    // Strictly greater: an equal count to the left stops the scan, which keeps
    // ties in their order of entry.
    while (j >= 1 && counts[j - 1] > inserted) {
      counts[j] = counts[j - 1];
      order[j] = order[j - 1];
      --j;
    }
    counts[j] = inserted;
    order[j] = cameFrom;
  }
}

}  // namespace digits
