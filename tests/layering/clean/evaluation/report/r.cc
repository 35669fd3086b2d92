#include "evaluation/e.h"
