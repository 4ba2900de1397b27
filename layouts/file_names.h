// The two files of a run, by name: lottery-digits reads the draws from the one
// and writes its report to the other, both in the folder it is run in; the
// companion tool writes and reads the same files by the same names.
#pragma once

namespace layouts {

constexpr char kDrawsFileName[] = "Tyraji.txt";
constexpr char kReportFileName[] = "Rezult.txt";

}  // namespace layouts
