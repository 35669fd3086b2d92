#include "evaluation/binary_streams.h"

// POSIX streams never translate line ends.
void UseBinaryStandardStreams() {}
