  #  include "evaluation/tally.h"
