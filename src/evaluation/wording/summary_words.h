// The summary's words that the table and the HTML report both write: what was read and
// what of it could be counted. In UTF-8; each format turns them into its character set
// and escapes them in its own way.
#ifndef UMFRAGE_EVALUATION_WORDING_SUMMARY_WORDS_H_
#define UMFRAGE_EVALUATION_WORDING_SUMMARY_WORDS_H_

inline constexpr char kCodesRead[] = "Teilnehmercodes gelesen";
inline constexpr char kInSubgroup[] = "davon in der Teilgruppe";
inline constexpr char kNotInSubgroup[] = "nicht in der Teilgruppe";
inline constexpr char kUndecodable[] = "nicht entschlüsselbar";
// "keine Antwort lesbar" is such a code's status: StatusText(StatusKind::kNoNumberRead).
inline constexpr char kShortOrNegative[] = "Antwortzahl kurz oder negativ";
// Before the subgroup (SubgroupText), and a period after it.
inline constexpr char kShownSubgroup[] = "Gezeigt werden ";

#endif  // UMFRAGE_EVALUATION_WORDING_SUMMARY_WORDS_H_
