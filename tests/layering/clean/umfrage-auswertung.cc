#include "evaluation/commands/m.h"
