/*
 * Loads and replaces whole files as binary text, without changing line ends.
 */
#include "StateFile.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace backend
{

std::optional<std::string> ReadStateFile(const std::filesystem::path& a_file)
{
    if (!std::filesystem::exists(a_file))
        return std::nullopt;
    std::ifstream in(a_file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A failed open has set the stream's fail bit, so it throws here too.
    if (!in.good() && !in.eof())
        throw std::runtime_error("Cannot read " + a_file.string());
    return text.str();
}

void WriteStateFile(const std::filesystem::path& a_file, const std::string& a_text)
{
    const std::filesystem::path temporary = a_file.string() + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << a_text;
        // Flushing first brings out errors of buffered writes before the check. The block then
        // closes the file before it is renamed.
        out.flush();
        if (!out)
            throw std::runtime_error("Cannot write " + temporary.string());
    }
    std::filesystem::rename(temporary, a_file);
}

} // namespace backend
