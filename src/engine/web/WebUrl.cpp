/*
 * Works on addresses as plain text and opens nothing itself. The page first makes a reference
 * absolute with Resolve, then has KindOf and MayFetch judge the result, and finally turns a file
 * address into a path with FilePath. An address without a scheme counts as a file throughout, so
 * the order matters: a relative reference judged before it is resolved would pass for a local
 * file.
 */
#include "engine/web/WebUrl.h"

#include <cctype>
#include <vector>

namespace engine::web
{

namespace
{

// a_prefix must be in lower case, as only the text is lowered.
bool StartsWithNoCase(std::string_view a_text, std::string_view a_prefix)
{
    if (a_text.size() < a_prefix.size())
        return false;
    for (size_t i = 0; i < a_prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a_text[i])) != a_prefix[i])
            return false;
    return true;
}

/// The scheme of an absolute address ("http", "file"), or empty for a relative reference.
std::string_view SchemeOf(std::string_view a_url)
{
    for (size_t i = 0; i < a_url.size(); ++i)
    {
        const char c = a_url[i];
        if (c == ':')
            return i > 0 ? a_url.substr(0, i) : std::string_view{};
        // A scheme starts with a letter, and any other character before the colon rules it out:
        // "mailto:x" gives "mailto", while "a/b:c" stops at the slash and is relative.
        const bool allowed =
            std::isalpha(static_cast<unsigned char>(c)) ||
            (i > 0 && (std::isdigit(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.'));
        if (!allowed)
            return {};
    }
    return {};
}

std::string_view WithoutQuery(std::string_view a_url)
{
    const size_t end = a_url.find_first_of("?#");
    return end == std::string_view::npos ? a_url : a_url.substr(0, end);
}

/// Joins a_path (starting with '/') and removes "." and ".." steps; ".." at the root stays at the root.
std::string NormalisePath(std::string_view a_path)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    // The bound is inclusive so that the empty piece after a final slash is visited too; start
    // then passes the end and the loop stops.
    while (start <= a_path.size())
    {
        size_t end = a_path.find('/', start);
        if (end == std::string_view::npos)
            end = a_path.size();
        const std::string_view part = a_path.substr(start, end - start);
        // For "/a/b/../c.png" the step back removes "b", which leaves "/a/c.png". Empty pieces are
        // dropped, so doubled slashes collapse into one.
        if (part == "..")
        {
            if (!parts.empty())
                parts.pop_back();
        }
        else if (!part.empty() && part != ".")
            parts.push_back(part);
        start = end + 1;
    }
    std::string result;
    for (const std::string_view part : parts)
        result.append("/").append(part);
    // A path that ends in a slash or a dot step names a folder and keeps its final slash:
    // "/a/b/.." becomes "/a/".
    const bool folder = a_path.ends_with('/') || a_path.ends_with("/.") || a_path.ends_with("/..");
    if (result.empty() || folder)
        result.push_back('/');
    return result;
}

} // namespace

EUrlKind KindOf(std::string_view a_url)
{
    if (StartsWithNoCase(a_url, "http://") || StartsWithNoCase(a_url, "https://"))
        return EUrlKind::Remote;
    if (StartsWithNoCase(a_url, "file:"))
        return EUrlKind::File;
    // Other schemes, such as "mailto:" or "data:", are neither web nor file.
    return SchemeOf(a_url).empty() ? EUrlKind::File : EUrlKind::Other;
}

std::string Resolve(std::string_view a_base, std::string_view a_reference)
{
    // An absolute reference is returned exactly as written, without normalising.
    if (!SchemeOf(a_reference).empty())
        return std::string(a_reference);
    if (a_reference.starts_with("//"))
    {
        const std::string_view scheme = SchemeOf(a_base);
        return std::string(scheme.empty() ? "https" : scheme) + ":" + std::string(a_reference);
    }

    // Split the base into what stays (scheme and host) and its path.
    const std::string_view base = WithoutQuery(a_base);
    std::string prefix;
    std::string_view path = base;
    if (KindOf(base) == EUrlKind::Remote)
    {
        const size_t hostStart = base.find("://") + 3;
        const size_t pathStart = base.find('/', hostStart);
        prefix = std::string(base.substr(0, pathStart == std::string_view::npos ? base.size() : pathStart));
        path = pathStart == std::string_view::npos ? std::string_view("/") : base.substr(pathStart);
    }
    else if (StartsWithNoCase(base, "file://"))
    {
        prefix = "file://";
        path = base.substr(7);
    }
    else if (StartsWithNoCase(base, "file:"))
    {
        prefix = "file:";
        path = base.substr(5);
    }
    const bool absolutePath = path.starts_with('/');

    // Such a reference keeps the base's file name, which the joining below would drop:
    // "a.html?x=1" with "?x=2" gives "a.html?x=2".
    if (a_reference.empty() || a_reference.starts_with('#') || a_reference.starts_with('?'))
        return std::string(a_base.substr(0, base.size())) + std::string(a_reference);

    const std::string_view reference = a_reference;
    // The query and fragment are set aside, so that dots and slashes in them are not treated as
    // path steps.
    const size_t split = reference.find_first_of("?#");
    const std::string_view referencePath = reference.substr(0, split);
    const std::string_view tail = split == std::string_view::npos ? std::string_view{} : reference.substr(split);

    std::string joined;
    if (referencePath.starts_with('/'))
        joined = std::string(referencePath);
    else
    {
        const size_t slash = path.rfind('/');
        const std::string_view folder =
            slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash + 1);
        // Path "/news/a.html" with "../img/b.png" joins to "//news/../img/b.png", which normalises
        // to "/img/b.png"; the doubled slash does no harm.
        joined = "/" + std::string(folder) + std::string(referencePath);
    }
    std::string normalised = NormalisePath(joined);
    // A relative base ("News.html") stays relative: the leading slash was only there for the normalising.
    if (!absolutePath && !referencePath.starts_with('/') && prefix.empty())
        normalised.erase(0, 1);
    return prefix + normalised + std::string(tail);
}

