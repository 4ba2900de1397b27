// The page of stats opened in a real browser (headless Chromium): the document
// it renders holds one bar per digit and per number, each with its count and
// its title, and the page draws without a script or the network.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/facilities.h"
#include "tests/support/run_program.h"

namespace {

using testing_support::RunResult;
using testing_support::ScratchDir;

// Debian's chromium, found where the shell would find it.
std::string chromiumPath() {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path != nullptr ? path : "/usr/bin:/bin");
  for (std::string folder; std::getline(folders, folder, ':');) {
    const std::filesystem::path candidate = std::filesystem::path(folder) / "chromium";
    std::error_code failed;
    if (std::filesystem::is_regular_file(candidate, failed)) return candidate.string();
  }
  return "";
}

std::string missingChromium() {
  return chromiumPath().empty() ? "chromium is not installed (Debian package chromium)" : "";
}

RunResult runChromium(const ScratchDir& dir, const std::vector<std::string>& arguments) {
  testing_support::RunOptions options;
  options.program = chromiumPath();
  // No sandbox: the tests may run as root, and the page is our own file. A
  // profile of its own, so that nothing of the user's is read or left behind.
  options.arguments = {"--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
                       "--user-data-dir=" + dir.file("profile")};
  options.arguments.insert(options.arguments.end(), arguments.begin(), arguments.end());
  options.environment = {"HOME=" + dir.path};
  return testing_support::runProgram(dir, options);
}

// The counts the page's bars carry, by kind, in the order drawn.
std::vector<std::string> barValues(const std::string& dom, const std::string& kind, const std::string& field) {
  const std::regex bar("<rect class=\"(?:bar [a-z]+|cell)\" data-kind=\"" + kind + "\" data-value=\"[0-9-]+\" " +
                       field + "=\"([0-9a-z ]+)\"[^>]*><title>[^<]+</title></rect>");
  std::vector<std::string> values;
  for (auto found = std::sregex_iterator(dom.begin(), dom.end(), bar); found != std::sregex_iterator(); ++found) {
    values.push_back((*found)[1]);
  }
  return values;
}

TEST(DrawsStatsPage, ABrowserShowsEveryBarWithItsCount) {
  LOTTERY_TEST_NEEDS(missingChromium());
  ScratchDir dir;
  dir.write("Tyraji.txt", testing_support::exampleFile("Tyraji.txt"));
  testing_support::RunOptions options;
  options.program = LOTTERY_DRAWS_PROGRAM;
  options.environment = {"LC_ALL=C.UTF-8", "LANGUAGE="};
  options.arguments = {"stats", "--format", "html", "--output", "page.html"};
  ASSERT_EQ(testing_support::runProgram(dir, options).exitCode, 0);
  options.arguments = {"stats", "--format", "csv"};
  const RunResult csv = testing_support::runProgram(dir, options);
  ASSERT_EQ(csv.exitCode, 0);

  const RunResult dom = runChromium(dir, {"--dump-dom", "file://" + dir.file("page.html")});
  ASSERT_EQ(dom.exitCode, 0) << dom.err;
  // What the CSV says, bar by bar.
  std::vector<std::string> digits, numbers, since;
  std::map<std::string, std::vector<std::string>> shapes;  // pair, odd, low, sum, run
  std::istringstream lines(csv.out);
  std::string line;
  std::getline(lines, line);
  while (std::getline(lines, line)) {
    std::vector<std::string> fields;
    std::istringstream cells(line);
    for (std::string cell; std::getline(cells, cell, ',');) fields.push_back(cell);
    if (fields[0] == "digit") digits.push_back(fields[2]);
    if (fields[0] == "number") {
      numbers.push_back(fields[2]);
      since.push_back(fields.size() > 5 ? fields[5] : "none");
    } else if (fields[0] != "digit") {
      shapes[fields[0]].push_back(fields[2]);
    }
  }
  ASSERT_EQ(digits.size(), 10u);
  ASSERT_EQ(numbers.size(), 45u);
  EXPECT_EQ(barValues(dom.out, "digit", "data-count"), digits);
  size_t chanceBars = 0;
  for (size_t at = dom.out.find("data-kind=\"digit-chance\""); at != std::string::npos;
       at = dom.out.find("data-kind=\"digit-chance\"", at + 1)) {
    ++chanceBars;
  }
  EXPECT_EQ(chanceBars, 10u);
  EXPECT_EQ(barValues(dom.out, "number", "data-count"), numbers);
  EXPECT_EQ(barValues(dom.out, "since", "data-since"), since);
  // The shapes, each mark with its count and its title: the 990 pairs of the
  // map, and every value of the others.
  ASSERT_EQ(shapes.size(), 5u);
  EXPECT_EQ(shapes["pair"].size(), 990u);
  for (const auto& [kind, counts] : shapes) EXPECT_EQ(barValues(dom.out, kind, "data-count"), counts) << kind;
  // Every number labelled under the numbers' chart.
  const std::string numbersChart = dom.out.substr(dom.out.find("<svg id=\"numbers\""));
  const std::string labels = numbersChart.substr(0, numbersChart.find("</svg>"));
  for (int x = 1; x <= 45; ++x) {
    EXPECT_NE(labels.find("text-anchor=\"middle\">" + std::to_string(x) + "</text>"), std::string::npos) << x;
  }
  // The tables' heads, which print on every page.
  EXPECT_NE(dom.out.find("<thead><tr><th scope=\"col\">Number</th>"), std::string::npos);
  // The charts say what they are to a screen reader, and the verdict is there.
  EXPECT_NE(dom.out.find("<svg id=\"digits\" role=\"img\" aria-labelledby=\"digits-title digits-desc\""),
            std::string::npos);
  EXPECT_NE(dom.out.find("Digit 6: 104, chance gives 83.2"), std::string::npos);
  EXPECT_NE(dom.out.find("The numbers are as even as chance makes them"), std::string::npos);

  // Drawn, too: a picture of the page, of the size asked for.
  const RunResult shot =
      runChromium(dir, {"--screenshot=" + dir.file("page.png"), "--window-size=900,1200", "--hide-scrollbars",
                        "file://" + dir.file("page.html")});
  ASSERT_EQ(shot.exitCode, 0) << shot.err;
  const std::string png = dir.read("page.png");
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  const auto big = [&](size_t at) {
    return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
           (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
  };
  EXPECT_EQ(big(16), 900u);
  EXPECT_EQ(big(20), 1200u);
  EXPECT_GT(png.size(), 20000u) << "a page drawn so plain it may be blank";
}

}  // namespace
