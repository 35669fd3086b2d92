#include "core/console_input.h"

// A terminal sends the bytes of the user's locale, which names on POSIX are.
TypedInUtf8::TypedInUtf8(std::istream& in) : in_(in) {}
