/*
 * Turns each gap in the draw numbers into a note as it is reported, counting them all, so sumUp
 * must come after the last add.
 */
#include "draws/gap_notes.h"

#include "draws/messages.h"

namespace draws {

void GapNotes::add(std::vector<std::string>& notes, uint64_t lower, uint64_t higher) {
  // Counts the gap even when it goes unnamed; sumUp needs the full total.
  if (gaps++ >= kGapsNamed) return;
  const auto before = static_cast<unsigned long long>(lower);
  const auto after = static_cast<unsigned long long>(higher);
  // 7 and 9 leave only 8 missing; 7 and 12 leave 8 to 11.
  notes.push_back(after - before == 2
                      ? formatText(_("Draw %llu is missing between draws %llu and %llu"), before + 1, before, after)
                      : formatText(_("Draws %llu to %llu are missing between draws %llu and %llu"), before + 1,
                                   after - 1, before, after));
}

void GapNotes::sumUp(std::vector<std::string>& notes) const {
  if (gaps <= kGapsNamed) return;
  // Five gaps give 2 more; the count also picks the plural form.
  const auto more = static_cast<unsigned long>(gaps - kGapsNamed);
  notes.push_back(
      formatText(ngettext("And %lu more gap in the draw numbers", "And %lu more gaps in the draw numbers", more), more));
}

}  // namespace draws
