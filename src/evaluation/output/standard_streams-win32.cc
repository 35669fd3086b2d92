#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "evaluation/output/standard_streams.h"

void SetUpStandardStreams(bool text_output) {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), text_output ? _O_TEXT : _O_BINARY);
}
