/* Runs two programs alternately on the same input file and reports, for each,
 * the median wall time of a whole process and its peak memory.
 *
 * Usage: spawn_measure ROUNDS INPUT FOLDER PROGRAM_A PROGRAM_B
 *
 * Each run forks this small static process, so the child's peak memory is its
 * own and not that of a big parent. Prints: "median_a_ns median_b_ns
 * maxrss_a_kib maxrss_b_kib". */
#define _GNU_SOURCE
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static long long now_ns(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000000000LL + t.tv_nsec;
}

static long long run(const char *program, const char *input, const char *folder, long *maxrss) {
  long long start = now_ns();
  pid_t pid = fork();
  if (pid == 0) {
    int in = open(input, O_RDONLY);
    int out = open("/dev/null", O_WRONLY);
    if (in < 0 || out < 0 || chdir(folder) != 0) _exit(126);
    dup2(in, 0);
    dup2(out, 1);
    execl(program, program, (char *)0);
    _exit(127);
  }
  int status;
  struct rusage usage;
  wait4(pid, &status, 0, &usage);
  long long elapsed = now_ns() - start;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    fprintf(stderr, "%s failed\n", program);
    exit(1);
  }
  if (usage.ru_maxrss > *maxrss) *maxrss = usage.ru_maxrss;
  return elapsed;
}

static int compare(const void *a, const void *b) {
  long long x = *(const long long *)a, y = *(const long long *)b;
  return (x > y) - (x < y);
}

int main(int argc, char **argv) {
  if (argc != 6) {
    fprintf(stderr, "usage: %s ROUNDS INPUT FOLDER PROGRAM_A PROGRAM_B\n", argv[0]);
    return 2;
  }
  int rounds = atoi(argv[1]);
  long long *a = malloc(sizeof *a * rounds), *b = malloc(sizeof *b * rounds);
  long rss_a = 0, rss_b = 0;
  for (int i = 0; i < rounds; ++i) {
    a[i] = run(argv[4], argv[2], argv[3], &rss_a);
    b[i] = run(argv[5], argv[2], argv[3], &rss_b);
  }
  qsort(a, rounds, sizeof *a, compare);
  qsort(b, rounds, sizeof *b, compare);
  printf("%lld %lld %ld %ld\n", a[rounds / 2], b[rounds / 2], rss_a, rss_b);
  return 0;
}
