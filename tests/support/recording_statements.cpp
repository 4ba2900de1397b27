/*
 * Turns each transfer call into a line of text on standard output and answers reads and quotients
 * without doing any input or arithmetic. recordRun forks a child that runs the body; the calls the
 * body makes build up one shared line, which emit sends to the parent. The script position, the
 * quotient counter and the statement under way are plain globals that live on in that child
 * between calls. Calls are expected as begin, items, end, and a breach is noted in the recording
 * rather than stopped.
 */
#include "tests/support/recording_statements.h"

#include <unistd.h>

#include <charconv>
#include <cstddef>

#include "layouts/layouts.h"
#include "recio/statements.h"
#include "tests/support/run_program.h"

namespace testing_support {

namespace {

constexpr size_t kMaxLines = 200000;

// The recording goes to standard output, which runInChild captures.
constexpr int kRecordingFd = 1;
// recordRun sets this in the child only. As long as the parent makes no recorded call itself, its
// copies of these globals keep their initial values and every recording starts afresh.
const std::vector<int32_t>* readScript = nullptr;
size_t nextScripted = 0;
size_t linesRecorded = 0;
int quotientsAsked = 0;
std::string line;

enum class Statement { none, output, input };
Statement underWay = Statement::none;

// _exit skips exit handlers and stdio buffers inherited from the test process, which would
// otherwise run or be flushed a second time. Recorded lines are not lost, since emit writes them
// directly.
[[noreturn]] void endChild(int exitCode) { _exit(exitCode); }

// Each line goes to the parent at once, so a child that crashes still shows how
// far it came.
void emit() {
  line += '\n';
  size_t sent = 0;
  // write may take only part of the line, so the rest is offered again until all of it is sent.
  while (sent < line.size()) {
    const ssize_t wrote = write(kRecordingFd, line.data() + sent, line.size() - sent);
    if (wrote <= 0) _exit(96);
    sent += size_t(wrote);
  }
  line.clear();
  if (++linesRecorded > kMaxLines) endChild(kTooManyLinesRecorded);
}

void add(const char* text) { line += text; }

void addInteger(int64_t value) {
  char text[24];
  const auto result = std::to_chars(text, text + sizeof text, value);
  // to_chars adds no terminating zero, so the end it returns bounds the text.
  line.append(text, result.ptr);
}

// The shortest text that reads back as the same number.
template <typename Real>
void addReal(Real value) {
  char text[40];
  const auto result = std::to_chars(text, text + sizeof text, value);
  line.append(text, result.ptr);
}

void addUnit(recio::UnitDesignator unit) {
  add(" ");
  if (unit.console) {
    add("*");
  } else {
    addInteger(unit.number);
  }
}

const char* layoutName(const recio::RecordLayout& layout) {
  using namespace layouts;
  // Tested first because a layout without bytes has no entry in the table.
  if (layout.bytes == nullptr) return "free-form";
  struct Named {
    const recio::RecordLayout* layout;
    const char* name;
  };
  static const Named kNames[] = {
      {&HeaderInLayout, "HeaderInLayout"},
      {&DrawInLayout, "DrawInLayout"},
      {&TitleLayout, "TitleLayout"},
      {&PromptLayout, "PromptLayout"},
      {&SummaryLayout, "SummaryLayout"},
      {&DigitCountLayout, "DigitCountLayout"},
      {&AscendingHeadLayout, "AscendingHeadLayout"},
      {&RankedCountLayout, "RankedCountLayout"},
      {&TotalLayout, "TotalLayout"},
      {&PercentHeadLayout, "PercentHeadLayout"},
      {&PercentRowLayout, "PercentRowLayout"},
      {&DigitRowLayout, "DigitRowLayout"},
      {&TopFiveLayout, "TopFiveLayout"},
      {&SavedNoticeLayout, "SavedNoticeLayout"},
      {&SiteNoticeLayout, "SiteNoticeLayout"},
      {&StarRuleLayout, "StarRuleLayout"},
      {&CreditsLayout, "CreditsLayout"},
  };
  for (const Named& named : kNames) {
    // Addresses are compared, not contents, so a copy of a known layout is recorded as
    // unknown-layout. A new layout needs its own entry above to be named.
    if (named.layout == &layout) return named.name;
  }
  return "unknown-layout";
}

// Each item brings its own leading blank, so callers add no separator. An integer array holding 4
// and 7 becomes " integers(2) 4 7", and an empty one " integers(0)".
void addItem(const recio::OutputItem& item) {
  switch (item.kind) {
    case recio::OutputKind::integer:
      add(" ");
      addInteger(item.value);
      return;
    case recio::OutputKind::integerArray:
      add(" integers(");
      addInteger(item.count);
      add(")");
      for (int32_t at = 0; at < item.count; ++at) {
        add(" ");
        addInteger(item.integers[at]);
      }
      return;
    case recio::OutputKind::realArray:
      add(" reals(");
      addInteger(item.count);
      add(")");
      for (int32_t at = 0; at < item.count; ++at) {
        add(" ");
        addReal(item.reals[at]);
      }
      return;
  }
}

void fillTarget(int32_t* target) {
  // When the script has run out, the unfinished line is sent with a question mark in place of the
  // value, so the recording shows which read asked for too much. The target stays unwritten and
  // the child ends.
  if (readScript == nullptr || nextScripted >= readScript->size()) {
    add(" ?");
    emit();
    add("the script has no value left");
    emit();
    endChild(kScriptUsedUp);
  }
  *target = (*readScript)[nextScripted++];
  add(" ");
  addInteger(*target);
}

// A call out of the order begin, items, end is recorded as such, so that the
// comparison of the whole recording shows it.
void expectStatement(Statement expected, const char* call) {
  // The mark is put before the call's own text, as in "(writeItem out of order) writeItem 9", and
  // the call then goes on as usual.
  if (underWay == expected) return;
  add("(");
  add(call);
  add(" out of order) ");
}

}  // namespace

// A body that returns leaves "returned" as its last line, which tells it apart from one ended by
// stopRun or a refusal. The script is used through a pointer; it stays valid because the child has
// its own copy of the memory. A run past 60 seconds is killed.
Recording recordRun(void (*body)(), const std::vector<int32_t>& script) {
  RunOptions options;
  options.timeoutSeconds = 60;
  const RunResult result = runInChild(
      [&] {
        readScript = &script;
        body();
        add("returned");
        emit();
      },
      options);
  return {result.out, result.exitCode};
}

}  // namespace testing_support

