// The constant record layouts of the program: two for reading the draws file,
// fifteen for the report and the console.
#pragma once

#include "recio/statements.h"

namespace layouts {

using recio::RecordLayout;

// Input, the draws file.
extern const RecordLayout HeaderInLayout;
extern const RecordLayout DrawInLayout;

// Output, the console and the report.
extern const RecordLayout TitleLayout;
extern const RecordLayout PromptLayout;
extern const RecordLayout SummaryLayout;
extern const RecordLayout DigitCountLayout;
extern const RecordLayout AscendingHeadLayout;
extern const RecordLayout RankedCountLayout;
extern const RecordLayout TotalLayout;
extern const RecordLayout PercentHeadLayout;
extern const RecordLayout PercentRowLayout;
extern const RecordLayout DigitRowLayout;
extern const RecordLayout TopFiveLayout;
extern const RecordLayout SavedNoticeLayout;
extern const RecordLayout SiteNoticeLayout;
extern const RecordLayout StarRuleLayout;
extern const RecordLayout CreditsLayout;

}  // namespace layouts
