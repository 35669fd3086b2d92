#include "evaluation/output/o.h"
#include "evaluation/reading/e.h"
