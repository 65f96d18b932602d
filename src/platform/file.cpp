#include "platform/file.h"

#include "text/utf.h"

namespace pelmora {

FileError::FileError(FileFailure failure, std::u16string detail)
    : std::runtime_error(EncodeUtf8(detail)), failure_(failure), detail_(std::move(detail)) {}

}  // namespace pelmora
