# Writes a draws file of a 20-of-80 lottery, laid out as the program reads it, with
# CR LF line ends: the header "20 80", then `draws` draw lines, newest first.
#
#   awk -v draws=365 [-v after=N] [-v longLine=BYTES] -f make_draws.awk > Tyraji.txt
#   awk -v draws=1000000 -v numbers=6 -v pool=45 -f make_draws.awk > Tyraji.txt
#   awk -v draws=1000000 -v csv=1 -f make_draws.awk > history.csv
#
# after:    N more lines after the draws (the same draws again, in turn); the
#           program never reads them.
# longLine: the first draw line is made BYTES long (its CR LF included) by text
#           after its digit columns, which the program reads through and ignores.
#
# numbers, pool: another lottery than 20 of 80 (K of N).
# csv:      a published history instead, as a lottery's site gives it: a header
#           row "Draw,N1,...,N20", then one row per draw, newest first, the draw
#           number and the numbers separated by commas, lines ending LF.
# dated:    with csv, a history with its dates first: "Date,Draw,B1,...,BK",
#           three draws a day back from 2024-12-31, each date written
#           YYYY-MM-DD.
#
# The numbers come from a fixed-seed generator, so every machine writes the same
# file. Beyond the first 10000 draws the numbers of those draws come round again,
# so that a history of a million draws is written in seconds.

function nextRandom() {
  seed = (seed * 48271) % 2147483647
  return seed
}

# One draw: K distinct numbers of 1 to N in ascending order, two digit columns each.
function drawDigits(    drum, taken, i, j, swap, text) {
  for (i = 1; i <= pool; ++i) drum[i] = i
  for (i = 1; i <= numbers; ++i) {
    j = i + nextRandom() % (pool + 1 - i)
    swap = drum[i]; drum[i] = drum[j]; drum[j] = swap
    taken[i] = drum[i]
  }
  for (i = 2; i <= numbers; ++i) {
    swap = taken[i]
    for (j = i - 1; j >= 1 && taken[j] > swap; --j) taken[j + 1] = taken[j]
    taken[j + 1] = swap
  }
  text = ""
  for (i = 1; i <= numbers; ++i) text = text sprintf(csv ? ",%d" : "%02d", taken[i])
  return text
}

function numbersOf(n,    k) {
  k = (n - 1) % kDistinct + 1
  if (!(k in distinctDraws)) distinctDraws[k] = drawDigits()
  return distinctDraws[k]
}

# The date a number of days before 2024-12-31, as YYYY-MM-DD (the civil
# calendar from a count of days, as the proleptic Gregorian calendar counts).
function dateBefore(days,    z, era, doe, yoe, y, doy, mp, d, m) {
  z = 739251 - days + 719468 - 719163
  era = int(z / 146097)
  doe = z - era * 146097
  yoe = int((doe - int(doe / 1460) + int(doe / 36524) - int(doe / 146096)) / 365)
  y = yoe + era * 400
  doy = doe - (365 * yoe + int(yoe / 4) - int(yoe / 100))
  mp = int((5 * doy + 2) / 153)
  d = doy - int((153 * mp + 2) / 5) + 1
  m = mp < 10 ? mp + 3 : mp - 9
  return sprintf("%04d-%02d-%02d", y + (m <= 2 ? 1 : 0), m, d)
}

BEGIN {
  seed = 20240101
  kDistinct = 10000
  if (numbers == "") numbers = 20
  if (pool == "") pool = 80
  if (csv && dated) {
    printf "Date,Draw"
    for (i = 1; i <= numbers; ++i) printf ",B%d", i
    printf "\n"
    for (n = 1; n <= draws; ++n) printf "%s,%d%s\n", dateBefore(int((n - 1) / 3)), draws - n + 1, numbersOf(n)
    exit
  }
  if (csv) {
    printf "Draw"
    for (i = 1; i <= numbers; ++i) printf ",N%d", i
    printf "\n"
    for (n = 1; n <= draws; ++n) printf "%d%s\n", draws - n + 1, numbersOf(n)
    exit
  }
  printf "%2d%3d\r\n", numbers, pool
  for (n = 1; n <= draws; ++n) {
    line[n] = sprintf("%4d  %s", (draws - n + 1) % 10000, numbersOf(n))
    if (n == 1 && longLine > 0) {
      printf "%s  ", line[n]
      filler = sprintf("%1000s", "")
      for (left = longLine - length(line[n]) - 4; left >= 1000; left -= 1000) printf "%s", filler
      printf "%s\r\n", substr(filler, 1, left)
    } else {
      printf "%s\r\n", line[n]
    }
  }
  for (k = 0; k < after; ++k) printf "%s\r\n", line[k % draws + 1]
}
