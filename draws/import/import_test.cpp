// import run as a user runs it, in a scratch directory: every byte of its
// standard output and error, its exit code and the files it leaves; and each
// draws file it writes checked by check and read by lottery-digits itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "draws/draws_test_runs.h"
#include "project_config.h"
#include "tests/support/facilities.h"
#include "tests/support/run_program.h"

namespace {

using namespace draws_testing;

// ---- import

// What every successful import ends with: the report file made, and the prompt.
std::string endOfSummary(int64_t draws) {
  // The first of the two lines is expected because the scratch directory held no Rezult.txt before
  // the run. A test that puts one there has to spell out the ending without that line, as
  // FromStandardInput does.
  return "Rezult.txt made, empty, beside it: lottery-digits writes its report there\n"
         "At the prompt of lottery-digits, type a number of draws from 1 to " +
         std::to_string(draws) + "\n";
}

// An import run under strace with these options of its, in the folder.
RunResult importTraced(const ScratchDir& dir, std::vector<std::string> arguments,
                       const std::vector<std::string>& tracing, const std::string& input = {},
                       const std::vector<std::string>& environment = {}) {
  // The options are put together here because a traced run needs a wrapper command, and in some
  // tests standard input and further variables as well. The program under test and its arguments
  // stay what an untraced run would have.
  testing_support::RunOptions options;
  options.program = LOTTERY_DRAWS_PROGRAM;
  options.arguments = std::move(arguments);
  options.environment = kEnglish;
  // The extra variables are appended to the English environment, so the messages keep the wording
  // the expectations are written in. TMPDIR reaches the program this way in the test of copied
  // standard input.
  options.environment.insert(options.environment.end(), environment.begin(), environment.end());
  // The leak check at the end cannot work under a tracer; the untraced
  // imports of the other tests still have it.
  const char* const sanitizer = std::getenv("ASAN_OPTIONS");
  // The setting goes at the end because the sanitizer runtime lets a later value of a flag
  // override an earlier one, and options already set by whoever runs the tests survive in front of
  // it. With the variable unset the result is ":detect_leaks=0", where the leading colon is just a
  // separator.
  options.environment.push_back(std::string("ASAN_OPTIONS=") + (sanitizer != nullptr ? sanitizer : "") +
                                ":detect_leaks=0");
  options.input = input;
  // -qq silences strace's own remarks and signal=none its lines about signals. The trace itself
  // goes to standard error unless the caller's options hold -o, and there it would mix with the
  // messages the tests compare; so callers send it to a file or to /dev/null.
  options.wrapper = {"strace", "-qq", "-e", "signal=none"};
  options.wrapper.insert(options.wrapper.end(), tracing.begin(), tracing.end());
  return testing_support::runProgram(dir, options);
}

// One accepted source with everything its import has to produce. The comparison is exact in both
// the draws file and the summary, so a changed message or a changed column width shows up in many
// rows of the table at once.
struct ImportCase {
  const char* name;
  // Held as std::string because sources may contain zero bytes, as the UTF-16 one does; that row
  // gives its length of 32 explicitly, since building from the literal alone would stop at the
  // first zero.
  std::string source;
  std::vector<std::string> arguments;  // --numbers and --pool among them
  // Compared byte for byte: the numbers per draw and the pool on the first line, then the draws
  // newest first, with CRLF line ends even where the source has bare LF or CR.
  std::string draws;  // the expected Tyraji.txt
  // The sequence of the lines matters as much as their text: the count first, then the dates, the
  // numbering, the notes on order, and last the notes on rows and columns left out.
  std::string out;    // before the end of the summary
  // Used twice: as the upper bound in the prompt line of the summary, and as the number of draws
  // lottery-digits is asked for afterwards. Repeated rows that import leaves out do not count, so
  // four rows with one repeat give 3.
  int64_t drawCount;
};

// The shapes lotteries publish their histories in.
const std::vector<ImportCase>& importCases() {
  // Built once, at the first call, and handed out by reference. In the expected files a draw
  // number is padded to four places with blanks, while one that lost its leading digits is padded
  // with zeros: 10001 becomes 0001, but 1 becomes three blanks and a 1. The numbers follow as two
  // digits each, unseparated and in the order of the source, not sorted: 2, 45, 13, 7, 30, 21
  // gives 024513073021. A date, where there is one, comes last as year, month and day.
  static const std::vector<ImportCase> cases = {
      {"one field of balls and a bonus ball, dates month first, no draw numbers, an empty multiplier",
       "Draw Date,Winning Numbers,Multiplier\r\n09/27/2023,08 12 15 28 36 02,\r\n09/23/2023,01 12 15 28 36 12,3\r\n"
       "09/20/2023,02 10 15 28 36 12,2\r\n",
       {"--numbers", "5", "--pool", "69"},
       " 5 69\r\n   3  0812152836  2023-09-27\r\n   2  0112152836  2023-09-23\r\n   1  0210152836  2023-09-20\r\n",
       "Tyraji.txt: 3 draws of 5 of 69 written, draw 3 first and draw 1 last\n"
       "Dates from column 1 (Draw Date): the newest 2023-09-27, the oldest 2023-09-20\n"
       "The source has no draw numbers: the draws are numbered from 1, the oldest\n"
       "Line 2: column 2 (Winning Numbers) holds 6 numbers; the first 5 are the draw and the rest its bonus, left "
       "out, here and below\n",
       3},
      {"numbers in columns, a bonus and the draw number after them, named",
       "Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6,Bonus Ball,Draw Number\r\n"
       "16-Dec-2023,12,17,19,33,38,40,1,1\r\n"
       "23-Dec-2023,5,12,19,23,38,41,7,3\r\n"
       "20-Dec-2023,6,7,10,17,24,26,44,2\r\n",
       {"--numbers", "6", "--pool", "45", "--number-columns", "Ball 1-Bonus Ball", "--draw-column", "draw number"},
       " 6 45\r\n   3  051219233841  2023-12-23\r\n   2  060710172426  2023-12-20\r\n"
       "   1  121719333840  2023-12-16\r\n",
       "Tyraji.txt: 3 draws of 6 of 45 written, draw 3 first and draw 1 last\n"
       "Dates from column 1 (Date): the newest 2023-12-23, the oldest 2023-12-16\n"
       "Line 2: columns 2-8 hold 7 numbers; the first 6 are the draw and the rest its bonus, left out, here and "
       "below\n",
       3},
      {"five-digit draw numbers, all numbers in one field",
       "Draw,Date,Numbers\n10000,2023-12-16,\"12, 17, 19, 33, 38, 40\"\n10001,2023-12-23,\"5, 12, 19, 23, 38, 41\"\n",
       {"--numbers", "6", "--pool", "45"},
       " 6 45\r\n0001  051219233841  2023-12-23\r\n0000  121719333840  2023-12-16\r\n",
       "Tyraji.txt: 2 draws of 6 of 45 written, draw 10001 first and draw 10000 last\n"
       "Dates from column 2 (Date): the newest 2023-12-23, the oldest 2023-12-16\n"
       "Draw numbers past 9999 keep their last four digits in the file (draw 10001 is written as 0001); repeated "
       "draws were judged on the whole numbers\n",
       2},
      {"dates and draw numbers that disagree: the dates decide",
       "Draw,Date,N1\n5,2023-12-23,1\n7,2023-12-20,2\n", {"--numbers", "1", "--pool", "45"},
       " 1 45\r\n   5  01  2023-12-23\r\n   7  02  2023-12-20\r\n",
       "Tyraji.txt: 2 draws of 1 of 45 written, draw 5 first and draw 7 last\n"
       "Dates from column 2 (Date): the newest 2023-12-23, the oldest 2023-12-20\n"
       "Line 3: the dates and the draw numbers tell opposite orders; the order is judged by the dates\n"
       "Draw 6 is missing between draws 5 and 7\n",
       2},
      {"seven-digit draw numbers without dates",
       "Draw,N1,N2,N3\n2023102,1,2,3\n2023101,4,5,6\n", {"--numbers", "3", "--pool", "45"},
       " 3 45\r\n3102  010203\r\n3101  040506\r\n",
       "Tyraji.txt: 2 draws of 3 of 45 written, draw 2023102 first and draw 2023101 last\n"
       "Draw numbers past 9999 keep their last four digits in the file (draw 2023102 is written as 3102); repeated "
       "draws were judged on the whole numbers\n",
       2},
      {"semicolons, quotes, a byte order mark, dates with dots",
       "\xEF\xBB\xBF\"Tirazh\";\"Data\";\"N1\";\"N2\";\"N3\";\"N4\";\"N5\";\"N6\"\r\n"
       "\"156\";\"23.12.2023\";\"5\";\"12\";\"19\";\"23\";\"38\";\"41\"\r\n"
       "\"155\";\"16.12.2023\";\"6\";\"7\";\"10\";\"17\";\"24\";\"26\"\r\n",
       {"--numbers", "6", "--pool", "45"},
       " 6 45\r\n 156  051219233841  2023-12-23\r\n 155  060710172426  2023-12-16\r\n",
       "Tyraji.txt: 2 draws of 6 of 45 written, draw 156 first and draw 155 last\n"
       "Dates from column 2 (Data): the newest 2023-12-23, the oldest 2023-12-16\n",
       2},
      {"dates day first, told by a day past 12, oldest first in the source",
       "Date;Numbers\n03/12/2026;4 5 6\n19/12/2026;1 2 3\n", {"--numbers", "3", "--pool", "45"},
       " 3 45\r\n   2  010203  2026-12-19\r\n   1  040506  2026-12-03\r\n",
       "Tyraji.txt: 2 draws of 3 of 45 written, draw 2 first and draw 1 last\n"
       "Dates from column 1 (Date): the newest 2026-12-19, the oldest 2026-12-03\n"
       "The source has no draw numbers: the draws are numbered from 1, the oldest\n",
       2},
      {"dates that may be either way, with --date-order",
       "Date;Numbers\n04/12/2026;1 2 3\n03/12/2026;4 5 6\n", {"--numbers", "3", "--pool", "45", "--date-order", "mdy"},
       " 3 45\r\n   2  010203  2026-04-12\r\n   1  040506  2026-03-12\r\n",
       "Tyraji.txt: 2 draws of 3 of 45 written, draw 2 first and draw 1 last\n"
       "Dates from column 1 (Date): the newest 2026-04-12, the oldest 2026-03-12\n"
       "The source has no draw numbers: the draws are numbered from 1, the oldest\n",
       2},
      {"Russian month names with a time",
       "Дата,Числа\n19 декабря 2026 20:00,1 2 3\n12 дек 2026 20:00,4 5 6\n", {"--numbers", "3", "--pool", "45"},
       " 3 45\r\n   2  010203  2026-12-19\r\n   1  040506  2026-12-12\r\n",
       "Tyraji.txt: 2 draws of 3 of 45 written, draw 2 first and draw 1 last\n"
       "Dates from column 1 (Дата): the newest 2026-12-19, the oldest 2026-12-12\n"
       "The source has no draw numbers: the draws are numbered from 1, the oldest\n",
       2},
      {"Windows-1251 named", "\xD2\xE8\xF0\xE0\xE6;\xD7\xE8\xF1\xEB\xE0\r\n2;1 2 3\r\n1;4 5 6\r\n",
       {"--numbers", "3", "--pool", "45", "--encoding", "CP1251"}, " 3 45\r\n   2  010203\r\n   1  040506\r\n",
       "Tyraji.txt: 2 draws of 3 of 45 written, draw 2 first and draw 1 last\n", 2},
      {"plain text lines, newest first", "05 12 19 23 38 41\n06 07 10 17 24 26\n12 17 19 33 38 40",
       {"--numbers", "6", "--pool", "45", "--newest-first"},
       " 6 45\r\n   3  051219233841\r\n   2  060710172426\r\n   1  121719333840\r\n",
       "Tyraji.txt: 3 draws of 6 of 45 written, draw 3 first and draw 1 last\n"
       "The source has no draw numbers nor dates: as --newest-first says, its first draw is the newest, and the "
       "draws are numbered from 1, the oldest\n",
       3},
      {"plain text lines, oldest first", "05 12 19 23 38 41\n06 07 10 17 24 26\n12 17 19 33 38 40",
       {"--numbers", "6", "--pool", "45", "--oldest-first"},
       " 6 45\r\n   3  121719333840\r\n   2  060710172426\r\n   1  051219233841\r\n",
       "Tyraji.txt: 3 draws of 6 of 45 written, draw 3 first and draw 1 last\n"
       "The source has no draw numbers nor dates: as --oldest-first says, its first draw is the oldest, and the "
       "draws are numbered from 1, the oldest\n",
       3},
      {"the multiplier left out where the numbers are named",
       "Date,Winning Numbers,Multiplier\n2023-09-27,08 12 15 28 36,2\n2023-09-23,01 12 15 28 36,3\n",
       {"--numbers", "5", "--pool", "69", "--number-columns", "Winning Numbers", "--newest-first"},
       " 5 69\r\n   2  0812152836  2023-09-27\r\n   1  0112152836  2023-09-23\r\n",
       "Tyraji.txt: 2 draws of 5 of 69 written, draw 2 first and draw 1 last\n"
       "Dates from column 1 (Date): the newest 2023-09-27, the oldest 2023-09-23\n"
       "The source has no draw numbers: the draws are numbered from 1, the oldest\n"
       "The order comes from the dates; --newest-first is not needed\n",
       2},
      {"plain lines with the draw number first, no header", "1000 05 12 19\n999 06 07 10\n998 12 17 19\n",
       {"--numbers", "3", "--pool", "45"}, " 3 45\r\n1000  051219\r\n 999  060710\r\n 998  121719\r\n",
       "Tyraji.txt: 3 draws of 3 of 45 written, draw 1000 first and draw 998 last\n", 3},
      {"tabs and the numbers named by position", "1\tx\t5\t12\t19\t23\t38\t41\n",
       {"--numbers", "6", "--pool", "45", "--number-columns", "3-8"}, " 6 45\r\n   1  051219233841\r\n",
       "Tyraji.txt: 1 draw of 6 of 45 written, draw 1\n", 1},
      {"a title above the header and a note below the draws",
       "Results of the lotto\nDraw,N1,N2,N3\n2,1,2,3\n1,4,5,6\nEnd of file\n", {"--numbers", "3", "--pool", "45"},
       " 3 45\r\n   2  010203\r\n   1  040506\r\n",
       "Tyraji.txt: 2 draws of 3 of 45 written, draw 2 first and draw 1 last\n"
       "Line 1 is taken for a title above the header, and left out\n"
       "Line 5 is taken for a note below the draws, and left out\n",
       2},
      {"a title above draws without a header",
       "Lotto 6 of 45: the results\n\n05 12 19 23 38 41\n06 07 10 17 24 26\n",
       {"--numbers", "6", "--pool", "45", "--newest-first"},
       " 6 45\r\n   2  051219233841\r\n   1  060710172426\r\n",
       "Tyraji.txt: 2 draws of 6 of 45 written, draw 2 first and draw 1 last\n"
       "The source has no draw numbers nor dates: as --newest-first says, its first draw is the newest, and the "
       "draws are numbered from 1, the oldest\n"
       "Line 1 is taken for a title above the draws, and left out\n",
       2},
      {"UTF-16 named", std::string("\xFF\xFE" "D\0r\0a\0w\0,\0N\0\n\0" "2\0,\0" "5\0\n\0" "1\0,\0" "6\0\n\0", 32),
       {"--numbers", "1", "--pool", "45", "--encoding", "UTF-16"}, " 1 45\r\n   2  05\r\n   1  06\r\n",
       "Tyraji.txt: 2 draws of 1 of 45 written, draw 2 first and draw 1 last\n", 2},
      {"--delimiter names what the first lines cannot tell", "2;1,2,3\n1;4,5,6\n",
       {"--numbers", "3", "--pool", "45", "--delimiter", ";"}, " 3 45\r\n   2  010203\r\n   1  040506\r\n",
       "Tyraji.txt: 2 draws of 3 of 45 written, draw 2 first and draw 1 last\n", 2},
      {"more columns of text than of numbers in the oldest rows: draws all the same",
       "Draw,Date,Numbers,Jackpot,Winners,Remark\n5,2023-12-23,1 2 3,1000,2,\n4,2023-12-20,4 5 6,2000,1,\n"
       "3,2023-12-16,7 8 9,\xC2\xA3" "100,none,rollover\n2,2023-12-13,1 5 9,\xC2\xA3" "200,none,rollover\n"
       "1,2023-12-09,2 4 6,\xC2\xA3" "300,none,rollover\n",
       {"--numbers", "3", "--pool", "45"},
       " 3 45\r\n   5  010203  2023-12-23\r\n   4  040506  2023-12-20\r\n   3  070809  2023-12-16\r\n"
       "   2  010509  2023-12-13\r\n   1  020406  2023-12-09\r\n",
       "Tyraji.txt: 5 draws of 3 of 45 written, draw 5 first and draw 1 last\n"
       "Dates from column 2 (Date): the newest 2023-12-23, the oldest 2023-12-09\n",
       5},
      {"more columns of text than of numbers in every row",
       "Draw,Date,Numbers,Jackpot,Winners,Remark\n2,2023-12-13,1 5 9,\xC2\xA3" "200,none,rollover\n"
       "1,2023-12-09,2 4 6,\xC2\xA3" "300,none,rollover\n",
       {"--numbers", "3", "--pool", "45"}, " 3 45\r\n   2  010509  2023-12-13\r\n   1  020406  2023-12-09\r\n",
       "Tyraji.txt: 2 draws of 3 of 45 written, draw 2 first and draw 1 last\n"
       "Dates from column 2 (Date): the newest 2023-12-13, the oldest 2023-12-09\n",
       2},
      {"one day's draws: the draw numbers tell their order",
       "Date,Draw,Numbers\n2023-12-30,100,1 2 3\n2023-12-30,101,4 5 6\n2023-12-30,102,7 8 9\n",
       {"--numbers", "3", "--pool", "45"},
       " 3 45\r\n 102  070809  2023-12-30\r\n 101  040506  2023-12-30\r\n 100  010203  2023-12-30\r\n",
       "Tyraji.txt: 3 draws of 3 of 45 written, draw 102 first and draw 100 last\n"
       "Dates from column 1 (Date): the newest 2023-12-30, the oldest 2023-12-30\n"
       "The dates do not tell the order of the draws; the draw numbers do\n",
       3},
      {"the same date at both ends, no draw numbers: --oldest-first tells the order",
       "Date;Numbers\n2023-12-30;1 2 3\n2023-12-30;4 5 6\n", {"--numbers", "3", "--pool", "45", "--oldest-first"},
       " 3 45\r\n   2  040506  2023-12-30\r\n   1  010203  2023-12-30\r\n",
       "Tyraji.txt: 2 draws of 3 of 45 written, draw 2 first and draw 1 last\n"
       "Dates from column 1 (Date): the newest 2023-12-30, the oldest 2023-12-30\n"
       "The source has no draw numbers: the draws are numbered from 1, the oldest\n"
       "The dates do not tell the order of the draws: as --oldest-first says, its first draw is the oldest\n",
       2},
      {"draws that share a date, oldest first: the source reversed whole, ties included",
       "Date;Numbers\n2023-12-16;1 2 3\n2023-12-16;4 5 6\n2023-12-23;7 8 9\n2023-12-23;10 11 12\n",
       {"--numbers", "3", "--pool", "45"},
       " 3 45\r\n   4  101112  2023-12-23\r\n   3  070809  2023-12-23\r\n   2  040506  2023-12-16\r\n"
       "   1  010203  2023-12-16\r\n",
       "Tyraji.txt: 4 draws of 3 of 45 written, draw 4 first and draw 1 last\n"
       "Dates from column 1 (Date): the newest 2023-12-23, the oldest 2023-12-16\n"
       "The source has no draw numbers: the draws are numbered from 1, the oldest\n",
       4},
      {"3 and 67 in one draw of a pool of 70", "Draw,N1,N2,N3\n1,3,67,70\n", {"--numbers", "3", "--pool", "70"},
       " 3 70\r\n   1  036770\r\n", "Tyraji.txt: 1 draw of 3 of 70 written, draw 1\n", 1},
      {"a note right below the draws of a source read twice",
       "Draw,N1,N2,N3,Note\n2,4,5,6,x\n1,1,2,3,y\nSource: the lottery\n", {"--numbers", "3", "--pool", "45"},
       " 3 45\r\n   2  040506\r\n   1  010203\r\n",
       "Tyraji.txt: 2 draws of 3 of 45 written, draw 2 first and draw 1 last\n"
       "Line 4 is taken for a note below the draws, and left out\n",
       2},
      {"a one-field title right above draws without a header", "Lotto results\n05,12,19\n06,07,10\n",
       {"--numbers", "3", "--pool", "45", "--newest-first"}, " 3 45\r\n   2  051219\r\n   1  060710\r\n",
       "Tyraji.txt: 2 draws of 3 of 45 written, draw 2 first and draw 1 last\n"
       "The source has no draw numbers nor dates: as --newest-first says, its first draw is the newest, and the "
       "draws are numbered from 1, the oldest\n"
       "Line 1 is taken for a title above the draws, and left out\n",
       2},
      {"a title of words right above draws parted by blanks", "Lotto results\n05 12 19\n06 07 10\n",
       {"--numbers", "3", "--pool", "45", "--newest-first"}, " 3 45\r\n   2  051219\r\n   1  060710\r\n",
       "Tyraji.txt: 2 draws of 3 of 45 written, draw 2 first and draw 1 last\n"
       "The source has no draw numbers nor dates: as --newest-first says, its first draw is the newest, and the "
       "draws are numbered from 1, the oldest\n"
       "Line 1 is taken for a title above the draws, and left out\n",
       2},
      {"Date beside Payout date: Date is the draw's",
       "Draw,Date,N1,Payout date\n2,2023-12-23,4,2024-01-23\n1,2023-12-16,1,2024-01-16\n",
       {"--numbers", "1", "--pool", "45"}, " 1 45\r\n   2  04  2023-12-23\r\n   1  01  2023-12-16\r\n",
       "Tyraji.txt: 2 draws of 1 of 45 written, draw 2 first and draw 1 last\n"
       "Dates from column 2 (Date): the newest 2023-12-23, the oldest 2023-12-16\n",
       2},
      {"Date beside Claim by: Date is the draw's",
       "Draw,Date,N1,Claim by\n2,2023-12-23,4,2024-01-23\n1,2023-12-16,1,2024-01-16\n",
       {"--numbers", "1", "--pool", "45"}, " 1 45\r\n   2  04  2023-12-23\r\n   1  01  2023-12-16\r\n",
       "Tyraji.txt: 2 draws of 1 of 45 written, draw 2 first and draw 1 last\n"
       "Dates from column 2 (Date): the newest 2023-12-23, the oldest 2023-12-16\n",
       2},
      {"a draw given twice, its numbers in another order: left out",
       "Draw,N1,N2,N3\n3,7,8,9\n2,4,5,6\n2,6,4,5\n1,1,2,3\n", {"--numbers", "3", "--pool", "45"},
       " 3 45\r\n   3  070809\r\n   2  040506\r\n   1  010203\r\n",
       "Tyraji.txt: 3 draws of 3 of 45 written, draw 3 first and draw 1 last\n"
       "Line 4 repeats line 3, its draw number and numbers alike, and is left out\n",
       3},
      {"a row given twice without draw numbers: the same date and numbers left out",
       "Date;Numbers\n2023-12-23;1 2 3\n2023-12-23;4 5 6\n2023-12-23;3 2 1\n2023-12-16;1 2 3\n",
       {"--numbers", "3", "--pool", "45"},
       " 3 45\r\n   3  010203  2023-12-23\r\n   2  040506  2023-12-23\r\n   1  010203  2023-12-16\r\n",
       "Tyraji.txt: 3 draws of 3 of 45 written, draw 3 first and draw 1 last\n"
       "Dates from column 1 (Date): the newest 2023-12-23, the oldest 2023-12-16\n"
       "The source has no draw numbers: the draws are numbered from 1, the oldest\n"
       "Line 4 repeats line 2, its date and numbers alike, and is left out\n",
       3},
      {"gaps in the draw numbers noted",
       "Draw,N1\n20,1\n18,2\n14,3\n12,4\n10,5\n9,6\n7,7\n", {"--numbers", "1", "--pool", "45"},
       " 1 45\r\n  20  01\r\n  18  02\r\n  14  03\r\n  12  04\r\n  10  05\r\n   9  06\r\n   7  07\r\n",
       "Tyraji.txt: 7 draws of 1 of 45 written, draw 20 first and draw 7 last\n"
       "Draw 8 is missing between draws 7 and 9\n"
       "Draw 11 is missing between draws 10 and 12\n"
       "Draw 13 is missing between draws 12 and 14\n"
       "And 2 more gaps in the draw numbers\n",
       7},
      {"draws missing in a row noted as one gap", "Draw,N1\n1034,1\n1029,2\n", {"--numbers", "1", "--pool", "45"},
       " 1 45\r\n1034  01\r\n1029  02\r\n",
       "Tyraji.txt: 2 draws of 1 of 45 written, draw 1034 first and draw 1029 last\n"
       "Draws 1030 to 1033 are missing between draws 1029 and 1034\n",
       2},
      {"years of two digits, said once", "Date,N1\n12/15/23,1\n12/13/23,2\n", {"--numbers", "1", "--pool", "45"},
       " 1 45\r\n   2  01  2023-12-15\r\n   1  02  2023-12-13\r\n",
       "Tyraji.txt: 2 draws of 1 of 45 written, draw 2 first and draw 1 last\n"
       "Dates from column 1 (Date): the newest 2023-12-15, the oldest 2023-12-13\n"
       "Years of two digits are read as 1969 to 2068: 69 to 99 as 1969 to 1999, 00 to 68 as 2000 to 2068\n"
       "The source has no draw numbers: the draws are numbered from 1, the oldest\n",
       2},
      {"dates with the word for the year after them, in Russian and Ukrainian",
       "\xD0\x94\xD0\xB0\xD1\x82\xD0\xB0;N1\n30 \xD0\xB3\xD1\x80\xD1\x83\xD0\xB4\xD0\xBD\xD1\x8F 2023 \xD1\x80.;1\n"
       "28 \xD1\x81\xD0\xB5\xD0\xBD\xD1\x82\xD1\x8F\xD0\xB1\xD1\x80\xD1\x8F 2023 \xD0\xB3.;2\n",
       {"--numbers", "1", "--pool", "45"}, " 1 45\r\n   2  01  2023-12-30\r\n   1  02  2023-09-28\r\n",
       "Tyraji.txt: 2 draws of 1 of 45 written, draw 2 first and draw 1 last\n"
       "Dates from column 1 (\xD0\x94\xD0\xB0\xD1\x82\xD0\xB0): the newest 2023-12-30, the oldest 2023-09-28\n"
       "The source has no draw numbers: the draws are numbered from 1, the oldest\n",
       2},
      {"a header that names the number columns by numbers",
       "\xD0\xA2\xD0\xB8\xD1\x80\xD0\xB0\xD0\xB6;\xD0\x94\xD0\xB0\xD1\x82\xD0\xB0;1;2;3;4;5;6\n"
       "1621;30.12.2023;2;45;13;7;30;21\n1620;27.12.2023;1;5;9;17;33;40\n",
       {"--numbers", "6", "--pool", "45"},
       " 6 45\r\n1621  024513073021  2023-12-30\r\n1620  010509173340  2023-12-27\r\n",
       "Tyraji.txt: 2 draws of 6 of 45 written, draw 1621 first and draw 1620 last\n"
       "Dates from column 2 (\xD0\x94\xD0\xB0\xD1\x82\xD0\xB0): the newest 2023-12-30, the oldest 2023-12-27\n",
       2},
      {"a field of two stars beside ball columns named as a series",
       "Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Lucky Stars\n2023-12-29,1,2,3,4,5,3 9\n2023-12-26,6,7,8,9,10,1 2\n",
       {"--numbers", "5", "--pool", "50"},
       " 5 50\r\n   2  0102030405  2023-12-29\r\n   1  0607080910  2023-12-26\r\n",
       "Tyraji.txt: 2 draws of 5 of 50 written, draw 2 first and draw 1 last\n"
       "Dates from column 1 (Date): the newest 2023-12-29, the oldest 2023-12-26\n"
       "The source has no draw numbers: the draws are numbered from 1, the oldest\n"
       "Column 7 (Lucky Stars) holds several numbers in a field and is left out: the draw is columns 2-6, named as "
       "one series\n",
       2},
      {"a bonus after a plus sign in the field of numbers",
       "Date;Numbers\n2023-12-30;05 12 19 23 38 + 08\n2023-12-27;01 02 03 04 05 + 09\n",
       {"--numbers", "5", "--pool", "69"}, " 5 69\r\n   2  0512192338  2023-12-30\r\n   1  0102030405  2023-12-27\r\n",
       "Tyraji.txt: 2 draws of 5 of 69 written, draw 2 first and draw 1 last\n"
       "Dates from column 1 (Date): the newest 2023-12-30, the oldest 2023-12-27\n"
       "The source has no draw numbers: the draws are numbered from 1, the oldest\n"
       "Line 2: the numbers after the + sign are the bonus, left out, here and below\n",
       2},
      {"a bonus after a plus sign in lines parted by blanks", "05 12 19 23 38 + 08\n01 02 03 04 05 + 09\n",
       {"--numbers", "5", "--pool", "69", "--newest-first"}, " 5 69\r\n   2  0512192338\r\n   1  0102030405\r\n",
       "Tyraji.txt: 2 draws of 5 of 69 written, draw 2 first and draw 1 last\n"
       "The source has no draw numbers nor dates: as --newest-first says, its first draw is the newest, and the "
       "draws are numbered from 1, the oldest\n"
       "The numbers after the + sign (column 6) are the bonus, left out\n",
       2},
      {"dates with blanks in lines parted by blanks",
       "30 December 2023 24 27 31 40 44 49\n27 грудня 2023 р. 1 2 3 4 5 6\nSat 23 Dec 2023 7 8 9 10 11 12\n",
       {"--numbers", "6", "--pool", "49"},
       " 6 49\r\n   3  242731404449  2023-12-30\r\n   2  010203040506  2023-12-27\r\n"
       "   1  070809101112  2023-12-23\r\n",
       "Tyraji.txt: 3 draws of 6 of 49 written, draw 3 first and draw 1 last\n"
       "Dates from column 1: the newest 2023-12-30, the oldest 2023-12-23\n"
       "The source has no draw numbers: the draws are numbered from 1, the oldest\n",
       3},
      {"the lines of a results page, in Russian",
       "Тираж № 1621 от 30.12.2023: 2, 45, 13, 7, 30, 21\nТираж № 1620 от 27.12.2023: 1, 5, 9, 17, 33, 40\n",
       {"--numbers", "6", "--pool", "45"},
       " 6 45\r\n1621  024513073021  2023-12-30\r\n1620  010509173340  2023-12-27\r\n",
       "Tyraji.txt: 2 draws of 6 of 45 written, draw 1621 first and draw 1620 last\n"
       "Dates from column 2: the newest 2023-12-30, the oldest 2023-12-27\n",
       2},
      {"the lines of a results page, in Ukrainian, a date with blanks",
       "Тираж № 2850 від 30 грудня 2023: 2, 45, 13, 7, 30, 21\nТираж № 2849 від 27 грудня 2023: 1, 5, 9, 17, 33, 40\n",
       {"--numbers", "6", "--pool", "45"},
       " 6 45\r\n2850  024513073021  2023-12-30\r\n2849  010509173340  2023-12-27\r\n",
       "Tyraji.txt: 2 draws of 6 of 45 written, draw 2850 first and draw 2849 last\n"
       "Dates from column 2: the newest 2023-12-30, the oldest 2023-12-27\n",
       2},
      {"a column named for dates whose values do not read as dates: said, never taken for numbers",
       "Draw,Date,N1,N2,N3\n2,20231230,1,2,3\n1,20231227,4,5,6\n", {"--numbers", "3", "--pool", "45"},
       " 3 45\r\n   2  010203\r\n   1  040506\r\n",
       "Tyraji.txt: 2 draws of 3 of 45 written, draw 2 first and draw 1 last\n"
       "Column 2 (Date) is named for dates, but its values (20231230) do not read as dates: the draws are written "
       "without them\n",
       2},
      {"columns named for a year and a prize: never the numbers",
       "Year,Draw,A,B,C,Jackpot\n2023,2,1,2,3,5\n2023,1,4,5,6,7\n", {"--numbers", "3", "--pool", "45"},
       " 3 45\r\n   2  010203\r\n   1  040506\r\n",
       "Tyraji.txt: 2 draws of 3 of 45 written, draw 2 first and draw 1 last\n", 2},
      {"one dated draw and an order option", "Date;Numbers\n2023-12-30;1 2 3\n",
       {"--numbers", "3", "--pool", "45", "--oldest-first"}, " 3 45\r\n   1  010203  2023-12-30\r\n",
       "Tyraji.txt: 1 draw of 3 of 45 written, draw 1\n"
       "Dates from column 1 (Date): the newest 2023-12-30, the oldest 2023-12-30\n"
       "The source has no draw numbers: the draws are numbered from 1, the oldest\n"
       "The order comes from the dates; --oldest-first is not needed\n",
       1},
      {"CR alone ends the lines, and --pool 045 is 45", "Draw,N1,N2,N3\r\r2,1,2,3\r1,4,5,45\r",
       {"--numbers", "03", "--pool", "045"}, " 3 45\r\n   2  010203\r\n   1  040545\r\n",
       "Tyraji.txt: 2 draws of 3 of 45 written, draw 2 first and draw 1 last\n", 2},
  };
  return cases;
}

// Each row goes the whole way a user would: import writes the draws file, check inspects it, and
// lottery-digits reads it. The two later programs guard against an expectation in the table that
// matches import's output but is not a file the other programs accept.
TEST(DrawsImport, TheShapesLotteriesPublish) {
  for (const ImportCase& row : importCases()) {
    // A new directory for each row, so that the default output does not exist yet. Without that,
    // the second import would be refused for want of --force, and Rezult.txt would no longer be
    // reported as made.
    ScratchDir dir;
    dir.write("source.csv", row.source);
    std::vector<std::string> arguments = {"import"};
    arguments.insert(arguments.end(), row.arguments.begin(), row.arguments.end());
    // The source comes after the row's options, which lets the rows leave it out and still use
    // options that take a value.
    arguments.push_back("source.csv");
    const RunResult run = runDraws(dir, arguments);
    EXPECT_EQ(run.exitCode, 0) << row.name << "\n" << run.err;
    // The row holds the part of the summary that differs; the common ending is added here from the
    // number of draws.
    EXPECT_EQ(run.out, row.out + endOfSummary(row.drawCount)) << row.name;
    EXPECT_EQ(run.err, "") << row.name;
    EXPECT_EQ(dir.read("Tyraji.txt"), row.draws) << row.name;
    // The exact list also proves that no temporary file stays behind. The names are in byte order,
    // capitals before small letters, which puts source.csv last.
    EXPECT_EQ(filesIn(dir), (std::vector<std::string>{"Rezult.txt", "Tyraji.txt", "source.csv"})) << row.name;
    EXPECT_EQ(dir.read("Rezult.txt"), "") << row.name;
    // check is given no file name and finds the draws file under its default name in the scratch
    // directory. Exit code 0 is asked even of the rows with gaps in the draw numbers or with dates
    // and draw numbers that disagree, so those are remarks to check and not errors.
    const RunResult check = runDraws(dir, {"check"});
    EXPECT_EQ(check.exitCode, 0) << row.name << "\n" << check.out;
    // Asks for as many draws as were written, so lottery-digits has to read the file down to its
    // oldest line; fewer would leave the end of it untried.
    const RunResult digits = runLotteryDigits(dir, row.drawCount);
    EXPECT_EQ(digits.exitCode, 0) << row.name << "\n" << digits.err;
    EXPECT_EQ(digits.err, "") << row.name;
  }
}

// The draws of a history are the same whether they are taken from what the
// first reading kept of plain rows (digits and dates alone) or from a second
// reading, which a row of other fields needs: a word, blanks around a number,
// several numbers in a field, a row among the draws that is none.
TEST(DrawsImport, PlainRowsAndOtherRowsGiveTheSameDraws) {
  // A name for failure messages and the text of a source. The same pair serves for the accepted
  // sources and, further down, for the refused ones.
  struct Shape {
    const char* name;
    std::string source;
  };
  // Each source spells the same three draws. The first of them, 08, 2, 45, carries a leading zero
  // on one number and none on the next, so the expected 080245 checks that both spellings end as
  // two digits. The later entries differ from the plain one in quoting, surplus empty fields, a
  // column of words, blanks around numbers, or a time after a date.
  const std::vector<Shape> shapes = {
      {"plain", "Draw,Date,N1,N2,N3\n3,2026-12-19,08,2,45\n2,2026-12-12,4,5,6\n1,2026-12-05,7,8,9\n"},
      {"quoted and trailing empty fields",
       "Draw,Date,N1,N2,N3\n\"3\",\"2026-12-19\",\"08\",2,45,,,\n2,2026-12-12,4,5,6,,,,,,\n1,2026-12-05,7,8,9\n"},
      {"a word", "Draw,Date,N1,N2,N3,Note\n3,2026-12-19,08,2,45,x\n2,2026-12-12,4,5,6,y\n1,2026-12-05,7,8,9,z\n"},
      {"blanks", "Draw,Date,N1,N2,N3\n3,2026-12-19, 08,2,45\n2,2026-12-12,4,5,6\n1,2026-12-05,7,8 ,9\n"},
      {"the date with a time", "Draw,Date,N1,N2,N3\n3,2026-12-19 20:00,08,2,45\n2,2026-12-12,4,5,6\n"
                               "1,2026-12-05,7,8,9\n"},
  };
  // One expected file for the accepted sources of this test. A shape that needs its own
  // expectation does not belong in the list, since the point is that the route taken cannot be
  // seen in the result.
  const std::string draws = " 3 45\r\n   3  080245  2026-12-19\r\n   2  040506  2026-12-12\r\n"
                            "   1  070809  2026-12-05\r\n";
  for (const Shape& shape : shapes) {
    ScratchDir dir;
    dir.write("source.csv", shape.source);
    const RunResult run = runDraws(dir, {"import", "--numbers", "3", "--pool", "45", "source.csv"});
    EXPECT_EQ(run.exitCode, 0) << shape.name << "\n" << run.err;
    EXPECT_EQ(run.err, "") << shape.name;
    // The summary has to agree too, so neither the surplus empty fields nor the Note column may
    // cause a remark of their own.
    EXPECT_EQ(run.out, "Tyraji.txt: 3 draws of 3 of 45 written, draw 3 first and draw 1 last\n"
                       "Dates from column 2 (Date): the newest 2026-12-19, the oldest 2026-12-05\n" +
                           endOfSummary(3))
        << shape.name;
    EXPECT_EQ(dir.read("Tyraji.txt"), draws) << shape.name;
  }
  // Rows too wide for a short record (many fields, or many long values) are
  // taken by a second reading, to the same draws.
  const std::string plain = "Draw,Date,N1,N2,N3\n3,2026-12-19,08,2,45\n2,2026-12-12,4,5,6\n1,2026-12-05,7,8,9\n";
  // Both wide variants are built without a header line, from the three draw rows alone. Their
  // columns therefore cannot be found by name and are given by position in the command below.
  std::string manyFields;
  std::string longValues;
  for (const char row : std::string("321")) {
    // Finds the row by the line end before it, its draw number and a comma, so that a 3 inside
    // another field cannot match. The header takes 18 characters, so for draw 3 the match is at
    // 18, the row starts at 19, and the next line end at 39 gives a length of 39 - 18 - 1 = 20,
    // the row without its line end.
    const size_t at = plain.find(std::string("\n") + row + ",");
    const std::string line = plain.substr(at + 1, plain.find('\n', at + 1) - at - 1);
    manyFields += line;
    longValues += line;
    // 300 further fields make 305 in a row, while the row itself stays under a kilobyte: this
    // variant is wide by its count of fields.
    for (int extra = 0; extra < 300; ++extra) manyFields += ",7";
    // 60 values of 18 digits, each with its comma, add 1140 bytes but bring the row to just 65
    // fields: this variant is wide by its length.
    for (int extra = 0; extra < 60; ++extra) longValues += ",123456789012345678";
    manyFields += "\n";
    longValues += "\n";
  }
  // The plain source takes part again as the yardstick, now with the same named columns as the
  // wide ones, so a difference can come from the width of the rows and not from the options.
  for (const std::string& source : {plain, manyFields, longValues}) {
    ScratchDir dir;
    dir.write("source.csv", source);
    // The columns have to be named: the added 7s lie within the pool of 45, so 300 more columns
    // could pass for numbers of the draw. Column 1 is the draw number, column 2 the date, and 3 to
    // 5 the numbers.
    const RunResult run = runDraws(dir, {"import", "--numbers", "3", "--pool", "45", "--draw-column", "1",
                                         "--date-column", "2", "--number-columns", "3-5", "source.csv"});
    // These sources have no names, so a failure is labelled with the size of the source, which
    // differs for the three.
    EXPECT_EQ(run.exitCode, 0) << source.size() << "\n" << run.err;
    EXPECT_EQ(run.err, "") << source.size();
    EXPECT_EQ(dir.read("Tyraji.txt"), draws) << source.size();
  }
  // A row the draws refuse is named as the source says it, from either reading.
  const std::vector<Shape> refused = {
      {"plain", "Draw,N1,N2,N3\n3,1,2,3\n2,4,5,46\n1,7,7,9\n"},
      {"a word", "Draw,N1,N2,N3,Note\n3,1,2,3,x\n2,4,5,46,y\n1,7,7,9,z\n"},
  };
  // Collects the complete error text of both refused sources, for the comparison after the loop.
  std::vector<std::string> errors;
  for (const Shape& shape : refused) {
    ScratchDir dir;
    dir.write("source.csv", shape.source);
    const RunResult run = runDraws(dir, {"import", "--numbers", "3", "--pool", "45", "source.csv"});
    EXPECT_EQ(run.exitCode, 1) << shape.name;
    EXPECT_EQ(run.out, "") << shape.name;
    EXPECT_EQ(filesIn(dir), std::vector<std::string>{"source.csv"}) << shape.name;
    EXPECT_NE(run.err.find("source.csv:3: number 46 is outside 1 to 45\n"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("source.csv:4: number 7 appears twice\n"), std::string::npos) << run.err;
    errors.push_back(run.err);
  }
  // The two searches in the loop accept further text around the messages; this equality does not.
  // Whatever else is printed must be the same whether or not a word in the rows calls for a second
  // reading.
  EXPECT_EQ(errors.front(), errors.back());
}

// A long history: past its first thousand draw rows the columns are told
// and the draws taken as the rows come, with no record kept of them. The
// same draws come from a file, from standard input (whose size no one
// knows), and where a row far in needs a second reading; a row far in that
// the draws refuse is named by its line.
// A history of 2,500 dated and numbered draws of 3 of 45, newest first, and
// the draws file import makes of it.
void longHistory(std::string& source, std::string& draws) {
  // 2,500 rows go well past the first thousand, after which rows are taken as they come, and leave
  // room for a fault placed far into that part.
  constexpr int kDraws = 2500;
  source = "Date,Draw,B1,B2,B3\n";
  draws = " 3 45\r\n";
  // The dates are made from the draw number so that they rise with it by one place at a time: 28
  // days to a month, 28 * 12 = 336 draws to a year. Draw 2500 is 7 years, 5 months and 8 days in,
  // which gives 1907-06-09; draw 1 gives 1900-01-02. Days stop at 28, so each date exists in any
  // month, and none lies in the future.
  for (int draw = kDraws; draw >= 1; --draw) {
    const int day = 1 + draw % 28;
    const int month = 1 + draw / 28 % 12;
    const int year = 1900 + draw / 336;
    // Runs from 1 to 40, so the largest number, first + 5, stays within the pool of 45, and the
    // offsets 0, 2 and 5 keep the three apart. Draw 2500 has 1 + 20 = 21 and so 21, 23 and 26.
    const int first = 1 + draw % 40;
    char row[64];
    std::snprintf(row, sizeof row, "%04d-%02d-%02d,%d,%d,%d,%d\n", year, month, day, draw, first, first + 2,
                  first + 5);
    source += row;
    char line[64];
    // The expected line is formatted independently of the program. Draw 2500 gives "2500  212326
    // 1907-06-09" with a CRLF. The remainder by 10000 mirrors the four digits the file keeps,
    // though no draw here reaches that far.
    std::snprintf(line, sizeof line, "%4d  %02d%02d%02d  %04d-%02d-%02d\r\n", draw % 10000, first, first + 2,
                  first + 5, year, month, day);
    draws += line;
  }
}

// The bytes import read of the file, by strace's trace of its reads.
size_t bytesReadOf(const std::string& trace, const std::string& file) {
  // Sums what the read calls returned, not what they asked for. A call that finds the end of the
  // file returns 0 and adds nothing.
  size_t bytes = 0;
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);) {
    // Needs a trace made with -y, where strace shows the path of a descriptor in angle brackets
    // after its number. Looking for the name with the closing bracket attached matches the end of
    // such a path and passes over reads of libraries or message catalogues.
    if (line.rfind("read(", 0) != 0 || line.find(file + ">") == std::string::npos) continue;
    // The result stands after the last equals sign; searching from the end passes over any equals
    // sign in the data strace quotes. std::stoul skips the blank in front of the number.
    bytes += std::stoul(line.substr(line.rfind('=') + 1));
  }
  return bytes;
}

