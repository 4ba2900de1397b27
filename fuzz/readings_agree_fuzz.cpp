// Fuzz target, differential: the program's readings of integers against a plain
// reading of the rules (tests/support/plain_reading.h). The first byte of an
// input chooses the reading and its number of targets; the rest is either a
// typed input, read free-form as the keyboard read does (one to four targets,
// then one statement more), or a draws file's header line and draw line, read
// with the draws layouts (up to 40 digit targets, then one statement more). The
// values of every target and the run-time error that ends the run, if any,
// must be those the plain reading gives.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/fuzz_run.h"
#include "layouts/layouts.h"
#include "recio/statements.h"
#include "tests/support/plain_reading.h"

namespace {

int32_t targetCount;
std::vector<int32_t> values;

void readTheTypedInput() {
  recio::startRun();
  recio::beginRead(recio::kConsole, recio::kFreeForm);
  for (int32_t target = 0; target < targetCount; ++target) recio::readItem(&values[static_cast<size_t>(target)]);
  recio::endRead();
  recio::beginRead(recio::kConsole, recio::kFreeForm, {&values.back()});
  recio::endRead();
  recio::stopRun();
}

void readTheDrawsFile() {
  using namespace layouts;
  const recio::UnitDesignator draws = recio::unitNumbered(1);
  recio::startRun();
  recio::connectUnit(1, "Tyraji.txt", 10);
  recio::beginRead(draws, HeaderInLayout, {&values[0], &values[1]});
  recio::endRead();
  recio::beginRead(draws, DrawInLayout, {&values[2]});
  for (int32_t digit = 0; digit < targetCount; ++digit) recio::readItem(&values[3 + static_cast<size_t>(digit)]);
  recio::endRead();
  recio::beginRead(draws, HeaderInLayout, {&values.back()});
  recio::endRead();
  recio::stopRun();
}

// The run-time error number of the run's report, 0 for none.
int32_t reportedError() {
  const std::string report = fuzz::readFile("report");
  const size_t at = report.find("run-time error F");
  return at == std::string::npos ? 0 : std::atoi(report.c_str() + at + 16);
}

void expectAgreement(int32_t exitCode, const std::vector<int32_t>& expected, int32_t error) {
  if ((exitCode != 0) != (error != 0) || reportedError() != error) abort();
  for (size_t at = 0; at < expected.size(); ++at) {
    if (values[at] != expected[at]) abort();
  }
}

void typedInput(const std::string& input) {
  values.assign(static_cast<size_t>(targetCount) + 1, -1);
  fuzz::writeFile("typed", reinterpret_cast<const uint8_t*>(input.data()), input.size());
  fuzz::takeStandardInputFrom("typed");
  fuzz::takeStandardErrorTo("report");
  const int32_t code = fuzz::runToItsEnd(readTheTypedInput);

  plain_reading::FreeForm first =
      plain_reading::freeFormOf(input, std::vector<int32_t>(static_cast<size_t>(targetCount), -1));
  std::vector<int32_t> expected = first.targets;
  int32_t error = first.error;
  if (error == 0) {
    const plain_reading::FreeForm second =
        plain_reading::freeFormOf(first.next < input.size() ? input.substr(first.next) : "", {-1});
    expected.push_back(second.targets[0]);
    error = second.error;
  }
  expectAgreement(code, expected, error);
}

void drawsFile(const std::string& file) {
  values.assign(static_cast<size_t>(targetCount) + 4, -1);
  fuzz::writeFile("Tyraji.txt", reinterpret_cast<const uint8_t*>(file.data()), file.size());
  fuzz::takeStandardErrorTo("report");
  const int32_t code = fuzz::runToItsEnd(readTheDrawsFile);

  // The plain reading of the file's records, as the reader cuts them: up to
  // each LF, the last one with an LF of its own, Ctrl-Z and NUL at the end no data.
  std::string data = file;
  while (!data.empty() && (data.back() == '\0' || data.back() == '\x1a')) data.pop_back();
  if (!data.empty() && data.back() != '\n') data += '\n';
  std::vector<std::string> records;
  for (size_t start = 0; start < data.size();) {
    const size_t end = data.find('\n', start) + 1;
    records.push_back(data.substr(start, end - start));
    start = end;
  }
  std::vector<int32_t> expected(values.size() - 1, -1);
  int32_t error = 0;
  std::vector<int32_t> skips = {0, 2};
  std::vector<int32_t> widths = {4, 1};
  skips.resize(static_cast<size_t>(1 + targetCount), 0);
  widths.resize(static_cast<size_t>(1 + targetCount), 1);
  const struct {
    std::vector<int32_t> skips;
    std::vector<int32_t> widths;
    size_t first;
  } statements[] = {{{0, 0}, {2, 3}, 0}, {skips, widths, 2}, {{0}, {2}, values.size() - 1}};
  for (size_t statement = 0; statement < 3 && error == 0; ++statement) {
    if (statement >= records.size()) {
      error = plain_reading::kEndOfFile;
      break;
    }
    const plain_reading::Fields fields =
        plain_reading::fieldsOf(records[statement], statements[statement].skips, statements[statement].widths);
    for (size_t at = 0; at < fields.values.size(); ++at) {
      if (statements[statement].first + at < expected.size()) {
        expected[statements[statement].first + at] = fields.values[at];
      } else {
        expected.push_back(fields.values[at]);
      }
    }
    error = fields.error;
  }
  expectAgreement(code, expected, error);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  fuzz::enterScratchDirectory();
  const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
  if (data[0] % 2 == 0) {
    // The keyboard's own rule ends the input at a Ctrl-Z before a line end,
    // which the plain reading of the values leaves out.
    if (rest.find('\x1a') != std::string::npos) return 0;
    targetCount = 1 + data[0] / 2 % 4;
    typedInput(rest);
  } else {
    targetCount = data[0] / 2 % 41;
    drawsFile(rest);
  }
  return 0;
}
