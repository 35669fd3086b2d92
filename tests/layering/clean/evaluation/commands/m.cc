#include "evaluation/report/r.h"
#include "evaluation/tools/t.h"