// One history and one expected file for the routes that accept it: a named file, standard input,
// and a file with one odd row. The last block changes a single number instead and expects a
// refusal. Each block has its own scratch directory, since an existing draws file would be
// refused.
TEST(DrawsImport, ALongHistoryGivesTheSameDrawsByEveryRoute) {
  std::string source;
  std::string draws;
  longHistory(source, draws);
  const std::vector<std::string> arguments = {"import", "--numbers", "3", "--pool", "45", "source.csv"};
  {
    ScratchDir dir;
    dir.write("source.csv", source);
    const RunResult run = runDraws(dir, arguments);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(dir.read("Tyraji.txt"), draws);
  }
  {
    ScratchDir dir;
    // The run is set up by hand to give it standard input; the "-" among the arguments stands for
    // it in place of a file name.
    testing_support::RunOptions options;
    options.program = LOTTERY_DRAWS_PROGRAM;
    options.arguments = {"import", "--numbers", "3", "--pool", "45", "-"};
    options.environment = kEnglish;
    options.input = source;
    const RunResult run = testing_support::runProgram(dir, options);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(dir.read("Tyraji.txt"), draws);
  }
  // Line 2002 (draw 500) with a word in a column of its own, and then with a
  // number outside the pool.
  const size_t lineAt = [&] {
    size_t at = 0;
    for (int line = 1; line < 2002; ++line) at = source.find('\n', at) + 1;
    return at;
  }();
  // The comma before the last number of that row, found by searching backwards from its line end.
  // The offsets are taken in the unchanged source and hold in both copies, because each copy is
  // edited once.
  const size_t lastComma = source.rfind(',', source.find('\n', lineAt));
  std::string word = source;
  // Gives the row a sixth field the header does not have. The numbers of the draw are unchanged,
  // so the expected file is the same as for the unchanged source.
  word.insert(source.find('\n', lineAt), ",x");
  std::string outside = source;
  // Draw 500 reads 21, 23, 26, and its last number becomes 46, one above the pool.
  outside.replace(lastComma + 1, source.find('\n', lineAt) - lastComma - 1, "46");
  {
    ScratchDir dir;
    dir.write("source.csv", word);
    const RunResult run = runDraws(dir, arguments);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(dir.read("Tyraji.txt"), draws);
  }
  {
    ScratchDir dir;
    dir.write("source.csv", outside);
    const RunResult run = runDraws(dir, arguments);
    EXPECT_EQ(run.exitCode, 1);
    // One bad row must give one complaint, with the right line, although it is found long after
    // the columns were settled and no records of the rows are being kept.
    EXPECT_EQ(run.err, "source.csv:2002: number 46 is outside 1 to 45\n"
                       "lottery-draws: source.csv refused; Tyraji.txt is not written\n");
    EXPECT_EQ(filesIn(dir), std::vector<std::string>{"source.csv"});
  }
}

