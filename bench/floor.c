/* The floor for umfrage-auswertung: reads a file of codes in large blocks and decodes each
 * number into its five answers, with none of the checks, messages or reports.
 *   floor CODES_FILE */
#include <stdio.h>
#include <string.h>

enum { kBlock = 1 << 20 };
static char buffer[kBlock + 64];

int main(int argc, char** argv) {
  FILE* in = argc > 1 ? fopen(argv[1], "rb") : NULL;
  if (in == NULL) return 2;
  unsigned long long counts[5][10] = {{0}};
  size_t kept = 0;
  for (;;) {
    size_t got = fread(buffer + kept, 1, kBlock - kept, in);
    size_t end = kept + got;
    size_t pos = 0;
    for (;;) {
      char* newline = memchr(buffer + pos, '\n', end - pos);
      if (newline == NULL && got != 0) break;
      size_t stop = newline ? (size_t)(newline - buffer) : end;
      long long n = 0;
      for (size_t i = pos; i < stop; ++i) {
        if (buffer[i] >= '0' && buffer[i] <= '9') n = n * 10 + (buffer[i] - '0');
      }
      if (stop > pos && (n - 815) % 4711 == 0) {
        long long answers = (n - 815) / 4711;
        for (int q = 4; q >= 0; --q, answers /= 10) ++counts[q][answers % 10];
      }
      if (newline == NULL) break;
      pos = stop + 1;
    }
    if (got == 0) break;
    kept = end - pos;
    memmove(buffer, buffer + pos, kept);
  }
  unsigned long long sum = 0;
  for (int q = 0; q < 5; ++q)
    for (int d = 0; d < 10; ++d) sum += counts[q][d] * (unsigned long long)(q * 10 + d);
  printf("%llu\n", sum);
  return 0;
}
