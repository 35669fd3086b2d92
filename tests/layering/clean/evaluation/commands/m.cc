#include "evaluation/report/r.h"
#include "evaluation/entry/t.h"
