// zavikom-content-server: serves a content folder to the app during development.
#include <pthread.h>

#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "server/ContentServer.h"

namespace {

constexpr int DEFAULT_PORT = 8080;

constexpr const char* USAGE =
    "usage: zavikom-content-server --content DIR [--host HOST] [--port N]\n"
    "\n"
    "  --content DIR  the content folder: DIR/api/<name>.json and DIR/storage/<path>\n"
    "  --host HOST    address to listen on (default 127.0.0.1)\n"
    "  --port N       port to listen on (default 8080; 0 picks a free one)\n"
    "\n"
    "The first line on standard output is \"port N\" with the port in use.\n";

struct Options {
    std::filesystem::path Content;
    std::string Host = "127.0.0.1";
    int Port = DEFAULT_PORT;
};

[[noreturn]] void Fail(const std::string& message) {
    std::cerr << "zavikom-content-server: " << message << "\n\n" << USAGE;
    std::exit(2);
}

std::optional<int> ParsePort(const std::string& text) {
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    const int port = std::stoi(text);
    if (port > 65535) return std::nullopt;
    return port;
}

Options ParseOptions(int argc, char** argv) {
    Options options;
    bool haveContent = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            std::cout << USAGE;
            std::exit(0);
        }
        std::string value;
        if (const auto eq = arg.find('='); arg.starts_with("--") && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg.resize(eq);
        } else if (arg == "--content" || arg == "--host" || arg == "--port") {
            if (i + 1 >= argc) Fail(arg + " needs a value");
            value = argv[++i];
        } else {
            Fail("unknown option " + arg);
        }

        if (arg == "--content") {
            options.Content = value;
            haveContent = true;
        } else if (arg == "--host") {
            if (value.empty()) Fail("--host needs a value");
            options.Host = value;
        } else if (arg == "--port") {
            const auto port = ParsePort(value);
            if (!port) Fail("--port wants a number from 0 to 65535, not \"" + value + "\"");
            options.Port = *port;
        } else {
            Fail("unknown option " + arg);
        }
    }
    if (!haveContent) Fail("--content DIR is required");
    std::error_code error;
    if (!std::filesystem::is_directory(options.Content, error)) {
        Fail("the content folder " + options.Content.string() + " does not exist");
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = ParseOptions(argc, argv);

    // Block the stop signals before any thread starts, so every thread inherits the mask and
    // only sigwait below sees them; stopping then happens on the main thread, not in a handler.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    server::ContentServer contentServer(options.Content);
    int port = 0;
    try {
        port = contentServer.Start(options.Host, options.Port);
    } catch (const std::exception& e) {
        std::cerr << "zavikom-content-server: " << e.what() << "\n";
        return 1;
    }
    std::cout << "port " << port << std::endl;
    std::cerr << "serving " << std::filesystem::absolute(options.Content).string() << " on http://" << options.Host
              << ":" << port << "\n";

    int signal = 0;
    sigwait(&stopSignals, &signal);
    std::cerr << "stopping (" << (signal == SIGINT ? "SIGINT" : "SIGTERM") << ")\n";
    contentServer.Stop();
    return 0;
}
