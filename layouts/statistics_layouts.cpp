// The layouts of the title, the prompt and the report of the statistics, up to
// the notice that the results were saved.
#include "layouts/layout_builder.h"
#include "layouts/layouts.h"

namespace layouts {

namespace {

// The stated lengths count code page bytes, one per letter, not UTF-8 bytes; 33 and 22 give a
// title of 55 columns. After changing a text, count again, or the build stops. The space that
// parts the two halves belongs to the first.
constexpr auto kTitle = LayoutBuilder<>{}
                            .recordBreak()
                            .skip(5)
                            .literal(u8"ПРОГРАММА ОПРЕДЕЛЕНИЯ КОЛИЧЕСТВА ", 33)
                            .literal(u8"ЦИФР В ТИРАЖАХ ЛОТЕРЕИ", 22)
                            .recordBreak()
                            .end();

// The prompt's line stays open so that the number is typed below it.
constexpr auto kPrompt = LayoutBuilder<>{}
                             .recordBreak()
                             .skip(5)
                             .literal(u8"ВВЕДИТЕ КОЛИЧЕСТВО ТИРАЖЕЙ", 26)
                             .end();

// The widths follow the limits of a run: at most 365 draws fit in three columns, 20 numbers per
// draw in two and a pool of 99 in three. The spaces around the numbers are part of the literals.
constexpr auto kSummary = LayoutBuilder<>{}
                              .recordBreak()
                              .skip(5)
                              .literal(u8"В ", 2)
                              .integerField(3)
                              .literal(u8" тиражах лотереи типа ", 22)
                              .integerField(2)
                              .literal(u8" из ", 4)
                              .integerField(3)
                              .literal(u8" выпало цифр:", 13)
                              .recordBreak()
                              .end();

// One digit in double quotes and how often it occurred. The ranked lines look
// the same but have a layout of their own.
constexpr auto kDigitCount = LayoutBuilder<>{}
                                 .skip(5)
                                 .literal(u8"\"", 1)
                                 .integerField(2)
                                 .literal(u8"\" всего: ", 9)
                                 .integerField(5)
                                 .end();

// No fields here, so end() stores back-distance 0 and the layout has no point to start again from.
constexpr auto kAscendingHead = LayoutBuilder<>{}
                                    .recordBreak()
                                    .skip(5)
                                    .literal(u8"В порядке возрастания", 21)
                                    .recordBreak()
                                    .end();

// Five columns hold the largest total: 365 draws of 40 digits make 14600.
constexpr auto kTotal = LayoutBuilder<>{}
                            .recordBreak()
                            .skip(5)
                            .literal(u8"Всего выпало всех цифр: ", 24)
                            .integerField(5)
                            .end();

// Two literals are two items, each with its own kind and length byte, yet they adjoin in the line:
// 30 + 15 columns, with the parting space at the end of the first.
constexpr auto kPercentHead = LayoutBuilder<>{}
                                  .recordBreak()
                                  .skip(5)
                                  .literal(u8"Процентное распределение цифр ", 30)
                                  .literal(u8"по возрастанию:", 15)
                                  .end();

// One field per digit 0 to 9. Five columns with one decimal are just enough for 100.0; a second
// decimal would need a wider field. The percent sign stands once, behind the tenth field.
constexpr auto kPercentRow = LayoutBuilder<>{}
                                 .recordBreak()
                                 .skip(5)
                                 .fixedPointFields(10, 5, 1)
                                 .literal(u8" %", 2)
                                 .end();

// Skips and widths equal those of kPercentRow, so the field at each position covers the same
// columns in both rows. Change them together, or the digits no longer line up with their
// percentages.
constexpr auto kDigitRow = LayoutBuilder<>{}.recordBreak().skip(5).integerFields(10, 5).end();

// Ten fields for five digits: the fields left over write nothing.
constexpr auto kTopFive = LayoutBuilder<>{}
                              .recordBreak()
                              .skip(5)
                              .literal(u8"Первые 5 цифр, выпавшие больше всего раз:", 41)
                              .integerFields(10, 3)
                              .end();

// An escaped quote counts as one byte, which makes the second text 20 long with its leading space.
// The file name is fixed text here, not a field, so it does not follow a name changed elsewhere.
constexpr auto kSavedNotice = LayoutBuilder<>{}
                                  .recordBreak()
                                  .skip(5)
                                  .literal(u8"РЕЗУЛЬТАТЫ РАСЧЕТА ПОМЕЩЕНЫ В ФАЙЛ", 34)
                                  .literal(u8" \"Rezult.txt и др.\".", 20)
                                  .recordBreak()
                                  .end();

// The RecordLayouts below keep only a pointer and a length, so these arrays have to exist for the
// whole run; at namespace scope they do.
constexpr auto kTitleBytes = storedBytes<kTitle>();
constexpr auto kPromptBytes = storedBytes<kPrompt>();
constexpr auto kSummaryBytes = storedBytes<kSummary>();
constexpr auto kDigitCountBytes = storedBytes<kDigitCount>();
constexpr auto kAscendingHeadBytes = storedBytes<kAscendingHead>();
// Built from kDigitCount again on purpose: a second array has the same bytes at another address,
// which layouts_test.cpp checks. storedLayout would not do, since it gives one shared array for
// equal layouts.
constexpr auto kRankedCountBytes = storedBytes<kDigitCount>();
// Cut from the builder's 256 bytes to 34: break 1, skip 2, literal 26, field 2, end 3.
constexpr auto kTotalBytes = storedBytes<kTotal>();
constexpr auto kPercentHeadBytes = storedBytes<kPercentHead>();
constexpr auto kPercentRowBytes = storedBytes<kPercentRow>();
constexpr auto kDigitRowBytes = storedBytes<kDigitRow>();
// The items before the end take 1 + 2 + 43 + 3 = 49 bytes, so the back-distance lies at offset 50
// and has the value 50.
constexpr auto kTopFiveBytes = storedBytes<kTopFive>();
constexpr auto kSavedNoticeBytes = storedBytes<kSavedNotice>();

}  // namespace

// constinit has pointer and length set while compiling, so start-up code in other sources can use
// a layout whatever the order of initialization. The extern declarations in layouts.h give these
// const objects external linkage; without that include they would be local to this source.
constinit const RecordLayout TitleLayout = recordLayoutOf(kTitleBytes);
constinit const RecordLayout PromptLayout = recordLayoutOf(kPromptBytes);
constinit const RecordLayout SummaryLayout = recordLayoutOf(kSummaryBytes);
constinit const RecordLayout DigitCountLayout = recordLayoutOf(kDigitCountBytes);
constinit const RecordLayout AscendingHeadLayout = recordLayoutOf(kAscendingHeadBytes);
constinit const RecordLayout RankedCountLayout = recordLayoutOf(kRankedCountBytes);
constinit const RecordLayout TotalLayout = recordLayoutOf(kTotalBytes);
constinit const RecordLayout PercentHeadLayout = recordLayoutOf(kPercentHeadBytes);
constinit const RecordLayout PercentRowLayout = recordLayoutOf(kPercentRowBytes);
constinit const RecordLayout DigitRowLayout = recordLayoutOf(kDigitRowBytes);
constinit const RecordLayout TopFiveLayout = recordLayoutOf(kTopFiveBytes);
constinit const RecordLayout SavedNoticeLayout = recordLayoutOf(kSavedNoticeBytes);

}  // namespace layouts
