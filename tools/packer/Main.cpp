#include "Packer.h"

#include "app/ContentClasses.h"

#include <cstdio>
#include <exception>

// morvale-packer <content folder> <output folder>: checks the content sources and writes the bundles; a fault in the
// sources is printed as "file:line: message" and fails the build.
int main(int a_argc, char** a_argv)
{
    if (a_argc != 3)
    {
        std::fprintf(stderr, "usage: morvale-packer <content folder> <output folder>\n");
        return 2;
    }
    try
    {
        RegisterContentClasses();
        const packer::PackResult result = packer::Pack(a_argv[1], a_argv[2]);
        for (const std::string& error : result.errors)
            std::fprintf(stderr, "%s\n", error.c_str());
        if (!result.Ok())
        {
            std::fprintf(stderr, "morvale-packer: %zu fault(s) in the content, nothing written\n",
                         result.errors.size());
            return 1;
        }
        for (const auto& [name, hash] : result.bundles)
            std::printf("%-24s %s\n", name.c_str(), hash.c_str());
        return 0;
    }
    catch (const std::exception& failure)
    {
        std::fprintf(stderr, "morvale-packer: %s\n", failure.what());
        return 1;
    }
}
