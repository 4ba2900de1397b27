// Reading a trace of system calls as strace writes it: the one reader of the
// tests that watch the program from outside (its blocks, its faults) and of the
// benchmark, which replays a traced run as its floor.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

// One line of the trace: `name(arguments) = result`.
struct TracedCall {
  std::string name;
  // As strace shows them, split at the commas between them (not at those
  // inside a quoted string, a structure or a list); under -y a handle shows its
  // path: 3</folder/Tyraji.txt>.
  std::vector<std::string> arguments;
  std::string result;  // all after " = ": "3</folder/Tyraji.txt>", "-1 ENOTTY (...)", "?"
  long value = 0;      // the result as a number (0 when it is none, as "?")
  // Its number among the calls of the same name since the start, from 1: what
  // strace's fault injection counts in `when=`.
  int ordinal = 0;
  std::string line;    // the whole line, for messages
};

// The calls of a trace in order; what is no call (a signal, the exit) is left out.
std::vector<TracedCall> readTrace(const std::string& text);

// What -y puts after a handle whose file has no name (one made unnamed, or
// removed while open): "3</folder/#1234>(deleted)".
constexpr char kDeletedMark[] = "(deleted)";

// The handle that an argument or a result names, shown with its path as -y
// shows it ("3</folder/file>", with or without kDeletedMark after it), or -1
// when it names none: a bare number may be anything (a limit, an exit code).
int handleOf(const std::string& word);

// The path shown with a handle under -y ("/folder/file" of "3</folder/file>"),
// or "" when there is none.
std::string pathOf(const std::string& word);

// The text of a quoted argument ("\"Tyraji.txt\"" gives Tyraji.txt), escapes
// as strace writes them; the argument itself when it is not quoted.
std::string unquoted(const std::string& argument);

// The command put before a program to trace it into the file: every call, the
// handles with their paths (-y), strings shown up to stringBytes bytes, signals
// not shown. More options (fault injections) follow it.
std::vector<std::string> tracer(const std::string& traceFile, int stringBytes);

// The options that make calls of the traced program fail or meet a signal, one
// per injection as strace writes it (NAME:error=ERRNO:when=N,
// NAME:signal=SIG:when=N); they follow a tracer's command.
std::vector<std::string> injected(const std::vector<std::string>& injections);

// The command put before a program to make its calls fail as the injections
// say, keeping no trace.
std::vector<std::string> injector(const std::vector<std::string>& injections);

}  // namespace testing_support
