/*
 * Asks about the descriptor itself, so replacing std::cerr's buffer does not change the answer.
 */
#include <unistd.h>

#include "evaluation/commands/message_lines.h"

bool ErrorsGoToTerminal() { return isatty(STDERR_FILENO) != 0; }