// A long history of digits and dates alone is read once; one with a blank
// before a number far in, twice.
TEST(DrawsImport, ALongPlainHistoryIsReadOnce) {
  // The reads are counted in strace's log, so without a working tracer there would be nothing to
  // judge.
  LOTTERY_TEST_NEEDS(testing_support::missingTracer());
  std::string source;
  std::string draws;
  longHistory(source, draws);
  std::string word = source;
  // Adds a field to the first row that ends past four fifths of the text, around row 2000. The
  // need for a second reading then shows late, when most of the source has already gone by.
  word.insert(word.find('\n', word.size() * 4 / 5), ",x");
  // Walks over pointers so that the check below can tell by the address which of the two histories
  // is at hand.
  for (const std::string* history : {&source, &word}) {
    ScratchDir dir;
    dir.write("source.csv", *history);
    // -y adds the paths that bytesReadOf looks for, and trace=read confines the log to the calls
    // it counts.
    const RunResult run = importTraced(dir, {"import", "--numbers", "3", "--pool", "45", "source.csv"},
                                       {"-y", "-e", "trace=read", "-o", dir.file("trace")});
    // Stops the test here on failure: the byte count of an import that gave up early would mean
    // nothing.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(dir.read("Tyraji.txt"), draws);
    // Its first lines are read once more, to tell the separator.
    const size_t read = bytesReadOf(dir.read("trace"), "source.csv");
    // One reading costs the size of the source plus the repeated first lines, two readings at
    // least twice the size. The limit of one and a half lies between the two and leaves room for
    // the repeated lines.
    if (history == &source) {
      EXPECT_LT(read, history->size() * 3 / 2);
    } else {
      EXPECT_GE(read, history->size() * 2);
    }
  }
}

