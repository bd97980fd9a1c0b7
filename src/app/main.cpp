// The client: reads the command line and runs until a quit.
#include "app/Client.h"
#include "app/CommandLine.h"
#include "core/log/Logger.h"
#include "engine/scene/World.h"

#include <cstdio>

// Turns each outcome into an exit status. A set exitCode ends the program before a Client exists;
// a start scene that failed is reported after Run returns and gives 1, as does a std::exception
// thrown while booting or running.
int main(int a_argc, char** a_argv)
{
    const morvale::CommandLine line = morvale::CommandLine::Parse(a_argc, a_argv);
    if (line.exitCode)
        return *line.exitCode;
    try
    {
        morvale::Client client(line, {});
        morvale::Logger::SetArguments({a_argv, a_argv + a_argc});
        client.Run();
        if (client.StartSceneLoad().failed)
        {
            std::fprintf(stderr, "morvale: %s\n", client.StartSceneLoad().error.c_str());
            return 1;
        }
    }
    catch (const std::exception& failure)
    {
        std::fprintf(stderr, "morvale: %s\n", failure.what());
        return 1;
    }
    return 0;
}
