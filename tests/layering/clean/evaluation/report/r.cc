#include "evaluation/counting/c.h"
