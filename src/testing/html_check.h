// A strict check of the HTML the reports write: every element closed in order, every
// attribute quoted, every '&' an entity, and no tag or style that reaches outside the
// document (text may say "src=" or "http://": a line of a code file shown can).
#ifndef UMFRAGE_TESTING_HTML_CHECK_H_
#define UMFRAGE_TESTING_HTML_CHECK_H_

#include <string>
#include <string_view>

// What is wrong with the document, or "" when nothing is.
std::string HtmlProblem(std::string_view html);

#endif  // UMFRAGE_TESTING_HTML_CHECK_H_
