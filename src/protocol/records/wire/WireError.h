#pragma once

#include <stdexcept>
#include <string>

namespace morvale
{

enum class EWireFailure
{
    /// The body ended before a number, a flag, a count, a text or an array's items were complete.
    ShortBody,
    /// An arr32 count of 2^31 or more, refused before any item is read.
    CountOverflow,
    /// A text or an array given to a writer that its count cannot express.
    TooLong,
    /// A record given to a writer or a packet given to a reader of another message.
    WrongMessage,
};

/// A message that cannot be read or written. Reading stops at the first one, so a record is never half-filled for
/// its handler; writing stops before any byte is handed on.
class WireError : public std::runtime_error
{
public:
    WireError(EWireFailure a_failure, const std::string& a_what) : std::runtime_error(a_what), failure(a_failure) {}

    EWireFailure failure;
};

} // namespace morvale
