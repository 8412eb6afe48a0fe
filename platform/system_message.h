// The system's own words for a Windows error code, as a failure line ends in
// them: in English where the system has them, so that failure lines stay
// English for scripts whatever language Windows speaks. Decided apart from
// the system's call so that the rule holds, and is tested, everywhere.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace trivelandoram {

// Language ids as FormatMessage takes them (MAKELANGID of winnt.h).
inline constexpr std::uint16_t kLanguageEnglishUs = 0x0409;
// The thread's language, then the user's, then the system's: what the user reads.
inline constexpr std::uint16_t kLanguageDefault = 0;

// One FormatMessage of the error for a language id: its UTF-16 text, or
// nothing where the call fails.
using MessageLookup = std::function<std::optional<std::u16string>(std::uint16_t language)>;

// The words for `error`: what `lookup` gives in US English; where that fails
// (a Windows without English messages says ERROR_RESOURCE_LANG_NOT_FOUND or
// ERROR_MUI_FILE_NOT_FOUND, and a code may lack only its English text), what
// it gives in the default language; where both fail, "Error N". In UTF-8,
// without the line end, the blanks and the full stop the system ends them
// with. Fails only as `lookup` does.
std::string systemMessageOf(std::uint32_t error, const MessageLookup& lookup);

}  // namespace trivelandoram
