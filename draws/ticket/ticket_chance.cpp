#include "draws/ticket/ticket_chance.h"

#include <boost/math/distributions/hypergeometric.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace draws {

MatchRange matchRange(const Lottery& lottery, int32_t ticketSize) {
  const int32_t k = lottery.numbersPerDraw;
  return {std::max(0, k + ticketSize - lottery.poolSize), std::min(ticketSize, k)};
}

double matchChance(const Lottery& lottery, int32_t ticketSize, int32_t matches) {
  const MatchRange range = matchRange(lottery, ticketSize);
  if (matches < range.fewest || matches > range.most) return 0.0;
  if (range.fewest == range.most) return 1.0;
  // The ticket's numbers are the marked ones of the pool; a draw takes K of it.
  const boost::math::hypergeometric_distribution<double> law(static_cast<unsigned>(ticketSize),
                                                              static_cast<unsigned>(lottery.numbersPerDraw),
                                                              static_cast<unsigned>(lottery.poolSize));
  return boost::math::pdf(law, static_cast<unsigned>(matches));
}

bool matchIsCertain(const Lottery& lottery, int32_t ticketSize, int32_t matches) {
  const MatchRange range = matchRange(lottery, ticketSize);
  return matches < range.fewest || matches > range.most || range.fewest == range.most;
}

// With S(n) the chance that the first n draws hold such a stretch: the n-th
// draw completes the first one exactly when the last `length` draws are quiet,
// the one before them is not, and the draws before that hold none. So S(n) =
// S(n-1) + (1 - q) q^L (1 - S(n-L-1)), with S(L) = q^L and S below L zero. Every
// step adds, so a small chance keeps its digits; only the last L+1 values are
// kept, so the memory is that of the stretch, not of the history.
double stretchChance(int64_t draws, int64_t length, double quiet) {
  if (length <= 0) return 1.0;
  if (length > draws) return 0.0;
  const double all = std::pow(quiet, static_cast<double>(length));
  if (quiet >= 1.0) return 1.0;
  const double start = (1.0 - quiet) * all;
  const auto window = static_cast<size_t>(length) + 1;
  std::vector<double> last(window, 0.0);  // S(n) at n % window
  last[static_cast<size_t>(length) % window] = all;
  double previous = all;
  for (int64_t n = length + 1; n <= draws; ++n) {
    // n - L - 1 and n share a place in the window: S(n-L-1) is read before S(n) takes it.
    double& slot = last[static_cast<size_t>(n) % window];
    const double current = std::min(1.0, previous + start * (1.0 - slot));
    slot = current;
    previous = current;
  }
  return previous;
}

}  // namespace draws