// Standard input as the source, and an existing report left as it is.
TEST(DrawsImport, FromStandardInput) {
  ScratchDir dir;
  // Put there before the run, to be found unchanged after it. It also takes the line about
  // Rezult.txt out of the expected summary, which is why that is written out here and not taken
  // from endOfSummary.
  dir.write("Rezult.txt", "old report\r\n");
  testing_support::RunOptions options;
  options.program = LOTTERY_DRAWS_PROGRAM;
  options.arguments = {"import", "--numbers", "3", "--pool", "45", "--newest-first", "-"};
  options.environment = kEnglish;
  // The row has neither a date nor a draw number, so the option settles the order and the single
  // draw is numbered 1.
  options.input = "1 2 3\n";
  const RunResult run = testing_support::runProgram(dir, options);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out,
            "Tyraji.txt: 1 draw of 3 of 45 written, draw 1\n"
            "The source has no draw numbers nor dates: as --newest-first says, its first draw is the newest, and the "
            "draws are numbered from 1, the oldest\n"
            "At the prompt of lottery-digits, type a number of draws from 1 to 1\n");
  EXPECT_EQ(dir.read("Tyraji.txt"), " 3 45\r\n   1  010203\r\n");
  EXPECT_EQ(dir.read("Rezult.txt"), "old report\r\n");
}

// Standard input is copied, to be read twice, only where one reading does not
// suffice (a row holds a word), and then into the folder TMPDIR names, as a
// file of no name.
TEST(DrawsImport, StandardInputIsCopiedOnlyWhereItMustBeReadTwice) {
  // Whether a copy was made can be seen only in the files the program opens: a file without a name
  // leaves nothing in a directory to look for afterwards.
  LOTTERY_TEST_NEEDS(testing_support::missingTracer());
  struct Row {
    const char* name;
    std::string source;
    bool copied;
  };
  // The two sources hold the same draws and differ by the Note column. The expected draws file is
  // therefore the same, and the copy is the one thing that may differ.
  const Row rows[] = {
      {"plain rows, read once", "Draw,N1,N2,N3\n2,4,5,6\n1,1,2,3\n", false},
      {"a word in a row, read twice", "Draw,N1,N2,N3,Note\n2,4,5,6,x\n1,1,2,3,y\n", true},
  };
  for (const Row& row : rows) {
    ScratchDir dir;
    // Made beforehand and left empty, so that whatever turns up in it can have come from this
    // import alone.
    std::filesystem::create_directory(dir.file("scratch"));
    // Tracing just open and openat is enough, since the path of a new nameless file is the folder
    // it is opened in. The folder is passed through TMPDIR, and its full path is what the loop
    // below searches for.
    const RunResult run = importTraced(dir, {"import", "--numbers", "3", "--pool", "45", "-"},
                                       {"-e", "trace=open,openat", "-o", dir.file("trace")}, row.source,
                                       {"TMPDIR=" + dir.file("scratch")});
    EXPECT_EQ(run.exitCode, 0) << row.name << "\n" << run.err;
    EXPECT_EQ(dir.read("Tyraji.txt"), " 3 45\r\n   2  040506\r\n   1  010203\r\n") << row.name;
    // Two separate findings: whether TMPDIR's folder was opened at all, and whether a nameless
    // file for reading and writing was made in some other place. A copy that is to be read back
    // needs both directions, which sets it apart from the draws file.
    bool inScratch = false;
    bool tmpElsewhere = false;
    std::istringstream trace(dir.read("trace"));
    for (std::string line; std::getline(trace, line);) {
      const bool scratch = line.find(dir.file("scratch")) != std::string::npos;
      inScratch = inScratch || scratch;
      // The draws file is made of no name too, beside its name, for writing alone.
      tmpElsewhere = tmpElsewhere || (!scratch && line.find("O_TMPFILE") != std::string::npos &&
                                      line.find("O_RDWR") != std::string::npos);
    }
    // Works in both directions: the plain source must leave the folder alone, and the source with
    // a word must use it.
    EXPECT_EQ(inScratch, row.copied) << row.name << "\n" << dir.read("trace");
    EXPECT_FALSE(tmpElsewhere) << row.name << "\n" << dir.read("trace");
    // The copy must not outlive the run. A file opened with O_TMPFILE has no entry in the
    // directory and goes away when its last descriptor is closed.
    EXPECT_TRUE(std::filesystem::is_empty(dir.file("scratch"))) << row.name;
  }
}

std::string floodOfSixtyNines() {
  std::string source = "Draw,N1,N2,N3,N4,N5\n";
  for (int draw = 300; draw >= 1; --draw) {
    source += std::to_string(draw) + ",1,2,3,4," + std::to_string(draw % 2 == 0 ? 50 + draw % 10 : 40) + "\n";
  }
  return source;
}