namespace recio {

using namespace testing_support;

// The file use is not recorded, so a comparison cannot show a change in it. The name is taken by
// its length and needs no terminating zero.
void connectUnit(int16_t unitNumber, const char* name, int32_t nameLength, FileUse) {
  expectStatement(Statement::none, "connectUnit");
  add("connectUnit ");
  addInteger(unitNumber);
  add(" \"");
  line.append(name, size_t(nameLength));
  add("\"");
  emit();
}

void beginWrite(UnitDesignator unit, const RecordLayout& layout, OutputList items) {
  expectStatement(Statement::none, "beginWrite");
  // Set even when the call came out of order, so the newest begin decides which items and end are
  // expected next.
  underWay = Statement::output;
  add("beginWrite");
  addUnit(unit);
  add(" ");
  add(layoutName(layout));
  for (const OutputItem& item : items) addItem(item);
  emit();
}

void writeItem(const OutputItem& item) {
  expectStatement(Statement::output, "writeItem");
  add("writeItem");
  addItem(item);
  emit();
}

void endWrite() {
  expectStatement(Statement::output, "endWrite");
  underWay = Statement::none;
  add("endWrite");
  emit();
}

void beginRead(UnitDesignator unit, const RecordLayout& layout, TargetList targets) {
  expectStatement(Statement::none, "beginRead");
  underWay = Statement::input;
  add("beginRead");
  addUnit(unit);
  add(" ");
  add(layoutName(layout));
  add(" ->");
  // Targets are filled at once and in list order, before endRead. With an empty list the line ends
  // after the arrow.
  for (int32_t* target : targets) fillTarget(target);
  emit();
}

void readItem(int32_t* target) {
  expectStatement(Statement::input, "readItem");
  add("readItem ->");
  fillTarget(target);
  emit();
}

void endRead() {
  expectStatement(Statement::input, "endRead");
  underWay = Statement::none;
  add("endRead");
  emit();
}

void stopRun() {
  expectStatement(Statement::none, "stopRun");
  add("stopRun");
  emit();
  endChild(kRecordedStop);
}

// No order check is made, so a refusal in the middle of a read or write carries no mark.
void refuseValue(const char* what, int32_t value, int32_t limit) {
  add("refuseValue \"");
  add(what);
  add("\" ");
  addInteger(value);
  add(" ");
  addInteger(limit);
  emit();
  endChild(kRecordedRefusal);
}

float checkedQuotient(double dividend, double divisor) {
  add("checkedQuotient ");
  addReal(dividend);
  add(" / ");
  addReal(divisor);
  add(" -> ");
  // The answer is the running number of the call: 300 / 12 asked first returns 1, not 25. No order
  // check is made here either, so a quotient may be asked for while a write is under way.
  addInteger(++quotientsAsked);
  emit();
  return static_cast<float>(quotientsAsked);
}

}  // namespace recio
