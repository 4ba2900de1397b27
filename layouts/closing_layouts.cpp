// The closing texts shown on the console and written to the report: the site
// notice, the rule of stars and the credits. The site address and the contact
// e-mail address are the program's settings, given at build time and written
// exactly as configured.
#include "layouts/layout_builder.h"
#include "project_config.h"
#include "layouts/layouts.h"

namespace layouts {

namespace {

constexpr int32_t kSiteLength = sizeof(LOTTERY_SITE_ADDRESS) - 1;
constexpr int32_t kEmailLength = sizeof(LOTTERY_CONTACT_EMAIL) - 1;
constexpr int32_t kShortVersionLength = sizeof(LOTTERY_SHORT_VERSION) - 1;

constexpr auto kSiteNotice =
    LayoutBuilder<kDefaultLayoutCapacity + kSiteLength>{}
        .recordBreak()
        .recordBreak()
        .skip(8)
        .literal(u8"Последние версии программы и результаты тиражей", 47)
        .literal(u8" украинских лотерей", 19)
        .recordBreak()
        .skip(18)
        .literal(cp866(u8"смотрите на сайте \"") + unchanged(LOTTERY_SITE_ADDRESS) + cp866(u8"\"."),
                 21 + kSiteLength)
        .recordBreak()
        .recordBreak()
        .skip(14)
        .literal(u8":-) \"Д Ж Е К - П О Т  и л и  С М Е Р Т Ь  !\" :-(", 48)
        .recordBreak()
        .end();

constexpr auto kStarRule = LayoutBuilder<>{}
                               .recordBreak()
                               .skip(23)
                               .literal(u8"* * * * * * * * * * * * * * *", 29)
                               .end();

// The notice line has no skip: on the console its leading blank is taken as the
// line control, so the line there starts with "Program".
constexpr auto kCredits =
    LayoutBuilder<kDefaultLayoutCapacity + kEmailLength + kShortVersionLength>{}
        .recordBreak()
        .literal(cp866(u8" Program lottery-digits " LOTTERY_SHORT_VERSION ","), 25 + kShortVersionLength)
        .literal(u8" (c) the lottery-digits authors", 31)
        .recordBreak()
        .skip(25)
        .literal(cp866(u8"E-mail: ") + unchanged(LOTTERY_CONTACT_EMAIL), 8 + kEmailLength)
        .recordBreak()
        .end();

constexpr auto kSiteNoticeBytes = storedBytes<kSiteNotice>();
constexpr auto kStarRuleBytes = storedBytes<kStarRule>();
constexpr auto kCreditsBytes = storedBytes<kCredits>();

}  // namespace

constinit const RecordLayout SiteNoticeLayout = recordLayoutOf(kSiteNoticeBytes);
constinit const RecordLayout StarRuleLayout = recordLayoutOf(kStarRuleBytes);
constinit const RecordLayout CreditsLayout = recordLayoutOf(kCreditsBytes);

}  // namespace layouts
