// Standard input, output and error as a program that opens files needs them: open.
#ifndef UMFRAGE_CORE_STANDARD_DESCRIPTORS_H_
#define UMFRAGE_CORE_STANDARD_DESCRIPTORS_H_

// Opens the null device (/dev/null, NUL) on each of descriptors 0, 1 and 2 that is closed,
// so that no file the program opens later becomes one of them and takes what is written to
// standard output or error. To be called first thing in main.
void OpenClosedStandardDescriptors();

#endif  // UMFRAGE_CORE_STANDARD_DESCRIPTORS_H_
