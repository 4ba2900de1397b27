// Turns a trace of one run into the table of calls that file_calls_floor.c
// makes again: every call on a handle or a file name and every change of a
// signal's action, in the order of the trace, with the same handles, flags and
// sizes, and the size of the largest read or write, which is the floor's
// buffer. The start of the C library is the floor's own start.
//
//   floor_table TRACE > floor_calls.h
//   floor_table --compare PROGRAM_TRACE FLOOR_TRACE
//
// The second form checks a floor against the program: both traces must make
// the same calls by name, the C library's start included, and give the same
// table; the first difference is named and the exit status is 1.
//
// The traces are strace's with -y (bench/run_benchmark.sh writes them); they
// are read by the test support's reader, as the tracing tests read theirs.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/trace.h"

namespace {

using testing_support::TracedCall;

struct Table {
  std::vector<std::string> rows;  // one per call, as the C table writes it
  std::vector<std::string> leftOut;
  long largest = 1;
};

// The flags of a sigaction as strace shows them, without the restorer that the
// C library adds by itself.
std::string signalFlags(const std::string& action) {
  const size_t at = action.find("sa_flags=");
  if (at == std::string::npos) return "0";
  std::string flags = action.substr(at + 9, action.find_first_of(",}", at) - at - 9);
  std::string kept;
  std::istringstream words(flags);
  for (std::string word; std::getline(words, word, '|');) {
    if (word != "SA_RESTORER") kept += (kept.empty() ? "" : "|") + word;
  }
  return kept.empty() ? "0" : kept;
}

// How a sigaction sets the handler: ignored, the default, or a function of the
// program's, which the floor stands for with one that does nothing.
std::string signalHandler(const std::string& action) {
  if (action.find("sa_handler=SIG_IGN") != std::string::npos) return "kIgnored";
  if (action.find("sa_handler=SIG_DFL") != std::string::npos) return "kDefault";
  return "kCaught";
}

// A row of the table: kind, handle, first, second, third, path (the fields of
// struct FloorCall before its count).
std::string row(const char* kind, int handle, const std::string& first, const std::string& second,
                const std::string& third = "0", const std::string& path = "NULL") {
  return std::string(kind) + ", " + std::to_string(handle) + ", " + first + ", " + second + ", " + third + ", " + path;
}

Table tableOf(const std::vector<TracedCall>& calls) {
  Table table;
  for (const TracedCall& call : calls) {
    const std::vector<std::string>& words = call.arguments;
    const auto word = [&words](size_t index) { return index < words.size() ? words[index] : std::string("0"); };
    const int handle = testing_support::handleOf(word(0));
    const std::string& name = call.name;
    if (name == "rt_sigaction") {
      // A question alone (no new action) changes nothing; it is made as asked.
      const bool sets = word(1) != "NULL";
      table.rows.push_back(row("kSignal", -1, word(0), sets ? signalHandler(word(1)) : "kAsked",
                               sets ? signalFlags(word(1)) : "0"));
      continue;
    }
    if (name == "openat" || name == "open") {
      // Opened by the name the program gave, in the current folder.
      const int got = testing_support::handleOf(call.result);
      if (got < 0) {
        table.leftOut.push_back(call.line);
        continue;
      }
      const size_t base = name == "openat" ? 1 : 0;
      const std::string mode = words.size() > base + 2 ? word(base + 2) : "0";
      table.rows.push_back(row("kOpen", got, word(base + 1), mode, "0", word(base)));
      continue;
    }
    if (handle < 0) continue;
    if (name == "read" || name == "write") {
      const long size = std::stol(word(2));
      if (size > table.largest) table.largest = size;
      table.rows.push_back(row(name == "read" ? "kRead" : "kWrite", handle, word(2), "0"));
    } else if (name == "ftruncate") {
      table.rows.push_back(row("kTruncate", handle, word(1), "0"));
    } else if (name == "lseek") {
      table.rows.push_back(row("kSeek", handle, word(1), word(2)));
    } else if (name == "close") {
      table.rows.push_back(row("kClose", handle, "0", "0"));
    } else if (name == "fstat" || name == "newfstatat" || name == "statx") {
      table.rows.push_back(row("kStat", handle, "0", "0"));
    } else if (name == "fcntl" && (word(1) == "F_GETFD" || word(1) == "F_GETFL")) {
      table.rows.push_back(row("kControl", handle, word(1), "0"));
    } else if (name == "fcntl" && word(1).find("SETLK") != std::string::npos) {
      std::string type = word(2).substr(word(2).find("l_type=") + 7);
      type = type.substr(0, type.find_first_of(",}"));
      table.rows.push_back(row("kLock", handle, word(1), type));
    } else if (name == "flock") {
      table.rows.push_back(row("kFileLock", handle, word(1), "0"));
    } else if (name == "ioctl" && word(2).rfind("0x", 0) == 0) {
      // A question about the handle (a terminal's settings, its process
      // group): the answer goes to a buffer.
      table.rows.push_back(row("kAsk", handle, word(1), "0"));
    } else if (name == "ioctl") {
      // An order with a value, such as discarding typed input.
      table.rows.push_back(row("kTell", handle, word(1), word(2)));
    } else {
      table.leftOut.push_back(call.line);
    }
  }
  return table;
}

bool readFile(const char* path, std::vector<TracedCall>& calls) {
  std::ifstream file(path);
  if (!file) {
    std::fprintf(stderr, "floor_table: cannot read %s\n", path);
    return false;
  }
  std::ostringstream text;
  text << file.rdbuf();
  calls = testing_support::readTrace(text.str());
  return true;
}

int writeTable(const char* tracePath) {
  std::vector<TracedCall> calls;
  if (!readFile(tracePath, calls)) return 2;
  const Table table = tableOf(calls);
  std::printf("/* Written by floor_table from a trace of a real run. */\n");
  std::printf("enum { kLargestCall = %ld };\n", table.largest);
  std::printf("static const struct FloorCall kCalls[] = {\n");
  // Runs of the same call are one row with a count.
  for (size_t at = 0; at < table.rows.size();) {
    size_t end = at + 1;
    while (end < table.rows.size() && table.rows[end] == table.rows[at]) ++end;
    std::printf("  {%s, %zu},\n", table.rows[at].c_str(), end - at);
    at = end;
  }
  std::printf("};\n");
  for (const std::string& line : table.leftOut) {
    std::fprintf(stderr, "floor_table: the floor cannot make this call: %s\n", line.c_str());
  }
  return table.leftOut.empty() ? 0 : 1;
}

int compare(const char* programPath, const char* floorPath) {
  std::vector<TracedCall> program;
  std::vector<TracedCall> floor;
  if (!readFile(programPath, program) || !readFile(floorPath, floor)) return 2;
  const size_t common = program.size() < floor.size() ? program.size() : floor.size();
  for (size_t at = 0; at < common; ++at) {
    if (program[at].name != floor[at].name) {
      std::fprintf(stderr, "floor_table: call %zu differs:\n  the program: %s\n  the floor:   %s\n", at + 1,
                   program[at].line.c_str(), floor[at].line.c_str());
      return 1;
    }
  }
  if (program.size() != floor.size()) {
    const bool programLonger = program.size() > floor.size();
    std::fprintf(stderr, "floor_table: the %s makes %zu calls, the %s %zu; the first more: %s\n",
                 programLonger ? "program" : "floor", programLonger ? program.size() : floor.size(),
                 programLonger ? "floor" : "program", common, (programLonger ? program : floor)[common].line.c_str());
    return 1;
  }
  const Table programTable = tableOf(program);
  const Table floorTable = tableOf(floor);
  for (size_t at = 0; at < programTable.rows.size() && at < floorTable.rows.size(); ++at) {
    if (programTable.rows[at] != floorTable.rows[at]) {
      std::fprintf(stderr, "floor_table: file call %zu differs: the program {%s}, the floor {%s}\n", at + 1,
                   programTable.rows[at].c_str(), floorTable.rows[at].c_str());
      return 1;
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2) return writeTable(argv[1]);
  if (argc == 4 && std::string(argv[1]) == "--compare") return compare(argv[2], argv[3]);
  std::fprintf(stderr, "usage: floor_table TRACE > floor_calls.h\n       floor_table --compare PROGRAM_TRACE FLOOR_TRACE\n");
  return 2;
}
