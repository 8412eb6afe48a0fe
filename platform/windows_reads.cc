#include "platform/windows_reads.h"

namespace trivelandoram {

ReadMeaning meaningOfRead(HandleKind kind, bool succeeded, std::uint32_t error, std::size_t got) {
  if (succeeded) return got > 0 ? ReadMeaning::kBytes : ReadMeaning::kEnd;
  if (kind == HandleKind::kPipe && error == kErrorBrokenPipe) return ReadMeaning::kEnd;
  if (kind == HandleKind::kFile && error == kErrorHandleEof) return ReadMeaning::kEnd;
  return ReadMeaning::kFailure;
}

}  // namespace trivelandoram
