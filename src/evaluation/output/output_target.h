// Whether an evaluation's output may go to a name given with -o.
#ifndef UMFRAGE_EVALUATION_OUTPUT_OUTPUT_TARGET_H_
#define UMFRAGE_EVALUATION_OUTPUT_OUTPUT_TARGET_H_

#include <string>
#include <vector>

// Why the output cannot go to `output`, in UTF-8; "" when it can. A folder cannot take
// it; an input's own name (also through a link or a second name), or the file standard
// input reads where an input is "-", would lose the codes the output is made from; the
// file standard error writes, the messages.
std::string OutputProblem(const std::string& output, const std::vector<std::string>& inputs);

#endif  // UMFRAGE_EVALUATION_OUTPUT_OUTPUT_TARGET_H_
