#include "testing/temp_dir.h"
