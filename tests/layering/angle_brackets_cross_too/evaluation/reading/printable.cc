#include <string>
#include <sys/stat.h>

#include <evaluation/entry/comparison.h>