// The table sets down the complete error text for each kind of refusal, including which lines are
// named and in what order. Along with it go three conditions common to the rows: exit code 1,
// nothing on standard output, and a directory that holds the source and no more.
TEST(DrawsImport, RefusesABadSourceWholeAndWritesNothing) {
  struct Refusal {
    const char* name;
    std::string source;
    std::vector<std::string> arguments;  // besides the source
    std::string err;
  };
  // Ends the refusals that concern rows or the content of the source. Where the user is told to
  // give an option or name columns, the advice is the ending and this line is absent, so each row
  // says for itself whether it applies.
  const std::string refused = "lottery-draws: source.csv refused; Tyraji.txt is not written\n";
  // Some numbers behind the texts: a problem is named on three lines and the rest counted, so five
  // unreadable draw numbers give three lines and "2 more". 70,000 digits exceed the 64 KiB (65,536
  // bytes) a row may have. A cell of 50 nines and an x is shown as 40 nines and three dots.
  // Control bytes are shown as \x1B and the like. In the column X the values 77 and 88 exceed the
  // pool of 45, so the proposed command names columns 3-5 and passes X over.
  const Refusal refusals[] = {
      {"bad lines",
       "Draw,N1,N2,N3\n3,1,2,46\n2,5,5,6\n1,7,8\n4,1,2,3\n4,4,5,6\n",
       {"--numbers", "3", "--pool", "45"},
       "source.csv:2: number 46 is outside 1 to 45\n"
       "source.csv:3: number 5 appears twice\n"
       "source.csv:4: 2 numbers on this line, in columns 2-4, 3 needed\n"
       "source.csv:6: draw 4 again; it is on line 5 already\n" +
           refused},
      {"a flood of one problem summed up", floodOfSixtyNines(), {"--numbers", "5", "--pool", "49"},
       "source.csv:2: number 50 is outside 1 to 49\n"
       "source.csv:4: number 58 is outside 1 to 49\n"
       "source.csv:6: number 56 is outside 1 to 49\n"
       "source.csv: and 147 more lines: numbers up to 58, above the pool of 49\n" +
           refused},
      {"a ball-set column before the balls",
       "DrawNumber,DrawDate,Ball Set,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6,Bonus Ball\n"
       "2911,23-Dec-2023,5,1,12,19,23,38,41,7\n2910,20-Dec-2023,3,6,7,10,17,24,26,44\n"
       "2909,16-Dec-2023,5,12,17,19,33,38,40,1\n",
       {"--numbers", "6", "--pool", "59", "--draw-column", "DrawNumber"},
       "lottery-draws: source.csv: 8 columns could hold the 6 numbers of a draw, and which do cannot be told\n"
       "  column 3 (Ball Set): 5; 3; 5\n"
       "  column 4 (Ball 1): 1; 6; 12\n"
       "  column 5 (Ball 2): 12; 7; 17\n"
       "  column 6 (Ball 3): 19; 10; 19\n"
       "  column 7 (Ball 4): 23; 17; 33\n"
       "  column 8 (Ball 5): 38; 24; 38\n"
       "  column 9 (Ball 6): 41; 26; 40\n"
       "  column 10 (Bonus Ball): 7; 44; 1\n"
       "To read them, name the columns; for instance:\n"
       "  lottery-draws import --numbers 6 --pool 59 --draw-column 1 --number-columns 4-9 source.csv\n"},
      {"dates that may be day or month first", "Date;Numbers\n04/12/2026;1 2 3\n03/12/2026;4 5 6\n",
       {"--numbers", "3", "--pool", "45"},
       "lottery-draws: source.csv: the dates of column 1 (Date) (04/12/2026) may be the day first or the month "
       "first; give --date-order dmy or --date-order mdy\n"},
      {"Windows-1251 without --encoding", "\xD2\xE8\xF0\xE0\xE6;\xD7\xE8\xF1\xEB\xE0\r\n2;1 2 3\r\n1;4 5 6\r\n",
       {"--numbers", "3", "--pool", "45"},
       "source.csv:1: the byte 0xD2 is not UTF-8 text; name the source's encoding, for instance --encoding CP1251\n" +
           refused},
      {"KOI8-R without --encoding", "\xF4\xC9\xD2\xC1\xD6;\xDE\xC9\xD3\xCC\xC1\r\n2;1 2 3\r\n1;4 5 6\r\n",
       {"--numbers", "3", "--pool", "45"},
       "source.csv:1: the byte 0xF4 is not UTF-8 text; name the source's encoding, for instance --encoding KOI8-R\n" +
           refused},
      {"Windows-1252 without --encoding", "Draw;M\xFCller;Prize\r\n2;1 2 3;\xA3" "5\r\n1;4 5 6;\xA3" "7\r\n",
       {"--numbers", "3", "--pool", "45"},
       "source.csv:1: the byte 0xFC is not UTF-8 text; name the source's encoding, for instance --encoding CP1252\n" +
           refused},
      {"UTF-16 without --encoding", std::string("\xFF\xFE" "1\0 \0" "2\0\n\0", 10), {"--numbers", "2", "--pool", "45"},
       "lottery-draws: source.csv starts with the byte order mark of UTF-16 text; give --encoding UTF-16\n"},
      {"neither dates nor draw numbers", "1 2 3\n4 5 6\n", {"--numbers", "3", "--pool", "45"},
       "lottery-draws: source.csv has neither dates nor draw numbers, so the order of its draws cannot be told: give "
       "--newest-first or --oldest-first\n"},
      {"a row over the limit", "Draw,N1\n1,\"" + std::string(70000, '7') + "\"\n", {"--numbers", "1", "--pool", "45"},
       "source.csv:2: a row longer than 64 KiB; no history has rows so long, and it is not read\n" + refused},
      {"an escape sequence in a cell, the columns named", "Draw,N1,N2,N3\n2,1,2,\"6\033]0;owned\a\033[2J\"\n",
       {"--numbers", "3", "--pool", "45", "--number-columns", "2-4"},
       "source.csv:2: column 4 (N3) holds \"6\\x1B]0;owned\\x07\\x1B[2J\", not numbers\n" + refused},
      {"an escape sequence in a cell, in Russian too, and a long cell cut",
       "Draw,N1,N2,N3\n5,1,2,3\n4,1,2,3\n3,1,2,3\n2,1,2,\"6\033]0;owned\a\033[2J\"\n1,1,2," +
           std::string(50, '9') + "x\n",
       {"--numbers", "3", "--pool", "45"},
       "source.csv:5: column 4 (N3) holds \"6\\x1B]0;owned\\x07\\x1B[2J\", not numbers\n"
       "source.csv:6: column 4 (N3) holds \"" + std::string(40, '9') + "...\", not numbers\n" + refused},
      {"a date column with a date that cannot be read", "Draw,Date,N1\n3,2023-12-23,1\n2,n/a,2\n1,2023-12-16,3\n",
       {"--numbers", "1", "--pool", "45"},
       "source.csv:3: column 2 (Date) holds \"n/a\", not a date\n" + refused},
      {"a column named for dates, one of two dates unreadable", "Draw,Date,N1\n2,2023-12-23,1\n1,31.02.2024,2\n",
       {"--numbers", "1", "--pool", "45"},
       "source.csv:3: column 2 (Date) holds \"31.02.2024\", not a date\n" + refused},
      {"a column named Datum, most of its dates unreadable",
       "Datum;N1;N2\n23.12.2023;1;5\nn/a;2;6\n-;3;7\n?;4;8\n", {"--numbers", "2", "--pool", "45"},
       "source.csv:3: column 1 (Datum) holds \"n/a\", not a date\n"
       "source.csv:4: column 1 (Datum) holds \"-\", not a date\n"
       "source.csv:5: column 1 (Datum) holds \"?\", not a date\n" + refused},
      {"a column named for draw numbers, one of two no number", "Draw,N1,N2\n2,1,5\nn/a,2,6\n",
       {"--numbers", "2", "--pool", "45"},
       "source.csv:3: the draw number in column 1 (Draw) is \"n/a\", not a number\n" + refused},
      {"a column named Тираж, most of its values no number, the rest summed up",
       "\xD0\xA2\xD0\xB8\xD1\x80\xD0\xB0\xD0\xB6;N1;N2\n9;1;5\nn/a;2;6\nn/a;3;7\nn/a;4;8\nn/a;5;9\nn/a;6;10\n",
       {"--numbers", "2", "--pool", "45"},
       "source.csv:3: the draw number in column 1 (\xD0\xA2\xD0\xB8\xD1\x80\xD0\xB0\xD0\xB6) is \"n/a\", not a number\n"
       "source.csv:4: the draw number in column 1 (\xD0\xA2\xD0\xB8\xD1\x80\xD0\xB0\xD0\xB6) is \"n/a\", not a number\n"
       "source.csv:5: the draw number in column 1 (\xD0\xA2\xD0\xB8\xD1\x80\xD0\xB0\xD0\xB6) is \"n/a\", not a number\n"
       "source.csv: and 2 more lines: draw numbers that are no numbers\n" + refused},
      {"one day's draws without draw numbers or an order", "Date;Numbers\n2023-12-30;1 2 3\n2023-12-30;4 5 6\n",
       {"--numbers", "3", "--pool", "45"},
       "lottery-draws: source.csv: its dates do not tell the order of its draws, and it has no draw numbers: give "
       "--newest-first or --oldest-first\n"},
      {"--newest-first where the dates put the oldest first", "Date;Numbers\n2023-12-16;1 2 3\n2023-12-23;4 5 6\n",
       {"--numbers", "3", "--pool", "45", "--newest-first"},
       "lottery-draws: source.csv: its dates put the oldest draw first (2023-12-16 on line 2, 2023-12-23 on line 3), "
       "but --newest-first says the newest comes first\n"},
      {"--oldest-first where the dates put the newest first", "Date;Numbers\n2023-12-23;1 2 3\n2023-12-16;4 5 6\n",
       {"--numbers", "3", "--pool", "45", "--oldest-first"},
       "lottery-draws: source.csv: its dates put the newest draw first (2023-12-23 on line 2, 2023-12-16 on line 3), "
       "but --oldest-first says the oldest comes first\n"},
      {"--oldest-first where the draw numbers put the newest first", "Draw;N1\n2;5\n1;6\n",
       {"--numbers", "1", "--pool", "45", "--oldest-first"},
       "lottery-draws: source.csv: its draw numbers put the newest draw first (draw 2 on line 2, draw 1 on line 3), "
       "but --oldest-first says the oldest comes first\n"},
      {"--newest-first where the draw numbers put the oldest first", "Draw;N1\n1;5\n2;6\n",
       {"--numbers", "1", "--pool", "45", "--newest-first"},
       "lottery-draws: source.csv: its draw numbers put the oldest draw first (draw 1 on line 2, draw 2 on line 3), "
       "but --newest-first says the newest comes first\n"},
      {"a date out of sequence among dates newest first, no draw numbers",
       "Date;Numbers\n2023-12-30;1 2 3\n2023-12-27;4 5 6\n2013-12-23;7 8 9\n2023-12-20;10 11 12\n"
       "2023-12-16;13 14 15\n",
       {"--numbers", "3", "--pool", "45"},
       "source.csv:4: the date 2013-12-23 is out of the order of the dates around it\n" + refused},
      {"a date out of sequence on the first line, not its neighbour",
       "Draw,Date,N1\n5,2013-12-30,1\n4,2023-12-27,2\n3,2023-12-23,3\n2,2023-12-20,4\n",
       {"--numbers", "1", "--pool", "45"},
       "source.csv:2: the date 2013-12-30 is out of the order of the dates around it\n" + refused},
      {"a date out of sequence by the draw numbers in a source out of order",
       "Draw,Date,N1\n2,2023-12-20,1\n4,2023-12-30,2\n1,2023-12-16,3\n3,2013-12-23,4\n",
       {"--numbers", "1", "--pool", "45"},
       "source.csv:5: the date 2013-12-23 is out of the order of the dates around it\n" + refused},
      {"2032 among 2023s: out of sequence, and in the future",
       "Draw,Date,N1\n4,2023-12-30,1\n3,2032-12-27,2\n2,2023-12-23,3\n1,2023-12-20,4\n",
       {"--numbers", "1", "--pool", "45"},
       "source.csv:3: the date 2032-12-27 is out of the order of the dates around it\n"
       "source.csv:3: the date 2032-12-27 lies in the future\n" + refused},
      {"a 0 among the numbers", "Draw,N1,N2,N3\n2,0,5,6\n1,1,2,3\n", {"--numbers", "3", "--pool", "45"},
       "source.csv:2: number 0 is outside 1 to 45\n" + refused},
      {"a number from 64 up twice in one draw", "Draw,N1,N2,N3\n2,64,5,64\n1,3,67,70\n",
       {"--numbers", "3", "--pool", "70"}, "source.csv:2: number 64 appears twice\n" + refused},
      {"an empty draw number in a column of draw numbers", "Draw,N1,N2,N3\n2,4,5,6\n,1,2,3\n",
       {"--numbers", "3", "--pool", "45"},
       "source.csv:3: the draw number in column 1 (Draw) is \"\", not a number\n" + refused},
      {"the same draw with other numbers, both lines named",
       "Draw,N1,N2,N3\n3,7,8,9\n2,4,5,6\n2,4,5,7\n1,1,2,3\n", {"--numbers", "3", "--pool", "45"},
       "source.csv:4: draw 2 again; it is on line 3 already\n" + refused},
      {"a game of digits", "Draw;N1;N2;N3\n3;0;5;9\n2;3;3;7\n1;1;2;4\n", {"--numbers", "3", "--pool", "9"},
       "lottery-draws: source.csv holds a game of digits: its numbers start at 0 and repeat within a draw, and "
       "lottery-digits counts number lotteries, whose numbers start at 1 and differ within a draw\n" + refused},
      {"too few numbers before a plus sign", "Date;Numbers\n2023-12-30;05 12 19 23 + 38 08\n",
       {"--numbers", "5", "--pool", "69"}, "source.csv:2: 4 numbers on this line, in column 2 (Numbers), 5 needed\n" + refused},
      {"a column of values past the pool: never proposed for the numbers",
       "Draw,X,A,B,C\n2,77,1,2,3\n1,88,4,5,6\n", {"--numbers", "3", "--pool", "45"},
       "lottery-draws: source.csv: 4 columns could hold the 3 numbers of a draw, and which do cannot be told\n"
       "  column 2 (X): 77; 88\n"
       "  column 3 (A): 1; 4\n"
       "  column 4 (B): 2; 5\n"
       "  column 5 (C): 3; 6\n"
       "To read them, name the columns; for instance:\n"
       "  lottery-draws import --numbers 3 --pool 45 --draw-column 1 --number-columns 3-5 source.csv\n"},
      {"text among the draws", "Draw,N1\n2,5\nno draw\n1,6\n", {"--numbers", "1", "--pool", "45"},
       "source.csv:3: \"no draw\" among the draws holds no numbers\n" + refused},
      {"fewer number columns than --numbers", "Draw,N1,N2\n2,5,6\n1,6,7\n", {"--numbers", "3", "--pool", "45"},
       "lottery-draws: source.csv: 2 columns hold numbers (2 (N1), 3 (N2)), and --numbers asks for 3\n"},
      {"separators that cannot be told", "1,2;3\n4,5;6\n", {"--numbers", "3", "--pool", "45"},
       "lottery-draws: source.csv: the fields may be separated by ';' or by ',', and the first lines cannot tell "
       "which; name the separator with --delimiter\n"},
      {"a rising column whose name says no draw number",
       "Date,Winning Numbers,Multiplier\n2023-09-27,08 12 15 28 36,2\n2023-09-23,01 12 15 28 36,3\n",
       {"--numbers", "5", "--pool", "69"},
       "lottery-draws: source.csv: a column of rising or falling numbers could be the draw number, and its name does "
       "not tell; name it with --draw-column, or name the numbers alone with --number-columns\n"
       "  column 3 (Multiplier): 2; 3\n"
       "To read them, name the columns; for instance:\n"
       "  lottery-draws import --numbers 5 --pool 69 --draw-column 3 --number-columns 2 source.csv\n"},
      {"one column more than the numbers, named neither way", "ID,A,B,C\n2,1,2,3\n1,4,5,6\n",
       {"--numbers", "3", "--pool", "45"},
       "lottery-draws: source.csv: 4 columns could hold the 3 numbers of a draw, and which do cannot be told\n"
       "  column 1 (ID): 2; 1\n"
       "  column 2 (A): 1; 4\n"
       "  column 3 (B): 2; 5\n"
       "  column 4 (C): 3; 6\n"
       "To read them, name the columns; for instance:\n"
       "  lottery-draws import --numbers 3 --pool 45 --number-columns 1-3 source.csv\n"},
      {"no draws", "Draw,N1,N2,N3\n", {"--numbers", "3", "--pool", "45"},
       "lottery-draws: source.csv holds no draws; Tyraji.txt is not written\n"},
  };
  for (const Refusal& row : refusals) {
    ScratchDir dir;
    dir.write("source.csv", row.source);
    // Built as in the test of accepted sources, the source last, so a row can be moved between the
    // two tables without changing its arguments.
    std::vector<std::string> arguments = {"import"};
    arguments.insert(arguments.end(), row.arguments.begin(), row.arguments.end());
    arguments.push_back("source.csv");
    const RunResult run = runDraws(dir, arguments);
    // Exit code 1 is for a source whose content is refused. The tests further down expect 2 where
    // the command line is wrong or a file cannot be opened, written or read the same twice.
    EXPECT_EQ(run.exitCode, 1) << row.name;
    EXPECT_EQ(run.out, "") << row.name;
    EXPECT_EQ(run.err, row.err) << row.name;
    // Neither a draws file, whole or partial, nor the report file may exist after a refusal, so
    // the rows have to be judged before either is made.
    EXPECT_EQ(filesIn(dir), std::vector<std::string>{"source.csv"}) << row.name;
  }
}

