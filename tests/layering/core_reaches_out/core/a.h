#include "evaluation/tally.h"
