/* The floor for umfrage-auswertung's --list and --csv: reads a file of codes in large
 * blocks as bench/floor.c does, and writes each code's line as the evaluator writes it for
 * a code of five given answers (the code copied from the input, as the generated files
 * write it, then its answers), into a large buffer, with none of the checks.
 *   output_floor list|csv CODES_FILE */
#include <stdio.h>
#include <string.h>

enum { kBlock = 1 << 20, kOutput = 1 << 16 };
static char buffer[kBlock + 64];
static char output[kOutput + 128];
static size_t used;

static void Put(const char* text, size_t size) {
  if (used + size > kOutput) {
    fwrite(output, 1, used, stdout);
    used = 0;
  }
  memcpy(output + used, text, size);
  used += size;
}

int main(int argc, char** argv) {
  const int csv = argc > 1 && strcmp(argv[1], "csv") == 0;
  FILE* in = argc > 2 ? fopen(argv[2], "rb") : NULL;
  if (in == NULL) return 2;
  if (csv) {
    const char header[] = "code,antwortzahl,frage1,frage2,frage3,frage4,frage5,status\r\n";
    Put(header, sizeof header - 1);
  }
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
      if (stop > pos && stop - pos <= 16 && (n - 815) % 4711 == 0) {
        long long answers = (n - 815) / 4711;
        /* The code as the line holds it, then its answers' digits. */
        char line[96];
        char* out = line;
        memcpy(out, buffer + pos, stop - pos);
        out += stop - pos;
        char digits[5];
        for (int q = 4; q >= 0; --q, answers /= 10) digits[q] = (char)('0' + answers % 10);
        if (csv) {
          *out++ = ',';
          memcpy(out, digits, 5);
          out += 5;
        }
        for (int q = 0; q < 5; ++q) {
          *out++ = csv ? ',' : ' ';
          *out++ = digits[q];
        }
        if (csv) {
          memcpy(out, ",ok\r\n", 5);
          out += 5;
        } else {
          *out++ = '\n';
        }
        Put(line, (size_t)(out - line));
      }
      if (newline == NULL) break;
      pos = stop + 1;
    }
    if (got == 0) break;
    kept = end - pos;
    memmove(buffer, buffer + pos, kept);
  }
  fwrite(output, 1, used, stdout);
  return fflush(stdout) == 0 ? 0 : 1;
}
