/*
 * Turns the text strace writes into TracedCall records and builds the strace command lines that go
 * before a program. readTrace feeds each line to parseCall, which has splitArguments find the
 * closing parenthesis and cut the arguments on the way. The words so obtained can then go to
 * handleOf, pathOf and unquoted, which read strace's notation for handles and strings. Nothing is
 * kept between calls: the ordinals start afresh with each trace read.
 */
#include "tests/support/trace.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <sstream>

namespace testing_support {

namespace {

// Where the argument list that opens at `open` ends (its closing parenthesis),
// or npos. Commas at depth zero separate the arguments; quoted strings may
// hold any byte, escaped.
size_t splitArguments(const std::string& line, size_t open, std::vector<std::string>& arguments) {
  // One depth serves all three kinds of bracket, unmatched by kind: in "{a=1, b=2}, 5" the first
  // comma is met at depth 1, so the structure stays one argument.
  int depth = 0;
  bool quoted = false;
  std::string current;
  for (size_t at = open + 1; at < line.size(); ++at) {
    const char c = line[at];
    if (quoted) {
      current += c;
      // The escaped byte goes with its backslash, so that \" does not end the string.
      if (c == '\\' && at + 1 < line.size()) {
        current += line[++at];
      } else if (c == '"') {
        quoted = false;
      }
      continue;
    }
    if (c == '"') {
      quoted = true;
    } else if (c == '(' || c == '[' || c == '{') {
      ++depth;
    } else if (c == ']' || c == '}') {
      --depth;
    } else if (c == ')') {
      if (depth == 0) {
        // "f()" gives no arguments rather than one empty one.
        if (!current.empty() || !arguments.empty()) arguments.push_back(current);
        return at;
      }
      --depth;
    } else if (c == ',' && depth == 0) {
      arguments.push_back(current);
      current.clear();
      if (at + 1 < line.size() && line[at + 1] == ' ') ++at;
      continue;
    }
    current += c;
  }
  return std::string::npos;
}

bool parseCall(const std::string& line, TracedCall& call) {
  size_t open = 0;
  while (open < line.size() && (std::isalnum(static_cast<unsigned char>(line[open])) || line[open] == '_')) ++open;
  // A signal or exit line begins with a sign such as "-" or "+", so it has no name and stops here.
  if (open == 0 || open >= line.size() || line[open] != '(') return false;
  call.name = line.substr(0, open);
  call.arguments.clear();
  const size_t close = splitArguments(line, open, call.arguments);
  if (close == std::string::npos) return false;  // an unfinished call
  // strace pads the calls to a column before " = ".
  size_t equals = close + 1;
  while (equals < line.size() && line[equals] == ' ') ++equals;
  // equals is at most the line's size, where compare finds nothing and does not throw.
  if (line.compare(equals, 2, "= ") != 0) return false;
  call.result = line.substr(equals + 2);
  // Base 0 takes decimal and 0x addresses alike, and stops at the first foreign byte: "3</a>"
  // gives 3, "-1 ENOENT" gives -1.
  call.value = std::strtol(call.result.c_str(), nullptr, 0);
  call.line = line;
  return true;
}

}  // namespace

std::vector<TracedCall> readTrace(const std::string& text) {
  std::vector<TracedCall> calls;
  std::map<std::string, int> ordinals;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    TracedCall call;
    if (!parseCall(line, call)) continue;
    // A name's first lookup creates a zero, hence numbers from 1; lines that fail to parse take
    // none.
    call.ordinal = ++ordinals[call.name];
    calls.push_back(call);
  }
  return calls;
}

namespace {

// The word without the mark that -y puts after the handle of a file that has
// no name (one made unnamed, or removed while open).
std::string withoutDeletedMark(const std::string& word) {
  const std::string mark = kDeletedMark;
  if (word.size() > mark.size() && word.compare(word.size() - mark.size(), mark.size(), mark) == 0) {
    return word.substr(0, word.size() - mark.size());
  }
  return word;
}

}  // namespace

int handleOf(const std::string& given) {
  const std::string word = withoutDeletedMark(given);
  size_t digits = 0;
  while (digits < word.size() && word[digits] >= '0' && word[digits] <= '9') ++digits;
  // Nine digits at most keep atoi within an int.
  if (digits == 0 || digits > 9 || digits >= word.size() || word[digits] != '<' || word.back() != '>') return -1;
  return std::atoi(word.c_str());
}

// Once handleOf accepts the word, "<" is known to be there and ">" to be last: "3</a/b>" has 7
// bytes, so 4 are taken from index 2, "/a/b".
std::string pathOf(const std::string& given) {
  const std::string word = withoutDeletedMark(given);
  const size_t open = word.find('<');
  if (handleOf(word) < 0) return "";
  return word.substr(open + 1, word.size() - open - 2);
}

std::string unquoted(const std::string& argument) {
  if (argument.size() < 2 || argument.front() != '"') return argument;
  // The last quote ends the text, so the "..." strace puts after a shortened string is dropped.
  const size_t end = argument.rfind('"');
  std::string text;
  for (size_t at = 1; at < end; ++at) {
    if (argument[at] != '\\' || at + 1 >= end) {
      text += argument[at];
      continue;
    }
    const char escaped = argument[++at];
    switch (escaped) {
      case 'r': text += '\r'; break;
      case 'n': text += '\n'; break;
      case 't': text += '\t'; break;
      case 'x':
        text += static_cast<char>(std::strtol(argument.substr(at + 1, 2).c_str(), nullptr, 16));
        at += 2;
        break;
      default:
        // One to three octal digits, as many as follow: \101 gives 65, "A". The index is left on
        // the last digit, since the loop steps past it.
        if (escaped >= '0' && escaped <= '7') {
          size_t length = 1;
          while (length < 3 && at + length < end && argument[at + length] >= '0' && argument[at + length] <= '7') ++length;
          text += static_cast<char>(std::strtol(argument.substr(at, length).c_str(), nullptr, 8));
          at += length - 1;
        } else {
          text += escaped;
        }
    }
  }
  return text;
}

std::vector<std::string> tracer(const std::string& traceFile, int stringBytes) {
  return {"strace", "-qq", "-y", "-s", std::to_string(stringBytes), "-e", "signal=none", "-o", traceFile};
}

std::vector<std::string> injected(const std::vector<std::string>& injections) {
  std::vector<std::string> options;
  for (const std::string& injection : injections) {
    options.push_back("-e");
    options.push_back("inject=" + injection);
  }
  return options;
}

std::vector<std::string> injector(const std::vector<std::string>& injections) {
  // strace writes to standard error unless given -o; /dev/null keeps its lines out of the
  // program's own.
  std::vector<std::string> command = {"strace", "-qq", "-e", "signal=none", "-o", "/dev/null"};
  const std::vector<std::string> options = injected(injections);
  command.insert(command.end(), options.begin(), options.end());
  return command;
}

}  // namespace testing_support
