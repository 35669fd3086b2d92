#include "core/text_encoding.h"

// Windows consoles and files take the texts as code page 1252, not by the C locale.
bool LocaleUsesUtf8() { return false; }
