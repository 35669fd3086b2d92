/*
 * Puts standard input and output into the C runtime's binary mode.
 */
#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "evaluation/binary_streams.h"

void UseBinaryStandardStreams() {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
}
