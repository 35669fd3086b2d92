#include "questionnaire/q.h"
