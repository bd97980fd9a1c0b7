// Stand-in servers on loopback. Prints the addresses it serves on, then runs until SIGINT or SIGTERM.
#include "Backend.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <pthread.h>

int main(int a_argc, char** a_argv)
{
    // A faulty option as well as a failure to serve ends the program with its message.
    try
    {
        CLI::App app{"Stand-in servers for the Morvale client, on loopback.", "morvale-backend"};
        backend::Backend::Options options;
        std::string contentDir, stateDir;
        app.add_option("--content-dir", contentDir, "The packed content (holding AssetBundles/)")->required();
        app.add_option("--state-dir", stateDir, "Where accounts and other data are kept")->required();
        app.add_option("--http-port", options.httpPort, "Port of the web API and content server (default: a free one)");
        uint32_t matchSeconds = options.game.matchMs / 1000;
        app.add_option("--match-seconds", matchSeconds, "How long a match lasts before the larger base wins")
            ->check(CLI::Range(10u, 3600u));
        CLI11_PARSE(app, a_argc, a_argv);
        options.game.matchMs = matchSeconds * 1000;
        options.contentDir = contentDir;
        options.stateDir = stateDir;

        // Wait for the signals on this thread; the servers' threads must not receive them.
        sigset_t signals;
        sigemptyset(&signals);
        sigaddset(&signals, SIGINT);
        sigaddset(&signals, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &signals, nullptr);

        std::filesystem::create_directories(options.stateDir);
        backend::Backend server(options);
        server.Start();
        // The content line comes last: ./play reads the addresses once it is there. The server tokens name the home
        // listener; its line, and the game listener's, are for a developer's eyes.
        std::printf("home 127.0.0.1:%u\ngame 127.0.0.1:%u\n", unsigned(server.HomePort()), unsigned(server.GamePort()));
        std::printf("api %s\ncontent %s\n", server.BaseUrl().c_str(), server.BaseUrl().c_str());
        std::fflush(stdout);
        int received = 0;
        sigwait(&signals, &received);
        server.Stop();
    }
    catch (const std::exception& failure)
    {
        std::fprintf(stderr, "morvale-backend: %s\n", failure.what());
        return 1;
    }
    return 0;
}
