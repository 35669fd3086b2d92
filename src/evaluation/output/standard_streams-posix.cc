#include "evaluation/output/standard_streams.h"

// POSIX streams never translate line ends, and LF is the line end of its text files.
void SetUpStandardStreams(bool /*text_output*/) {}
