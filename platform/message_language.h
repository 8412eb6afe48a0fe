// The language of the texts that follow the user's own (--help, --version):
// the message locale decides, as GNU programs have it.
#pragma once

#include <functional>

#include "io/process_streams.h"

namespace trivelandoram {

// The language of --help and --version for the environment `variable` gives
// (nullptr for unset): the first set, non-empty one of LANGUAGE (its first
// non-empty entry), LC_ALL, LC_MESSAGES, LANG; Hungarian where it names
// Hungarian ("hu", "hu_HU.UTF-8", the alias "hungarian"), else English.
// Never fails.
Language messageLanguage(const std::function<const char*(const char*)>& variable);

}  // namespace trivelandoram
