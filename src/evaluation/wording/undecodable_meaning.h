// What "nicht entschlüsselbar" means for the operator.
#ifndef UMFRAGE_EVALUATION_WORDING_UNDECODABLE_MEANING_H_
#define UMFRAGE_EVALUATION_WORDING_UNDECODABLE_MEANING_H_

// In one sentence, in UTF-8, shown wherever such codes were read.
extern const char kUndecodableMeaning[];

#endif  // UMFRAGE_EVALUATION_WORDING_UNDECODABLE_MEANING_H_
