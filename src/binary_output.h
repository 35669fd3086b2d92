// Standard output that writes every byte as given, with no line end translation.
#ifndef UMFRAGE_BINARY_OUTPUT_H_
#define UMFRAGE_BINARY_OUTPUT_H_

// Windows' text mode would turn the CSV's CR LF into CR CR LF.
void UseBinaryStandardOutput();

#endif  // UMFRAGE_BINARY_OUTPUT_H_
