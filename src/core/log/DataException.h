#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace morvale
{

/// Key-value pairs that a failure carries into its crash report, in order. A mix-in: any exception class may derive
/// from it beside std::exception. A key without a value is allowed here but ends the report that meets it.
class ExceptionData
{
public:
    using Entry = std::pair<std::string, std::optional<std::string>>;

    virtual ~ExceptionData() = default;

    std::vector<Entry> data;
};

/// A failure with data for its crash report.
class DataException : public std::runtime_error, public ExceptionData
{
public:
    explicit DataException(const std::string& a_message, std::vector<Entry> a_data = {}) : std::runtime_error(a_message)
    {
        data = std::move(a_data);
    }

    /// Adds one pair, for building the exception where it is thrown.
    DataException& With(std::string a_key, std::optional<std::string> a_value)
    {
        data.emplace_back(std::move(a_key), std::move(a_value));
        return *this;
    }
};

} // namespace morvale