// A draw is never dated after the machine's local date: today is taken,
// tomorrow refused.
TEST(DrawsImport, ADateAfterTodayIsRefused) {
  // Dates around the present are worked out at run time, in the local time zone, because that is
  // the calendar the program is held to here. localtime returns a pointer to shared storage, so
  // its result is copied at once.
  const auto localDate = [](int daysFromToday) {
    std::time_t now = std::time(nullptr);
    std::tm day = *std::localtime(&now);
    // The day may leave its month for a moment: the 31st plus 1 gives 32, and mktime turns that
    // into the 1st of the next month. The same holds for 0, which becomes the last day of the
    // month before.
    day.tm_mday += daysFromToday;
    // Noon keeps a change to or from summer time harmless: an hour more or less cannot move the
    // moment into a neighbouring day.
    day.tm_hour = 12;
    std::mktime(&day);
    char text[11];
    std::strftime(text, sizeof text, "%Y-%m-%d", &day);
    return std::string(text);
  };
  const std::string today = localDate(0);
  const std::string tomorrow = localDate(1);
  ScratchDir dir;
  // Today first and yesterday second, so the dates fall and tell the order without an option.
  dir.write("source.csv", "Date;Numbers\n" + today + ";1 2 3\n" + localDate(-1) + ";4 5 6\n");
  RunResult run = runDraws(dir, {"import", "--numbers", "3", "--pool", "45", "source.csv"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  dir.write("source.csv", "Date;Numbers\n" + tomorrow + ";1 2 3\n" + today + ";4 5 6\n");
  // Goes to another file because the first import has already made Tyraji.txt, which would be
  // refused before the dates were looked at. It also makes the check at the end clear: new.txt can
  // come from this run alone.
  run = runDraws(dir, {"import", "--numbers", "3", "--pool", "45", "--output", "new.txt", "source.csv"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "");
  // Unless the day turned in between.
  if (localDate(1) == tomorrow) {
    EXPECT_EQ(run.err, "source.csv:2: the date " + tomorrow +
                           " lies in the future\nlottery-draws: source.csv refused; new.txt is not written\n");
  }
  EXPECT_FALSE(std::filesystem::exists(dir.file("new.txt")));
}

// A source in UTF-16 is read by one conversion from its mark to its last
// byte: the order the mark sets holds however many blocks the source takes,
// either way round; and the same history in UTF-8 gives the same file.
TEST(DrawsImport, OneConversionForTheWholeSource) {
  // 120,000 rows of up to ten bytes come to 1,149,010 bytes in UTF-8, header included. The first
  // two numbers run from 1 and 2 up to 40 and 41, so they never meet the fixed 45. Rows repeat
  // after 40 draws, yet all are expected in the output: without dates or draw numbers, equal
  // numbers do not make a repeated draw.
  std::string utf8 = "N1,N2,N3\r\n";
  for (int draw = 0; draw < 120000; ++draw) {
    utf8 += std::to_string(draw % 40 + 1) + "," + std::to_string(draw % 40 + 2) + ",45\r\n";
  }
  // Writes the byte order mark and then two bytes per character, the low byte first when little is
  // set. Putting a zero beside each byte is a full conversion only because the text is plain
  // ASCII; a letter beyond that would need real encoding.
  const auto utf16 = [&](bool little) {
    std::string text = little ? "\xFF\xFE" : "\xFE\xFF";
    for (const char c : utf8) {
      text += little ? std::string{c, '\0'} : std::string{'\0', c};
    }
    return text;
  };
  // The rows have neither draw numbers nor dates, so the order must be given. The draws are then
  // numbered 120000 down to 1.
  const std::vector<std::string> arguments = {"import", "--numbers", "3", "--pool", "45", "--newest-first"};
  ScratchDir dir;
  dir.write("source.csv", utf8);
  std::vector<std::string> plain = arguments;
  plain.insert(plain.end(), {"--output", "plain.txt", "source.csv"});
  RunResult run = runDraws(dir, plain);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The UTF-8 result is the reference for both byte orders, which makes a fixed expected text
  // unnecessary.
  const std::string expected = dir.read("plain.txt");
  for (const bool little : {true, false}) {
    dir.write("wide.csv", utf16(little));
    // Guards the premise of the test: the source must be larger than 2 MiB (2,097,152 bytes) to be
    // taken in several pieces. Two bytes per character and the mark make 2,298,022, so there is
    // some room, but shortening the history by a tenth would use it up.
    ASSERT_GT(dir.read("wide.csv").size(), size_t{2} << 20);
    std::vector<std::string> wide = arguments;
    // --force is needed from the second pass on, when wide.txt already exists from the pass
    // before.
    wide.insert(wide.end(), {"--encoding", "UTF-16", "--force", "--output", "wide.txt", "wide.csv"});
    run = runDraws(dir, wide);
    EXPECT_EQ(run.exitCode, 0) << little << run.err;
    // Only the first line of the summary is compared, as it holds the count that would betray lost
    // or split rows.
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')), "wide.txt: 120000 draws of 3 of 45 written, draw 120000 first "
                                                       "and draw 1 last") << little;
    // Compared inside EXPECT_TRUE, so a difference prints the byte order flag and not two texts of
    // 120,000 lines each.
    EXPECT_TRUE(dir.read("wide.txt") == expected) << little;
  }
}

// A source that is not the same at its second reading is refused, nothing
// written: the second reading, after the first has taken every byte, is made
// to find none.
TEST(DrawsImport, ASourceThatChangesBetweenItsReadingsIsRefused) {
  // The change between the readings is brought about by strace, which answers in place of the
  // system; the file on disk stays the same throughout.
  LOTTERY_TEST_NEEDS(testing_support::missingTracer());
  ScratchDir dir;
  // The column of words makes a second reading necessary; with plain rows there would be none to
  // interfere with. The text is also short enough to be taken whole by the first read, which the
  // injection relies on.
  dir.write("source.csv", "Draw,N1,N2,N3,Note\n2,4,5,6,x\n1,1,2,3,y\n");
  // Of the reads of the source, every one after the first finds its end.
  const RunResult run = importTraced(
      dir, {"import", "--numbers", "3", "--pool", "45", "source.csv"},
      {"-o", "/dev/null", "-P", dir.file("source.csv"), "-e", "trace=read", "-e", "inject=read:retval=0:when=2+"});
  // Exit code 2 and not 1: the content of the source was acceptable, but it could not be read the
  // same way twice. The draws from the first reading must not be written in spite of that.
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "lottery-draws: source.csv changed while it was read\n");
  EXPECT_EQ(filesIn(dir), std::vector<std::string>{"source.csv"});
}

// A byte that is not text far from the end of a large source (blocks before
// it) is named by its line, as near the start.
TEST(DrawsImport, ABadByteFarInIsNamedByItsLine) {
  std::string source = "N1,N2,N3\n";
  for (int line = 2; line < 400000; ++line) source += line == 1000 ? "1,2,\xFF\n" : "1,2,3\n";
  ScratchDir dir;
  dir.write("source.csv", source);
  const RunResult run = runDraws(
      dir, {"import", "--numbers", "3", "--pool", "45", "--newest-first", "--encoding", "UTF-8", "source.csv"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "");
  // With --encoding given, the message ends at "text" and carries no advice to name an encoding,
  // unlike the refusals of sources for which none was named.
  EXPECT_EQ(run.err,
            "source.csv:1000: the byte 0xFF is not UTF-8 text\n"
            "lottery-draws: source.csv refused; Tyraji.txt is not written\n");
  EXPECT_EQ(filesIn(dir), std::vector<std::string>{"source.csv"});
}

// lottery-digits' report file is made beside the draws file, in the folder
// --output names.
TEST(DrawsImport, TheReportIsMadeBesideTheDrawsFile) {
  ScratchDir dir;
  dir.write("source.csv", "Draw,N1,N2,N3\n2,4,5,6\n1,1,2,3\n");
  // The folder has to exist beforehand; import does not create it, as the case of missing/x.txt in
  // the test of the options shows.
  std::filesystem::create_directory(dir.file("game"));
  const RunResult run =
      runDraws(dir, {"import", "--numbers", "3", "--pool", "45", "--output", "game/Tyraji.txt", "source.csv"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // The working directory gains nothing: a Rezult.txt here would mean the report was placed by
  // where the program runs and not by where the draws go.
  EXPECT_EQ(filesIn(dir), (std::vector<std::string>{"game", "source.csv"}));
  EXPECT_TRUE(std::filesystem::exists(dir.file("game/Rezult.txt")));
  // Empty, as it is when made in the working directory; lottery-digits fills it later.
  EXPECT_EQ(dir.read("game/Rezult.txt"), "");
  EXPECT_EQ(dir.read("game/Tyraji.txt"), " 3 45\r\n   2  040506\r\n   1  010203\r\n");
}

// A wrong --encoding is named as such: UTF-8 read as UTF-16 is one long line
// of other letters, and UTF-16 read as anything else starts with letters
// where its mark stands.
TEST(DrawsImport, AWrongEncodingIsNamed) {
  // Padded to at least 70,000 bytes because the complaint about a missing line end applies to the
  // first 64 KiB, 65,536 bytes. Read as UTF-16, pairs of these bytes become single characters and
  // the line ends disappear into them.
  std::string utf8 = "N1,N2,N3\n";
  while (utf8.size() < 70000) utf8 += "1,2,3\n";
  // The mark and the four characters "1,2" and line end in little-endian order, ten bytes. The
  // length is given because the text holds zeros, at which a plain C string would end. The literal
  // is split after the mark since the digit 1 would otherwise be read as part of the hexadecimal
  // escape.
  const std::string utf16 = std::string("\xFF\xFE" "1\0,\0" "2\0\n\0", 10);
  struct Row {
    std::string source;
    const char* encoding;
    std::string err;
  };
  const std::string refused = "lottery-draws: source.csv refused; Tyraji.txt is not written\n";
  // The advice is the whole message here, with no line about the refusal after it, the same as
  // when no encoding is given.
  const std::string mark =
      "lottery-draws: source.csv starts with the byte order mark of UTF-16 text; give --encoding UTF-16\n";
  // Three wrong names for the same marked source. UTF-16BE is among them because the mark is in
  // the other byte order: read big end first, its bytes are U+FFFE and not a byte order mark.
  const Row rows[] = {
      {utf8, "UTF-16",
       "lottery-draws: source.csv does not read as UTF-16 text: so read, its first 64 KiB hold no line end; name the "
       "encoding it is in with --encoding\n" + refused},
      {utf16, "CP1251", mark},
      {utf16, "UTF-8", mark},
      {utf16, "UTF-16BE", mark},
  };
  for (const Row& row : rows) {
    ScratchDir dir;
    dir.write("source.csv", row.source);
    const RunResult run = runDraws(
        dir, {"import", "--numbers", "2", "--pool", "45", "--newest-first", "--encoding", row.encoding, "source.csv"});
    EXPECT_EQ(run.exitCode, 1) << row.encoding;
    EXPECT_EQ(run.out, "") << row.encoding;
    EXPECT_EQ(run.err, row.err) << row.encoding;
    EXPECT_EQ(filesIn(dir), std::vector<std::string>{"source.csv"}) << row.encoding;
  }
}

// No control byte of a source reaches the terminal, in any language, in any
// message: the header names listed, the values shown, the names not found.
TEST(DrawsImport, NoControlByteOfASourceIsShown) {
  // Two terminal commands, one that sets the window title and one that clears the screen. Between
  // them they hold the control bytes 0x1B and 0x07.
  const std::string escape = "\033]0;owned\a\033[2J";
  const std::string source = "Draw,N1" + escape + ",N2,N3\n3,1,2,3\n2,1,2,3" + escape + "\n1,1,2,3\n";
  // Three ways to an error text: columns left to be told from the source, a column name that is
  // not found, which repeats the name given and lists the header, and columns named by position,
  // which leads to the bad cell.
  const std::vector<std::vector<std::string>> commands = {
      {"import", "--numbers", "3", "--pool", "45", "source.csv"},
      {"import", "--numbers", "3", "--pool", "45", "--draw-column", "x" + escape, "source.csv"},
      {"import", "--numbers", "3", "--pool", "45", "--number-columns", "2-4", "--draw-column", "1", "source.csv"},
  };
  // Russian messages are separate format strings, so the escaping has to be shown for them as
  // well.
  for (const auto& environment : {kEnglish, kRussian}) {
    for (const auto& command : commands) {
      ScratchDir dir;
      dir.write("source.csv", source);
      const RunResult run = runDraws(dir, command, environment);
      EXPECT_NE(run.exitCode, 0);
      EXPECT_NE(run.err, "");
      // The cast matters where char is signed: the bytes of Russian text in UTF-8 are 0x80 and
      // above, would be negative, and would count as below 0x20. The line end is the one control
      // byte let through, so a tab in a message would fail here too.
      for (const char c : run.out + run.err) EXPECT_FALSE(c != '\n' && static_cast<unsigned char>(c) < 0x20) << run.err;
      // The absence of control bytes would also hold if the value were dropped from the message.
      // Finding \x1B shows that it was printed in its escaped form.
      EXPECT_NE(run.err.find("\\x1B"), std::string::npos) << run.err;
    }
  }
}

// The flood's summing up and the ambiguity in Russian, with their plurals.
TEST(DrawsImport, RefusalsInRussian) {
  ScratchDir dir;
  // The same source as in the English table, so the two texts can be compared line by line. 147
  // takes the plural form "строк"; the three named lines use no plural.
  dir.write("source.csv", floodOfSixtyNines());
  RunResult run = runDraws(dir, {"import", "--numbers", "5", "--pool", "49", "source.csv"}, kRussian);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err,
            "source.csv:2: число 50 вне пределов от 1 до 49\n"
            "source.csv:4: число 58 вне пределов от 1 до 49\n"
            "source.csv:6: число 56 вне пределов от 1 до 49\n"
            "source.csv: и ещё 147 строк: числа до 58, а в лотерее их только 49\n"
            "lottery-draws: source.csv не принят; Tyraji.txt не записан\n");
  // Replaces the first source within the same directory. That works because the refused import
  // left nothing there.
  dir.write("source.csv", "ID,A,B,C\n2,1,2,3\n1,4,5,6\n");
  run = runDraws(dir, {"import", "--numbers", "3", "--pool", "45", "source.csv"}, kRussian);
  EXPECT_EQ(run.exitCode, 1);
  // Just the first line is checked, the one with the plural and the count; the list of columns
  // after it is covered in English.
  EXPECT_EQ(run.err.substr(0, run.err.find('\n')),
            "lottery-draws: source.csv: столбцов, где могут быть 3 числа тиража, больше, чем нужно: 4, и какие из них "
            "верные, не понять");
}

// The command the refusal gives reads the source.
TEST(DrawsImport, TheCommandARefusalGivesWorks) {
  ScratchDir dir;
  // The ball-set history from the table of refusals, with its first two rows. There the program
  // could not choose 6 columns out of 8.
  dir.write("source.csv",
            "DrawNumber,DrawDate,Ball Set,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6,Bonus Ball\n"
            "2911,23-Dec-2023,5,1,12,19,23,38,41,7\n2910,20-Dec-2023,3,6,7,10,17,24,26,44\n");
  // The columns are those of the proposal in that table, typed in by hand: if the program begins
  // to propose something else, this command has to follow. 4-9 leaves out both Ball Set in column
  // 3 and Bonus Ball in column 10.
  const RunResult run = runDraws(dir, {"import", "--numbers", "6", "--pool", "59", "--draw-column", "1",
                                       "--number-columns", "4-9", "source.csv"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(dir.read("Tyraji.txt"), " 6 59\r\n2911  011219233841  2023-12-23\r\n2910  060710172426  2023-12-20\r\n");
}

// Memory stays flat whatever the source: an endless one (standard input from
// /dev/zero) ends at once with its line, and so does a sparse file of 2 GB.
TEST(DrawsImport, MemoryStaysFlatOnEndlessAndHugeSources) {
  ScratchDir dir;
  testing_support::RunOptions options;
  // A shell is needed for the redirection from /dev/zero. Its exec replaces the shell with the
  // program, so the exit code and the memory figure belong to import itself.
  options.program = "/bin/sh";
  options.arguments = {"-c", std::string("exec ") + LOTTERY_DRAWS_PROGRAM +
                                 " import --numbers 3 --pool 45 - < /dev/zero"};
  options.environment = kEnglish;
  RunResult run = testing_support::runProgram(dir, options);
  EXPECT_EQ(run.exitCode, 1);
  // /dev/zero gives zeros without a line end, so the limit on the length of a row is what ends the
  // reading. Without such a limit the run would not finish. The source is called "standard input"
  // in both lines.
  EXPECT_EQ(run.err,
            "standard input:1: a row longer than 64 KiB; no history has rows so long, and it is not read\n"
            "lottery-draws: standard input refused; Tyraji.txt is not written\n");
  // 64 * 1024 KiB is 64 MiB, small beside the 2 GB source that follows and is held to the same
  // limit.
  EXPECT_LT(run.maxResidentKb, 64 * 1024);
  {
    // Creates an empty file, which resize_file then extends to 2,147,483,648 bytes. The added
    // range reads as zeros and, on file systems with sparse files, takes up hardly any space. The
    // ull suffix keeps the shift from overflowing an int.
    std::FILE* sparse = std::fopen(dir.file("sparse.csv").c_str(), "wb");
    ASSERT_NE(sparse, nullptr);
    std::fclose(sparse);
    std::filesystem::resize_file(dir.file("sparse.csv"), 2ull << 30);
  }
  run = runDraws(dir, {"import", "--numbers", "3", "--pool", "45", "sparse.csv"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err,
            "sparse.csv:1: a row longer than 64 KiB; no history has rows so long, and it is not read\n"
            "lottery-draws: sparse.csv refused; Tyraji.txt is not written\n");
  EXPECT_LT(run.maxResidentKb, 64 * 1024);
  EXPECT_EQ(filesIn(dir), std::vector<std::string>{"sparse.csv"});
}

// No row is kept: a source of 40 MB, most of it a column of text that is not
// read, takes little more memory than one of three rows.
TEST(DrawsImport, TheRowsAreNotKept) {
  ScratchDir dir;
  // 20,000 rows with 2,000 characters of comment each make the 40 MB. The columns that matter take
  // up a small part of it.
  const std::string comment(2000, 'x');
  std::string wide = "Draw,N1,N2,N3,Comment\n";
  for (int draw = 20000; draw >= 1; --draw) wide += std::to_string(draw) + ",1,2,3," + comment + "\n";
  dir.write("wide.csv", wide);
  dir.write("narrow.csv", "Draw,N1,N2,N3,Comment\n3,1,2,3,x\n2,1,2,3,x\n1,1,2,3,x\n");
  // The two imports write to different files, so the second needs no --force in the shared
  // directory. The narrow source has the same columns as the wide one, so both are read by the
  // same rules.
  const RunResult narrow =
      runDraws(dir, {"import", "--numbers", "3", "--pool", "45", "--output", "n.txt", "narrow.csv"});
  const RunResult lots = runDraws(dir, {"import", "--numbers", "3", "--pool", "45", "--output", "w.txt", "wide.csv"});
  ASSERT_EQ(narrow.exitCode, 0) << narrow.err;
  ASSERT_EQ(lots.exitCode, 0) << lots.err;
  // Measured against the narrow run and not against a fixed figure, which takes out what the
  // program and its libraries need anyway. The allowance of 8 MiB covers the 20,000 draws that are
  // kept but is far below the 40 MB of the source.
  EXPECT_LT(lots.maxResidentKb, narrow.maxResidentKb + 8 * 1024) << "three rows: " << narrow.maxResidentKb << " KiB";
}

// Every failed allocation is the one message, also where the source is
// large enough to need more than the system gives.
TEST(DrawsImport, OutOfMemoryIsOneMessage) {
  if (std::getenv("ASAN_OPTIONS") != nullptr) GTEST_SKIP() << "the sanitizers reserve more than the limit";
  ScratchDir dir;
  std::string source;
  // 30 << 20 is 31,457,280 bytes, enough for 5,000,000 rows of six bytes, so the test itself
  // builds the text without growing the buffer.
  source.reserve(30 << 20);
  for (int draw = 0; draw < 5000000; ++draw) source += "1 2 3\n";
  dir.write("source.csv", source);
  testing_support::RunOptions options;
  options.program = "/bin/sh";
  // ulimit -v counts in KiB, so the address space is held to about 98 MiB, and the limit passes
  // through exec to the program. The 5,000,000 draws must not fit in that, or the import would
  // succeed and the test would have nothing to show.
  options.arguments = {"-c", std::string("ulimit -v 100000; exec ") + LOTTERY_DRAWS_PROGRAM +
                                 " import --numbers 3 --pool 45 --newest-first source.csv"};
  options.environment = kEnglish;
  const RunResult run = testing_support::runProgram(dir, options);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.out, "");
  // The same short message with no further lines, even though rows had been read by then, and no
  // unfinished file in the directory.
  EXPECT_EQ(run.err, "lottery-draws: out of memory\n");
  EXPECT_EQ(filesIn(dir), std::vector<std::string>{"source.csv"});
}

// Runs the same import twice in one directory, first without and then with --force, so the option
// is the sole difference between the refusal and the replacement.
TEST(DrawsImport, AnExistingOutputIsReplacedOnlyWithForce) {
  ScratchDir dir;
  dir.write("source.csv", "1 2 3\n");
  dir.write("Tyraji.txt", "mine\n");
  const std::vector<std::string> arguments = {"import",       "--numbers", "3", "--pool", "36",
                                              "--newest-first", "source.csv"};
  RunResult run = runDraws(dir, arguments);
  // Exit code 2, because the obstacle is the output and not the source, which the second run
  // accepts as it is.
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "lottery-draws: Tyraji.txt is there already; give --force to replace it\n");
  // The message alone would not prove that the file was left alone, so its old content is compared
  // as well.
  EXPECT_EQ(dir.read("Tyraji.txt"), "mine\n");
  std::vector<std::string> forced = arguments;
  // Placed right after the command word, since the first element has to remain "import".
  forced.insert(forced.begin() + 1, "--force");
  run = runDraws(dir, forced);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(dir.read("Tyraji.txt"), " 3 36\r\n   1  010203\r\n");
  // No copy of the old file is kept under another name: after the replacement there are the draws,
  // the report and the source.
  EXPECT_EQ(filesIn(dir), (std::vector<std::string>{"Rezult.txt", "Tyraji.txt", "source.csv"}));
}

// The source is never replaced by the draws made from it, whatever name leads
// to it, forced or not: refused before it is read, as other outputs that
// cannot be used are.
TEST(DrawsImport, TheSourceIsNeverItsOwnOutput) {
  // A source that would import without trouble, so the refusal can come from nothing but the
  // choice of output.
  const std::string source = "Draw,N1,N2,N3\n2,1,2,3\n1,4,5,6\n";
  // One way of reaching the source under some output name. make prepares it once the source
  // exists, because a hard link needs its target; the lambdas capture nothing and so convert to
  // plain function pointers.
  struct Way {
    const char* name;
    const char* output;
    void (*make)(const ScratchDir& dir);
  };
  // The first two need no preparation. The other two have names of their own, so comparing the
  // names as text could not find them out. The symbolic link holds the bare name source.csv, which
  // is resolved from the folder the link lies in.
  const Way ways[] = {
      {"the same name", "source.csv", [](const ScratchDir&) {}},
      {"the same name, another way", "./source.csv", [](const ScratchDir&) {}},
      {"a hard link", "hard.csv",
       [](const ScratchDir& dir) { std::filesystem::create_hard_link(dir.file("source.csv"), dir.file("hard.csv")); }},
      {"a symbolic link", "soft.csv",
       [](const ScratchDir& dir) { std::filesystem::create_symlink("source.csv", dir.file("soft.csv")); }},
  };
  for (const Way& way : ways) {
    // With --force the usual refusal of an existing file is out of the way, which leaves the check
    // for the source itself. Without it, the message must still be this one and not the advice to
    // give --force.
    for (const bool force : {false, true}) {
      ScratchDir dir;
      dir.write("source.csv", source);
      way.make(dir);
      // Taken after make, so the link belongs to the expected state and its removal or replacement
      // would be noticed.
      const std::vector<std::string> before = filesIn(dir);
      std::vector<std::string> arguments = {"import", "--numbers", "3", "--pool", "45", "--output", way.output};
      if (force) arguments.push_back("--force");
      arguments.push_back("source.csv");
      const RunResult run = runDraws(dir, arguments);
      EXPECT_EQ(run.exitCode, 2) << way.name << force;
      EXPECT_EQ(run.out, "") << way.name << force;
      EXPECT_EQ(run.err, std::string("lottery-draws: ") + way.output +
                             " is the source itself; import never replaces its source: name another file with "
                             "--output\n")
          << way.name << force;
      EXPECT_EQ(dir.read("source.csv"), source) << way.name << force;
      EXPECT_EQ(filesIn(dir), before) << way.name << force;
    }
  }
}

// The new file is on the storage device before it takes its name, and the name
// is stored by the directory after; a file that cannot be stored is a failed
// import that leaves nothing behind.
TEST(DrawsImport, TheFileIsStoredBeforeItTakesItsName) {
  // What counts here is the order of system calls, which leaves no mark in the finished files and
  // has to be read from a trace.
  LOTTERY_TEST_NEEDS(testing_support::missingTracer());
  // An import of one draw, run under strace with these options.
  const auto importOne = [](const ScratchDir& dir, const std::vector<std::string>& tracing) {
    // One row with no dates or draw numbers, so --newest-first gives the order; the storing does
    // not depend on what the draws are.
    dir.write("source.csv", "1 2 3\n");
    return importTraced(dir, {"import", "--numbers", "3", "--pool", "36", "--newest-first", "source.csv"}, tracing);
  };
  {
    ScratchDir dir;
    // The calls traced are those that store a file or give it a name, in their several variants,
    // since which one is used may differ between systems. -y shows the path behind the descriptor
    // of a sync, which the loop needs to tell the file from its folder.
    const RunResult run = importOne(
        dir, {"-y", "-e", "trace=fsync,fdatasync,link,linkat,rename,renameat,renameat2", "-o", dir.file("trace")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The trace is turned into a short list of plain words, so that the sequence can be compared
    // in one step.
    std::vector<std::string> calls;
    // strace shows the resolved path of a descriptor, so a scratch directory reached through a
    // symbolic link has to be resolved too. The angle brackets make it match the folder itself and
    // not a file inside it.
    const std::string folderShown = "<" + std::filesystem::canonical(dir.path).string() + ">";
    std::istringstream trace(dir.read("trace"));
    for (std::string line; std::getline(trace, line);) {
      const std::string name = line.substr(0, line.find('('));
      // Matches both fsync and fdatasync; what is left of the traced calls are links and renames.
      if (name.find("sync") != std::string::npos) {
        const bool folder = line.find(folderShown) != std::string::npos;
        // The new file has no name (shown as deleted) or, where the file
        // system cannot make such a file, a short hidden one.
        const bool temporary =
            line.find("(deleted)") != std::string::npos || line.find("/.draws-") != std::string::npos;
        // A sync of anything else keeps its full trace line, so the comparison fails and shows the
        // unexpected call.
        calls.push_back(folder ? "store the folder" : temporary ? "store the new file" : line);
      } else {
        calls.push_back(line.find("\"Tyraji.txt\"") != std::string::npos ? "name it" : line);
      }
    }
    // If the name came first, a power cut could leave Tyraji.txt with content that never reached
    // the device. Without the last step the file could be stored and its name lost. As the list is
    // exact, any further sync or rename also fails the test.
    EXPECT_EQ(calls, (std::vector<std::string>{"store the new file", "name it", "store the folder"}));
  }
  ScratchDir dir;
  // The first fsync, which by the sequence above is the one for the new file, is made to fail with
  // EIO. strace reports the error in place of the system, so no faulty device is needed.
  const RunResult run = importOne(dir, {"-e", "inject=fsync:error=EIO:when=1", "-o", "/dev/null"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "lottery-draws: cannot write Tyraji.txt: Input/output error\n");
  // The failure comes before the file has taken its name, so no Tyraji.txt exists, and the report
  // file must not have been made either.
  EXPECT_EQ(filesIn(dir), std::vector<std::string>{"source.csv"});
}

// Each row is one complete command line, run against a source that is good for 3 numbers of 36.
// Most rows fail before the rows of the source matter; the few that succeed check the name of the
// file written.
TEST(DrawsImport, TheOptions) {
  struct Row {
    std::vector<std::string> arguments;
    // 2 where the command line or a file name is at fault, 1 where the options are valid but do
    // not suit the source: --numbers 20 is allowed and fails on the 3 columns found, while 21 is
    // outside the range and fails as an option.
    int exitCode;
    std::string err;
    // Besides this one, a successful row also leaves Rezult.txt, which the loop adds by itself.
    const char* written;  // the file expected afterwards, or nullptr for none
  };
  // A few rows are less plain than they look. 099 is accepted as 99, so leading zeros are allowed,
  // while 0x3 is not a number. After a bare --pool, source.csv is taken as its value, so the
  // complaint is about a missing SOURCE. The lower bound of --pool follows --numbers, hence "from
  // 3". Errors in options end with a pointer to the help of the command in question, or to the
  // general help where no command was recognised; unsuitable files and sources have no such line.
  const Row rows[] = {
      {{"import", "--numbers", "3", "--pool", "36", "--output", "lotto.txt", "source.csv"}, 0, "", "lotto.txt"},
      {{"import", "--numbers", "20", "--pool", "36", "source.csv"}, 1,
       "lottery-draws: source.csv: 3 columns hold numbers (2 (A), 3 (B), 4 (C)), and --numbers asks for 20\n",
       nullptr},
      {{"import", "--numbers", "21", "--pool", "36", "source.csv"}, 2,
       "lottery-draws: --numbers must be a number from 1 to 20, not \"21\"\n"
       "Try 'lottery-draws import --help' for more information.\n",
       nullptr},
      {{"import", "--numbers", "0", "--pool", "36", "source.csv"}, 2,
       "lottery-draws: --numbers must be a number from 1 to 20, not \"0\"\n"
       "Try 'lottery-draws import --help' for more information.\n",
       nullptr},
      {{"import", "--numbers", "", "--pool", "36", "source.csv"}, 2,
       "lottery-draws: --numbers must be a number from 1 to 20, not \"\"\n"
       "Try 'lottery-draws import --help' for more information.\n",
       nullptr},
      {{"import", "--numbers", "0x3", "--pool", "36", "source.csv"}, 2,
       "lottery-draws: --numbers must be a number from 1 to 20, not \"0x3\"\n"
       "Try 'lottery-draws import --help' for more information.\n",
       nullptr},
      {{"import", "--numbers", "3", "--pool", "2", "source.csv"}, 2,
       "lottery-draws: --pool must be a number from 3 (the numbers per draw) to 99, not \"2\"\n"
       "Try 'lottery-draws import --help' for more information.\n",
       nullptr},
      {{"import", "--numbers", "3", "--pool", "100", "source.csv"}, 2,
       "lottery-draws: --pool must be a number from 3 (the numbers per draw) to 99, not \"100\"\n"
       "Try 'lottery-draws import --help' for more information.\n",
       nullptr},
      {{"import", "--numbers", "3", "--pool", "099", "source.csv"}, 0, "", "Tyraji.txt"},
      {{"import", "--numbers", "3", "--pool", "36", "--number-columns", "3-1", "source.csv"}, 2,
       "lottery-draws: --number-columns: the range \"3-1\" runs backwards\n"
       "Try 'lottery-draws import --help' for more information.\n",
       nullptr},
      {{"import", "--numbers", "3", "--pool", "36", "--draw-column", "0", "source.csv"}, 2,
       "lottery-draws: --draw-column: the columns count from 1, not 0\n"
       "Try 'lottery-draws import --help' for more information.\n",
       nullptr},
      {{"import", "--numbers", "3", "--pool", "36", "--draw-column", "2", "--number-columns", "2-4", "source.csv"}, 2,
       "lottery-draws: column 2 (A) is named both for the numbers and for the --draw-column\n"
       "Try 'lottery-draws import --help' for more information.\n",
       nullptr},
      {{"import", "--numbers", "3", "--pool", "36", "--number-columns", "1-999999", "source.csv"}, 2,
       "lottery-draws: --number-columns: \"1-999999\" is past the farthest column a row can have, 65536\n"
       "Try 'lottery-draws import --help' for more information.\n",
       nullptr},
      {{"import", "--numbers", "3", "--pool", "36", "--number-columns", "1-200", "source.csv"}, 2,
       "lottery-draws: --number-columns names more than 100 columns\n"
       "Try 'lottery-draws import --help' for more information.\n",
       nullptr},
      {{"import", "--numbers", "3", "--pool", "36", "--date-order", "ymd", "source.csv"}, 2,
       "lottery-draws: --date-order is dmy (the day first) or mdy (the month first), not \"ymd\"\n"
       "Try 'lottery-draws import --help' for more information.\n",
       nullptr},
      {{"import", "--numbers", "3", "--pool", "36", "--encoding", "NO-SUCH-ENCODING", "source.csv"}, 2,
       "lottery-draws: --encoding: no encoding named \"NO-SUCH-ENCODING\" is known here\n"
       "Try 'lottery-draws import --help' for more information.\n",
       nullptr},
      {{"import", "--numbers", "3", "--pool", "36", "--delimiter", "ab", "source.csv"}, 2,
       "lottery-draws: --delimiter is one character, such as , ; | or tab, not \"ab\"\n"
       "Try 'lottery-draws import --help' for more information.\n",
       nullptr},
      {{"import", "--numbers", "3", "--pool", "36", "--newest-first", "--oldest-first", "source.csv"}, 2,
       "lottery-draws: --newest-first and --oldest-first cannot both be given\n"
       "Try 'lottery-draws import --help' for more information.\n",
       nullptr},
      {{"import", "--numbers", "3", "--pool", "36", "--reverse", "source.csv"}, 2,
       "lottery-draws: unknown option --reverse\nTry 'lottery-draws import --help' for more information.\n", nullptr},
      {{"import", "--numbers", "3", "--numbers", "4", "--pool", "36", "source.csv"}, 2,
       "lottery-draws: --numbers is given more than once\nTry 'lottery-draws import --help' for more information.\n",
       nullptr},
      {{"stats", "--draws", "abc"}, 2,
       "lottery-draws: --draws: \"abc\" is not a value it takes\nTry 'lottery-draws stats --help' for more "
       "information.\n",
       nullptr},
      {{"import", "--numbers", "3", "--pool", "source.csv"}, 2,
       "lottery-draws: SOURCE is required\nTry 'lottery-draws import --help' for more information.\n", nullptr},
      {{"import", "--numbers", "3", "--pool", "36", "--draw-column", "Tirazh", "source.csv"}, 2,
       "lottery-draws: source.csv has no column named \"Tirazh\"; its header names: Draw, A, B, C\n"
       "Try 'lottery-draws import --help' for more information.\n",
       nullptr},
      {{"import", "--numbers", "3", "--pool", "36", "--output", "missing/x.txt", "source.csv"}, 2,
       "lottery-draws: cannot write missing/x.txt: No such file or directory\n", nullptr},
      {{"import", "--numbers", "3", "--pool", "36", "missing.csv"}, 2,
       "lottery-draws: cannot open missing.csv: No such file or directory\n", nullptr},
      {{"import", "--pool", "36", "source.csv"}, 2,
       "lottery-draws: --numbers is required\nTry 'lottery-draws import --help' for more information.\n", nullptr},
      {{},
       2,
       "lottery-draws: a command is required: check, import, stats or ticket\n"
       "Try 'lottery-draws --help' for more information.\n",
       nullptr},
      {{"statistics"},
       2,
       "lottery-draws: a command is required: check, import, stats or ticket\n"
       "Try 'lottery-draws --help' for more information.\n",
       nullptr},
  };
  for (const Row& row : rows) {
    ScratchDir dir;
    dir.write("source.csv", "Draw,A,B,C\n7,1,2,3\n");
    dir.write("source.csv", "Draw,A,B,C\n7,1,2,3\n");
    const RunResult run = runDraws(dir, row.arguments);
    // Labels a failure with the last argument. The row without arguments gets an empty label,
    // because back() on an empty vector is undefined.
    const std::string shown = row.arguments.empty() ? "" : row.arguments.back();
    EXPECT_EQ(run.exitCode, row.exitCode) << shown;
    EXPECT_EQ(run.err, row.err) << shown;
    // The source is there in any case; the files a successful import makes are added to it.
    std::vector<std::string> files = {"source.csv"};
    if (row.written != nullptr) files.push_back(row.written);
    if (row.written != nullptr) files.push_back("Rezult.txt");
    // Appending leaves source.csv in front of lotto.txt and Rezult.txt, while the directory
    // listing is expected in byte order.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(filesIn(dir), files) << shown;
  }
}

// These commands read no source and write no file, so one empty scratch directory serves for the
// whole test.
TEST(DrawsImport, HelpAndVersion) {
  ScratchDir dir;
  // As lottery-digits answers: the version, the site, the address.
  for (const char* option : {"--version", "-V"}) {
    // The two spellings must give the same three lines. They are put together from the macros of
    // project_config.h, so a new version needs no change here.
    const RunResult version = runDraws(dir, {option});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, std::string("lottery-draws ") + LOTTERY_VERSION + "\n" + LOTTERY_SITE_ADDRESS + "\n" +
                               LOTTERY_CONTACT_EMAIL + "\n");
  }
  // The option parser's own errors in Russian too, each pointing to its command's help.
  RunResult run = runDraws(dir, {"import", "--pool"}, kRussian);
  // --pool stands last and has nothing after it to take as its value, unlike the row in the
  // options table where the source name was swallowed.
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.err, "lottery-draws: для --pool нужно значение\nПодробнее: 'lottery-draws import --help'.\n");
  // The first of the two names is accepted as the file to check; the second is the surplus one
  // that the message names.
  run = runDraws(dir, {"check", "a", "b"}, kRussian);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.err, "lottery-draws: лишнее: b\nПодробнее: 'lottery-draws check --help'.\n");
  // With both required numbers given, the missing source is all that is left to complain about.
  run = runDraws(dir, {"import", "--numbers", "3", "--pool", "45"}, kRussian);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.err, "lottery-draws: нужен SOURCE\nПодробнее: 'lottery-draws import --help'.\n");
  run = runDraws(dir, {"import", "--help"});
  // Help that was asked for is a success and goes to standard output. Only one option name is
  // looked for, so the wording of the help can change without touching this test.
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_NE(run.out.find("--number-columns"), std::string::npos) << run.out;
  run = runDraws(dir, {"--help"}, kRussian);
  EXPECT_EQ(run.exitCode, 0);
  // The heading in Russian shows that the general help is translated as well, and not just the
  // errors.
  EXPECT_NE(run.out.find("Использование"), std::string::npos) << run.out;
}

}  // namespace
