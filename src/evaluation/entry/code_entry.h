// Codes typed in one at a time, each checked as the evaluation checks it and on the disk
// before the next is asked for: the operator's safeguard against slips while the paper
// slips are still at hand.
#ifndef UMFRAGE_EVALUATION_ENTRY_CODE_ENTRY_H_
#define UMFRAGE_EVALUATION_ENTRY_CODE_ENTRY_H_

#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

// What became of a line given to a CodeStore.
enum class Stored {
  kWhole,     // written and on the disk
  kNothing,   // not in the file: nothing written, or what was written cut off again
  kUnsynced,  // in the file, but the disk did not confirm it (a failed fsync)
  kTorn,      // partly written, and the file could not be cut back to its length before
};

// What became of a line, and for all but kWhole the errno value of the failure.
struct Appended {
  Stored stored;
  int error;
};

// Where accepted codes go: one line at a time, each on the disk when Append returns.
class CodeStore {
 public:
  virtual ~CodeStore() = default;
  virtual Appended Append(std::string_view bytes) = 0;
};

// How an errno value is said to the operator, in UTF-8 ("Datenträger voll"): given by the
// command layer, which words every file error.
using FileErrorWords = std::string (*)(int error_number);

// What a code file holds already.
struct ExistingCodes {
  std::uint64_t codes = 0;
  std::uint64_t rejected = 0;  // lines that are neither codes nor blank
  std::optional<std::int32_t> last_code;
  bool ends_open = false;  // its last line has no line end
  bool crlf = false;       // its lines end in CR LF
  bool utf16 = false;      // saved as UTF-16, where appended ASCII would not fit
  bool exists = false;
  bool has_lines = false;  // holds anything, codes or not
};

// Reads a code file to the end; false on a read error.
bool InspectCodeFile(std::istream& in, ExistingCodes& existing);

struct EntryOutcome {
  std::uint64_t added = 0;
  // Why the entry ended before the operator ended it, for the error message after the
  // file's name ("Schreiben fehlgeschlagen (Datenträger voll); ..."); "" when it did not.
  std::string failure;
  // A read error that ended the input ("Lesefehler; 2 Codes wurden gespeichert"), for the
  // caller to say after standard input's name unless it was its own interrupt; "" for none.
  std::string read_failure;
};

// The dialogue: asks for codes on `out`, reads them and the answers to its questions from
// `in`, and appends each accepted code, with `line_end`, to `store`, saying its failures
// in `file_error_words`. It ends at an empty line once confirmed, at the end of the input
// or a read error, or when the store fails, the output cannot be written (before any code
// is stored unconfirmed) or memory runs out.
EntryOutcome EnterCodes(std::istream& in, std::ostream& out, CodeStore& store,
                        std::string_view shown_name, const ExistingCodes& existing,
                        std::string_view line_end, FileErrorWords file_error_words);

#endif  // UMFRAGE_EVALUATION_ENTRY_CODE_ENTRY_H_
