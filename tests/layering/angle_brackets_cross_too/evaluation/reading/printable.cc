#include <string>
#include <sys/stat.h>

#include <evaluation/tools/comparison.h>
