// The language of the texts that follow the user's own (--help, --version):
// the message locale decides, as GNU programs have it.
#pragma once

#include <functional>

#include "io/process_streams.h"

namespace trivelandoram {

// The language of --help and --version for the environment `variable` gives
// (nullptr for unset), by gettext's rules: the message locale is the first
// set, non-empty one of LC_ALL, LC_MESSAGES and LANG (none: C). Under C or
// POSIX it is English. Otherwise LANGUAGE, a list like "de:hu_HU:en", is
// followed to its first non-empty entry that names Hungarian ("hu",
// "hu_HU.UTF-8", the alias "hungarian") or English (also "C"), and is
// English where none does; without LANGUAGE (or with nothing but colons in
// it) the locale decides: Hungarian where it names Hungarian, else English.
// Never fails.
Language messageLanguage(const std::function<const char*(const char*)>& variable);

}  // namespace trivelandoram
