/* Times commands side by side: round after round, every command runs once, so
 * that whatever slows the machine down or speeds it up meanwhile weighs on all
 * of them alike. The first command is the one measured; for each other command
 * the ratio of the first one's time to its time is taken in every round, and
 * the median of those ratios is the answer, with its quartiles for the spread.
 *
 *   time_pairs [-r ROUNDS] [-w WARMUP] [-i INPUT] -- NAME [-C FOLDER] PROGRAM [ARG...] [-- ...]...
 *
 * Every command runs in its FOLDER (default the current one) with INPUT
 * (default /dev/null) as its standard input, read from its start by every run,
 * its standard output thrown away and its standard error kept. Its program is
 * started directly, with no shell in between; the time is the wall time from
 * the start of the process to the end of the wait for it. A command that does not exit with 0 stops the
 * measuring with exit status 2.
 *
 * Prints one line per command and one per ratio:
 *   time NAME MEDIAN_SECONDS MINIMUM_SECONDS
 *   ratio FIRST NAME MEDIAN LOWER_QUARTILE UPPER_QUARTILE
 */
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

struct Command {
  const char* name;
  const char* folder; /* or NULL */
  char** argv;
  double* times; /* one per round */
};

static double now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

static int compareDoubles(const void* a, const void* b) {
  const double x = *(const double*)a, y = *(const double*)b;
  return (x > y) - (x < y);
}

/* The value at fraction q of the sorted values, between neighbours. */
static double quantile(double* values, int count, double q) {
  qsort(values, (size_t)count, sizeof *values, compareDoubles);
  const double at = q * (count - 1);
  const int below = (int)at;
  if (below + 1 >= count) return values[count - 1];
  return values[below] + (at - below) * (values[below + 1] - values[below]);
}

static double runOnce(const struct Command* command, int input) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  if (command->folder != NULL) posix_spawn_file_actions_addchdir_np(&actions, command->folder);
  if (lseek(input, 0, SEEK_SET) < 0 && errno != ESPIPE) {
    perror("time_pairs: rewinding the input");
    exit(2);
  }
  pid_t child;
  const double start = now();
  const int failed = posix_spawn(&child, command->argv[0], &actions, NULL, command->argv, environ);
  int status = 0;
  if (failed == 0) {
    while (waitpid(child, &status, 0) < 0) {
      if (errno != EINTR) {
        perror("time_pairs: waiting");
        exit(2);
      }
    }
  }
  const double elapsed = now() - start;
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) {
    fprintf(stderr, "time_pairs: cannot start %s: %s\n", command->argv[0], strerror(failed));
    exit(2);
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    fprintf(stderr, "time_pairs: %s (%s) ended with status %d\n", command->name, command->argv[0],
            WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    exit(2);
  }
  return elapsed;
}

static void usage(void) {
  fprintf(stderr,
          "usage: time_pairs [-r ROUNDS] [-w WARMUP] [-i INPUT] -- NAME [-C FOLDER] PROGRAM [ARG...] [-- ...]...\n");
  exit(2);
}

int main(int argc, char** argv) {
  int rounds = 1000, warmup = 20;
  const char* inputPath = "/dev/null";
  int at = 1;
  for (; at < argc && strcmp(argv[at], "--") != 0; ++at) {
    if (at + 1 >= argc) usage();
    if (strcmp(argv[at], "-r") == 0) {
      rounds = atoi(argv[++at]);
    } else if (strcmp(argv[at], "-w") == 0) {
      warmup = atoi(argv[++at]);
    } else if (strcmp(argv[at], "-i") == 0) {
      inputPath = argv[++at];
    } else {
      usage();
    }
  }
  if (rounds < 1 || warmup < 0) usage();

  /* The commands: each "--" ends the one before and starts the next; the words
   * after its name (and folder) are its argument vector, ended in place by the
   * next "--". */
  struct Command commands[16];
  int count = 0;
  while (at < argc && strcmp(argv[at], "--") == 0) {
    argv[at] = NULL;
    if (at + 2 >= argc || count == 16) usage();
    commands[count].name = argv[at + 1];
    commands[count].folder = NULL;
    at += 2;
    if (strcmp(argv[at], "-C") == 0) {
      if (at + 2 >= argc) usage();
      commands[count].folder = argv[at + 1];
      at += 2;
    }
    if (at >= argc || strcmp(argv[at], "--") == 0) usage();
    commands[count].argv = &argv[at];
    commands[count].times = malloc(sizeof(double) * (size_t)rounds);
    if (commands[count].times == NULL) return 2;
    ++count;
    for (; at < argc && strcmp(argv[at], "--") != 0; ++at) {
    }
  }
  if (count == 0 || at != argc) usage();

  const int input = open(inputPath, O_RDONLY | O_CLOEXEC);
  if (input < 0) {
    perror(inputPath);
    return 2;
  }
  /* The warm-up rounds bring the programs and their files into memory. */
  for (int round = 0; round < warmup; ++round) {
    for (int c = 0; c < count; ++c) runOnce(&commands[c], input);
  }
  /* Each round starts with another command, so that none always follows the
   * same one. */
  for (int round = 0; round < rounds; ++round) {
    for (int k = 0; k < count; ++k) {
      const int c = (round + k) % count;
      commands[c].times[round] = runOnce(&commands[c], input);
    }
  }

  double* ratios = malloc(sizeof(double) * (size_t)rounds);
  double* sorted = malloc(sizeof(double) * (size_t)rounds);
  if (ratios == NULL || sorted == NULL) return 2;
  for (int c = 1; c < count; ++c) {
    for (int round = 0; round < rounds; ++round) ratios[round] = commands[0].times[round] / commands[c].times[round];
    const double lower = quantile(ratios, rounds, 0.25);
    const double upper = quantile(ratios, rounds, 0.75);
    printf("ratio %s %s %.4f %.4f %.4f\n", commands[0].name, commands[c].name, quantile(ratios, rounds, 0.5), lower,
           upper);
  }
  for (int c = 0; c < count; ++c) {
    memcpy(sorted, commands[c].times, sizeof(double) * (size_t)rounds);
    const double median = quantile(sorted, rounds, 0.5);
    printf("time %s %.9f %.9f\n", commands[c].name, median, sorted[0]);
  }
  return 0;
}
