// How the reports name an answer in a question's results.
#ifndef UMFRAGE_EVALUATION_WORDING_ANSWER_LABEL_H_
#define UMFRAGE_EVALUATION_WORDING_ANSWER_LABEL_H_

#include <string>

#include "core/output_charset.h"
#include "evaluation/reading/decoded_code.h"

// The label of an answer in a question's results: its option text as the catalogue has it
// (ISO 8859-1), or what it stands for, in `charset` ("ungültig").
std::string AnswerLabel(int question, Answer answer, Charset charset);

#endif  // UMFRAGE_EVALUATION_WORDING_ANSWER_LABEL_H_