// Both arguments should be resolved addresses. Local pages may fetch files and web addresses,
// remote pages only web addresses, and other schemes are refused to all.
bool MayFetch(std::string_view a_page, std::string_view a_reference)
{
    const EUrlKind target = KindOf(a_reference);
    if (target == EUrlKind::Other)
        return false;
    return !(KindOf(a_page) == EUrlKind::Remote && target == EUrlKind::File);
}

std::string FilePath(std::string_view a_url)
{
    // The query is cut before decoding, so an escaped "%3F" ends up as a question mark in the file
    // name.
    std::string_view path = WithoutQuery(a_url);
    if (StartsWithNoCase(path, "file://"))
        path.remove_prefix(7);
    else if (StartsWithNoCase(path, "file:"))
        path.remove_prefix(5);
    std::string result;
    for (size_t i = 0; i < path.size(); ++i)
    {
        const auto hex = [](char a_c) -> int
        {
            if (a_c >= '0' && a_c <= '9')
                return a_c - '0';
            if (a_c >= 'a' && a_c <= 'f')
                return a_c - 'a' + 10;
            if (a_c >= 'A' && a_c <= 'F')
                return a_c - 'A' + 10;
            return -1;
        };
        // "%20" gives 2 * 16 + 0 = 32, a space. A percent sign without two hex digits after it, as
        // in "100%", is kept as it is.
        if (path[i] == '%' && i + 2 < path.size() && hex(path[i + 1]) >= 0 && hex(path[i + 2]) >= 0)
        {
            result.push_back(static_cast<char>(hex(path[i + 1]) * 16 + hex(path[i + 2])));
            // Steps over the two digits, so decoded text is not decoded again: "%2520" becomes
            // "%20".
            i += 2;
        }
        else
            result.push_back(path[i]);
    }
    return result;
}

// Touches nothing but spaces, so escapes already present are not escaped twice; "a b" becomes
// "a%20b", which FilePath turns back.
std::string EscapeSpaces(std::string_view a_text)
{
    std::string result;
    for (const char c : a_text)
    {
        if (c == ' ')
            result.append("%20");
        else
            result.push_back(c);
    }
    return result;
}

} // namespace engine::web
