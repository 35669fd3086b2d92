#include "evaluation/reading/e.h"
