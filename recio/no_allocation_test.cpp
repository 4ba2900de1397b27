// No statement allocates: every statement of a run is made with the allocations
// of the process counted, and none is found. Connecting a unit is the one place
// that takes memory, and a connect that gets none ends the run with 6700.
//
// The counting: in a plain build this test executable brings its own malloc and
// kin, which count and then hand the request to the C library's allocator; a
// sanitized build has an allocator of its own, whose hooks count instead.
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "layouts/layouts.h"
#include "recio/statements.h"
#include "recio/unit.h"
#include "tests/support/expected_texts.h"
#include "tests/support/run_program.h"

namespace {

struct AllocationCount {
  bool counting;
  long allocations;
  long releases;
  // While counting, the allocation of this number (from 1) and every later one
  // fails; 0 fails none.
  long failFrom;
};

AllocationCount allocationCount;

// True when the allocation may be had.
bool noteAllocation() {
  if (!allocationCount.counting) return true;
  ++allocationCount.allocations;
  return allocationCount.failFrom == 0 || allocationCount.allocations < allocationCount.failFrom;
}

void noteRelease(const volatile void* memory) {
  if (allocationCount.counting && memory != nullptr) ++allocationCount.releases;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAllocationsCanFail = false;
#else
constexpr bool kAllocationsCanFail = true;
#endif

}  // namespace

#if defined(__SANITIZE_ADDRESS__)

extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*, size_t),
                                                         void (*freeHook)(const volatile void*));

namespace {

void countMalloc(const volatile void*, size_t) { (void)noteAllocation(); }
void countFree(const volatile void* memory) { noteRelease(memory); }

void startCounting() { __sanitizer_install_malloc_and_free_hooks(countMalloc, countFree); }

}  // namespace

#else

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* memory, size_t size);
void __libc_free(void* memory);

void* malloc(size_t size) noexcept { return noteAllocation() ? __libc_malloc(size) : nullptr; }
void* calloc(size_t count, size_t size) noexcept { return noteAllocation() ? __libc_calloc(count, size) : nullptr; }
void* realloc(void* memory, size_t size) noexcept {
  if (!noteAllocation()) return nullptr;
  noteRelease(memory);
  return __libc_realloc(memory, size);
}
void free(void* memory) noexcept {
  noteRelease(memory);
  __libc_free(memory);
}
}

namespace {

void startCounting() {}

}  // namespace

#endif

