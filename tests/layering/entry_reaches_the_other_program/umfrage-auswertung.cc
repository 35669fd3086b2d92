#include "questionnaire/console.h"
