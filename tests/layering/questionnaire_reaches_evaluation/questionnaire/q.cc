  #  include "evaluation/counting/tally.h"
