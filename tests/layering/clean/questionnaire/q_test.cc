#include "testing/t.h"
