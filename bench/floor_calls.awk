# Turns a trace of one run into the table of file calls that file_calls_floor.c
# makes again: every call on a handle or a file name, in the order of the trace,
# with the same handles, flags and sizes; the start of the C library and the
# signal set-up are left to the floor's own start.
#
#   strace -qq -y -s 0 -e signal=none -o TRACE PROGRAM ... ; awk -f floor_calls.awk TRACE > floor_calls.h
#
# Runs of the same call are kept as one row with a count. A call on a handle that
# the floor cannot make is named on standard error and in the table's comment.

# strace pads the calls to a column before " = RESULT"; the result holds no "=".
function splitCall(line,    open, end) {
  open = index(line, "(")
  end = match(line, /\) += [^=]*$/)
  if (open == 0 || end == 0) return 0
  name = substr(line, 1, open - 1)
  arguments = substr(line, open + 1, end - open - 1)
  result = substr(line, end)
  sub(/^\) += /, "", result)
  return 1
}

function lastIndex(text, part,    at, found) {
  found = 0
  while ((at = index(substr(text, found + 1), part)) > 0) found += at
  return found
}

# The handle number that an argument such as 3</some/folder/Tyraji.txt> names.
function handleOf(argument) {
  sub(/^ +/, "", argument)
  return argument ~ /^[0-9]+</ ? substr(argument, 1, index(argument, "<") - 1) + 0 : -1
}

function lastArgument(arguments,    at) {
  at = lastIndex(arguments, ", ")
  return substr(arguments, at + 2)
}

function emit(row) {
  if (row == previous) {
    ++repeats
    return
  }
  flush()
  previous = row
  repeats = 1
}

function flush() {
  if (previous != "") printf "  {%s, %d},\n", previous, repeats
  previous = ""
}

BEGIN {
  print "/* Written by floor_calls.awk from a trace of a real run. */"
  print "static const struct FloorCall kCalls[] = {"
}

{
  line = $0
  if (line !~ /^[a-z_0-9]+\(/ || !splitCall(line)) next
  split(arguments, words, ", ")
  handle = handleOf(words[1])

  if (name == "openat" || name == "open") {
    # The file is opened by the name that the result shows, in the current folder.
    if (result !~ /^[0-9]+</) next
    path = substr(result, index(result, "<") + 1)
    sub(/>.*$/, "", path)
    sub(/.*\//, "", path)
    flags = name == "openat" ? words[3] : words[2]
    mode = name == "openat" ? words[4] : words[3]
    if (mode == "") mode = "0"
    emit(sprintf("kOpen, %d, %s, %s, \"%s\"", result + 0, flags, mode, path))
    next
  }
  if (handle < 0) next
  if (name == "read" || name == "write") {
    emit(sprintf("k%s, %d, %s, 0, NULL", name == "read" ? "Read" : "Write", handle, lastArgument(arguments)))
  } else if (name == "ftruncate") {
    emit(sprintf("kTruncate, %d, %s, 0, NULL", handle, words[2]))
  } else if (name == "lseek") {
    emit(sprintf("kSeek, %d, %s, %s, NULL", handle, words[2], words[3]))
  } else if (name == "close") {
    emit(sprintf("kClose, %d, 0, 0, NULL", handle))
  } else if (name == "fstat" || name == "newfstatat" || name == "statx") {
    emit(sprintf("kStat, %d, 0, 0, NULL", handle))
  } else if (name == "fcntl" && (words[2] == "F_GETFD" || words[2] == "F_GETFL")) {
    emit(sprintf("kControl, %d, %s, 0, NULL", handle, words[2]))
  } else if (name == "fcntl" && words[2] ~ /SETLK/) {
    type = arguments
    sub(/.*l_type=/, "", type)
    sub(/[,}].*$/, "", type)
    emit(sprintf("kLock, %d, %s, %s, NULL", handle, words[2], type))
  } else if (name == "flock") {
    emit(sprintf("kFileLock, %d, %s, 0, NULL", handle, words[2]))
  } else if (name == "ioctl" && words[2] ~ /^[A-Z][A-Z0-9_]*$/ && words[3] ~ /^0x/) {
    # A question about the handle (a terminal's settings, its process group):
    # the answer goes to a buffer.
    emit(sprintf("kAsk, %d, %s, 0, NULL", handle, words[2]))
  } else if (name == "ioctl" && words[2] ~ /^[A-Z][A-Z0-9_]*$/ && words[3] ~ /^[A-Z0-9_]+$/) {
    # An order with a value, such as discarding typed input.
    emit(sprintf("kTell, %d, %s, %s, NULL", handle, words[2], words[3]))
  } else {
    flush()
    printf "  /* left out: %s */\n", line
    print "file_calls_floor leaves out " name " on handle " handle > "/dev/stderr"
  }
}

END {
  flush()
  print "};"
}
