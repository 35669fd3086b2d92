#include "questionnaire/survey.h"
