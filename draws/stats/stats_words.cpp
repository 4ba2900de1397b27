#include "draws/stats/stats_words.h"

#include <algorithm>
#include <cmath>

#include "draws/messages.h"
#include "draws/stats/stats_formats.h"

namespace draws {

std::string oftenInWords(double p) {
  // The coarsest of 10, 100 and 1000 that still shows the value: 0.0949 is 9
  // times in 100, not 1 in 10.
  const long long in = p >= 0.095 ? 10 : p >= 0.0095 ? 100 : 1000;
  const long long times = std::llround(p * double(in));
  constexpr double kAlmostAlways = 0.95;  // beyond, "10 times in 10" would claim too much
  if (p >= kAlmostAlways) return _("almost every time");
  if (times < 1) return _("less than once in 1000");
  return formatText(ngettext("%lld time in %lld", "%lld times in %lld", static_cast<unsigned long>(times)), times,
                    in);
}

namespace {

constexpr double kUsualLevel = 0.05;

// Ranges where the digits run on (three or more), single digits otherwise.
std::string digitList(const std::vector<int32_t>& digits) {
  std::string list;
  for (size_t i = 0; i < digits.size();) {
    size_t end = i;
    while (end + 1 < digits.size() && digits[end + 1] == digits[end] + 1) ++end;
    if (!list.empty()) list += ", ";
    if (end >= i + 2) {
      list += std::to_string(digits[i]) + "-" + std::to_string(digits[end]);
      i = end + 1;
    } else {
      list += std::to_string(digits[i]);
      ++i;
    }
  }
  return list;
}

}  // namespace

namespace {

// A chi-square verdict: the sentence where the test cannot be made, or one of
// two with the odds, as chance usually comes out or not.
std::string verdictInWords(const Evenness& test, const char* none, const char* usual, const char* unusual) {
  if (!test.known) return none;
  return formatText(test.pValue >= kUsualLevel ? usual : unusual, oftenInWords(test.pValue).c_str());
}

}  // namespace

std::string evennessInWords(const Evenness& evenness) {
  return verdictInWords(evenness, _("Every draw takes the whole pool: the numbers cannot be more or less even"),
                        _("The numbers are as even as chance makes them: pure chance comes out this uneven or more "
                          "%s"),
                        _("The numbers are less even than chance usually makes them: pure chance comes out this "
                          "uneven or more only %s"));
}

std::string comparisonInWords(const Evenness& comparison) {
  return verdictInWords(comparison, _("The two periods cannot differ: every draw takes the whole pool"),
                        _("The two periods differ as much as chance makes them differ: pure chance gives two "
                          "periods this different or more %s"),
                        _("The two periods differ more than chance usually makes them: pure chance gives two "
                          "periods this different or more only %s"));
}

std::string chanceInWords(double p) {
  if (p >= 0.095) return localFixed(p * 100, 0) + " %";
  constexpr double kMillion = 1e6;
  if (p * kMillion < 1) return _("less than 1 in a million");
  return formatText(_("1 in %lld"), std::llround(1 / p));
}

std::string commonDigitsInWords(const std::vector<int32_t>& digits) {
  if (digits.empty()) return _("Chance gives every digit the same count in this pool.");
  return formatText(ngettext("Chance gives the digits unequal counts: the digit %s stands in more of the pool's "
                             "numbers than the average digit does.",
                             "Chance gives the digits unequal counts: the digits %s stand in more of the pool's "
                             "numbers than the average digit does.",
                             static_cast<unsigned long>(digits.size())),
                    digitList(digits).c_str());
}

std::string zInWords() {
  return _("z: how many standard deviations a count stands from what chance gives; by chance alone about 1 count "
           "in 3 stands beyond 1 either way, 1 in 20 beyond 2, 1 in 370 beyond 3.");
}

namespace {

// A count of numbers that chance gives: one decimal, or two figures where it
// is small, so that 0.004 does not read as none.
std::string fewNumbers(double numbers) {
  if (numbers >= 0.095 || numbers <= 0) return localFixed(numbers, 1);
  constexpr int kMostDecimals = 9;
  const int decimals = std::min(kMostDecimals, static_cast<int>(std::ceil(-std::log10(numbers))) + 1);
  return localFixed(numbers, decimals);
}

}  // namespace

std::string farOutInWords(double numbers, int32_t pool) {
  return formatText(_("chance alone puts %s of the %d numbers at least as far out"), fewNumbers(numbers).c_str(),
                    pool);
}

std::string awayInWords(double numbers, int32_t pool) {
  return formatText(_("chance alone keeps %s of the %d numbers away that long"), fewNumbers(numbers).c_str(), pool);
}

}  // namespace draws
