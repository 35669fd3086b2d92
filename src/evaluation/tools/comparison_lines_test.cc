#include "evaluation/tools/comparison_lines.h"

#include <gtest/gtest.h>