namespace {

using namespace testing_support;

constexpr int kAllocatingStatement = 3;

// Runs one statement (or a step of one) with the allocations counted; the first
// that allocates or releases ends the child, naming itself.
template <typename Statement>
void counted(const char* name, Statement statement) {
  allocationCount.allocations = 0;
  allocationCount.releases = 0;
  allocationCount.counting = true;
  statement();
  allocationCount.counting = false;
  if (allocationCount.allocations == 0 && allocationCount.releases == 0) return;
  const std::string message = std::string(name) + ": " + std::to_string(allocationCount.allocations) +
                              " allocations, " + std::to_string(allocationCount.releases) + " releases";
  (void)!write(2, message.data(), message.size());
  _exit(kAllocatingStatement);
}

void connectBoth() {
  recio::connectUnit(1, "Tyraji.txt", 10);
  recio::connectUnit(3, "Rezult.txt", 10);
}

void writeText(recio::UnitDesignator unit, const recio::RecordLayout& layout) {
  recio::beginWrite(unit, layout);
  recio::endWrite();
}

// The statements of the worked example's run, in its order and with its
// shapes: values with the begin call, one by one, as arrays; targets likewise.
void runEveryStatement() {
  using namespace layouts;
  using recio::kConsole;
  const recio::UnitDesignator draws = recio::unitNumbered(1);
  const recio::UnitDesignator report = recio::unitNumbered(3);
  static int32_t drawCount, numbersPerDraw, poolSize, drawNumbers[2], digits[2][12];
  static const int32_t counts[10] = {3, 4, 5, 4, 3, 2, 0, 1, 1, 1};
  static const int32_t ranked[10] = {6, 7, 8, 9, 5, 0, 4, 1, 3, 2};
  static float percents[10];

  recio::createConsole();
  connectBoth();
  startCounting();
  counted("title on the console", [] { writeText(kConsole, TitleLayout); });
  counted("title in the report", [&] { writeText(report, TitleLayout); });
  counted("prompt", [] { writeText(kConsole, PromptLayout); });
  counted("number of draws", [] {
    recio::beginRead(kConsole, recio::kFreeForm, {&drawCount});
    recio::endRead();
  });
  counted("header", [&] {
    recio::beginRead(draws, HeaderInLayout, {&numbersPerDraw, &poolSize});
    recio::endRead();
  });
  for (int32_t i = 0; i < 2; ++i) {
    counted("draw", [&] {
      recio::beginRead(draws, DrawInLayout, {&drawNumbers[i]});
      for (int32_t j = 0; j < 2 * numbersPerDraw; ++j) recio::readItem(&digits[i][j]);
      recio::endRead();
    });
  }
  counted("summary", [&] {
    recio::beginWrite(report, SummaryLayout, {drawCount, numbersPerDraw, poolSize});
    recio::endWrite();
  });
  for (int32_t digit = 0; digit < 10; ++digit) {
    counted("digit count", [&] {
      recio::beginWrite(report, DigitCountLayout, {digit, counts[digit]});
      recio::endWrite();
    });
  }
  counted("ascending head", [&] { writeText(report, AscendingHeadLayout); });
  for (int32_t r = 0; r < 10; ++r) {
    counted("ranked count", [&] {
      recio::beginWrite(report, RankedCountLayout, {ranked[r], counts[ranked[r]]});
      recio::endWrite();
      percents[r] = recio::checkedQuotient(double(counts[ranked[r]]) * 100.0, 24.0);
    });
  }
  counted("total", [&] {
    recio::beginWrite(report, TotalLayout, {24});
    recio::endWrite();
  });
  counted("percent head", [&] { writeText(report, PercentHeadLayout); });
  counted("percent row", [&] {
    recio::beginWrite(report, PercentRowLayout, {recio::realArray(percents, 10)});
    recio::endWrite();
  });
  counted("digit row", [&] {
    recio::beginWrite(report, DigitRowLayout, {recio::integerArray(ranked, 10)});
    recio::endWrite();
  });
  counted("top five", [&] {
    recio::beginWrite(report, TopFiveLayout);
    for (int32_t r = 9; r >= 5; --r) recio::writeItem(ranked[r]);
    recio::endWrite();
  });
  counted("saved notice", [] { writeText(kConsole, SavedNoticeLayout); });
  for (const recio::RecordLayout* layout : {&SiteNoticeLayout, &StarRuleLayout, &CreditsLayout, &StarRuleLayout}) {
    counted("closing text on the console", [&] { writeText(kConsole, *layout); });
    counted("closing text in the report", [&] { writeText(report, *layout); });
  }
  recio::stopRun();
}

TEST(NoAllocation, NoStatementOfAWholeRunAllocates) {
  ScratchDir dir;
  dir.write("Tyraji.txt", testing_support::workedExampleDraws());
  dir.write("Rezult.txt", "");
  RunOptions options;
  options.input = "2\n";
  const RunResult result = testing_support::runInChild(runEveryStatement, options, &dir);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(showBytes(result.err), "");
  EXPECT_EQ(showBytes(dir.read("Rezult.txt")), showBytes(testing_support::workedExampleReport()));
}

TEST(NoAllocation, AConnectThatGetsNoMemoryEndsTheRunWith6700) {
  if (!kAllocationsCanFail) GTEST_SKIP() << "the sanitizer's allocator cannot be made to fail";
  const std::string noMemory = "- Not enough memory to connect the file\r\n";
  const struct {
    long failFrom;  // the unit record, or its buffer after it
    bool firstConnected;
    std::string err;
  } cases[] = {
      {1, false, "\r\nrun-time error F6700: OPEN(Tyraji.txt)\r\n" + noMemory},
      {2, false, "\r\nrun-time error F6700: OPEN(Tyraji.txt)\r\n" + noMemory},
      {1, true, "\r\nrun-time error F6700: OPEN(Rezult.txt)\r\n" + noMemory},
      {2, true, "\r\nrun-time error F6700: OPEN(Rezult.txt)\r\n" + noMemory},
  };
  for (const auto& row : cases) {
    ScratchDir dir;
    dir.write("Tyraji.txt", testing_support::workedExampleDraws());
    dir.write("Rezult.txt", "old");
    const RunResult result = testing_support::runInChild(
        [&row] {
          recio::createConsole();
          if (row.firstConnected) recio::connectUnit(1, "Tyraji.txt", 10);
          allocationCount = AllocationCount{true, 0, 0, row.failFrom};
          recio::connectUnit(row.firstConnected ? 3 : 1, row.firstConnected ? "Rezult.txt" : "Tyraji.txt", 10);
        },
        {}, &dir);
    EXPECT_EQ(result.signal, 0) << row.err;
    EXPECT_EQ(result.exitCode, 1) << row.err;
    EXPECT_EQ(showBytes(result.err), showBytes(row.err));
    EXPECT_EQ(result.out, "") << row.err;
    EXPECT_EQ(dir.read("Rezult.txt"), "old") << row.err;
  }
}

}  // namespace
