// Standard input and output that pass every byte as it is, with no line end translation.
#ifndef UMFRAGE_EVALUATION_BINARY_STREAMS_H_
#define UMFRAGE_EVALUATION_BINARY_STREAMS_H_

// Windows' text mode would turn the CSV's CR LF into CR CR LF, and end input at 0x1A.
void UseBinaryStandardStreams();

#endif  // UMFRAGE_EVALUATION_BINARY_STREAMS_H_
