// zavikom-content-server: serves a content folder to the app during development.
#include <pthread.h>

#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "server/ContentServer.h"
#include "server/FeedbackApi.h"

namespace {

constexpr int DEFAULT_PORT = 8080;

constexpr const char* USAGE =
    "usage: zavikom-content-server --content DIR [--host HOST] [--port N] [--db FILE]\n"
    "       zavikom-content-server approve REVIEW_ID --db FILE\n"
    "       zavikom-content-server reject REVIEW_ID --db FILE\n"
    "\n"
    "  --content DIR  the content folder: DIR/api/<name>.json and DIR/storage/<path>\n"
    "  --host HOST    address to listen on (default 127.0.0.1)\n"
    "  --port N       port to listen on (default 8080; 0 picks a free one)\n"
    "  --db FILE      the reviews of the feedback API (default DIR-feedback.sqlite3 beside DIR);\n"
    "                 their photos go to a folder beside it\n"
    "\n"
    "The first line on standard output is \"port N\" with the port in use.\n"
    "approve gives a review its promo code, which the app then shows; it prints the code.\n"
    "reject lets the review's address write again.\n";

// As ParseOptions returns them: Content is a folder that existed when checked, and Port lies
// between 0 and 65535.
struct Options {
    std::filesystem::path Content;
    std::filesystem::path Db;
    std::string Host = "127.0.0.1";
    int Port = DEFAULT_PORT;
};

// Exits with status 2 for a wrong command line, apart from the 1 used for failures at work.
// Callers rely on its not returning: they use the checked value right after it.
[[noreturn]] void Fail(const std::string& message) {
    std::cerr << "zavikom-content-server: " << message << "\n\n" << USAGE;
    std::exit(2);
}

// Five digits at most keep stoi in range, so it cannot throw; the upper limit is then tested on
// the number. "00080" gives 80, while "65536", "-1" and an empty text give nothing.
std::optional<int> ParsePort(const std::string& text) {
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    const int port = std::stoi(text);
    if (port > 65535) return std::nullopt;
    return port;
}

// Takes "--name value" and "--name=value" in any order; a name given twice keeps its last value.
// What depends on several options is checked after the loop.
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
        // Splits at the first equals sign, so the value may contain more of them. An unknown name
        // in this form, such as "--x=1", gets through here and is caught by the last branch below.
        if (const auto eq = arg.find('='); arg.starts_with("--") && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg.resize(eq);
        } else if (arg == "--content" || arg == "--host" || arg == "--port" || arg == "--db") {
            if (i + 1 >= argc) Fail(arg + " needs a value");
            value = argv[++i];
        } else {
            Fail("unknown option " + arg);
        }

        if (arg == "--content") {
            options.Content = value;
            haveContent = true;
        } else if (arg == "--db") {
            if (value.empty()) Fail("--db needs a value");
            options.Db = value;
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
    // With an error code, a path that cannot be examined counts as missing; the throwing form
    // would escape, as no handler surrounds this call.
    std::error_code error;
    if (!std::filesystem::is_directory(options.Content, error)) {
        Fail("the content folder " + options.Content.string() + " does not exist");
    }
    // The default is derived from the content folder, so it has to wait until that is known.
    if (options.Db.empty()) options.Db = server::FeedbackStore::DefaultFileFor(options.Content);
    return options;
}

// `approve ID --db FILE` and `reject ID --db FILE`.
int ReviewCommand(int argc, char** argv) {
    // Relies on main having checked that argv[1] is there and is one of the two commands. Returns
    // 0 when the store did the work and 1 when it could not; wrong arguments exit through Fail.
    const std::string command = argv[1];
    std::string id, db;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        // A "--db" with nothing after it fails this test and, as it begins with a dash, ends up as
        // an unknown argument.
        if (arg == "--db" && i + 1 < argc) {
            db = argv[++i];
        } else if (arg.starts_with("--db=")) {
            db = arg.substr(5);
        } else if (id.empty() && !arg.starts_with("-")) {
            id = arg;
        } else {
            Fail("unknown argument " + arg + " for " + command);
        }
    }
    // Eighteen digits fit a long long, so stoll below cannot throw.
    if (id.empty() || id.size() > 18 || id.find_first_not_of("0123456789") != std::string::npos)
        Fail(command + " wants a review's number");
    if (db.empty()) Fail(command + " needs --db FILE");
    if (!std::filesystem::is_regular_file(db)) Fail("there is no review store " + db);
    try {
        // Only a store that is there: a mistyped --db makes nothing new.
        server::FeedbackStore store(db, server::FeedbackStore::Open::ExistingOnly);
        std::string error, code;
        const long long number = std::stoll(id);
        // Approve fills in the code on success, and either call explains a failure through error,
        // so one check serves both.
        const bool ok = command == "approve" ? store.Approve(number, code, error) : store.Reject(number, error);
        if (!ok) {
            std::cerr << "zavikom-content-server: " << error << "\n";
            return 1;
        }
        if (command == "approve")
            std::cout << "review " << number << " approved; promo code " << code << std::endl;
        else
            std::cout << "review " << number << " rejected" << std::endl;
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "zavikom-content-server: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    // The commands are recognised only as the first argument; anything else is read as options for
    // serving.
    if (argc > 1 && (std::string_view(argv[1]) == "approve" || std::string_view(argv[1]) == "reject"))
        return ReviewCommand(argc, argv);
    const Options options = ParseOptions(argc, argv);

    // Block the stop signals before any thread starts, so every thread inherits the mask and
    // only sigwait below sees them; stopping then happens on the main thread, not in a handler.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    server::ContentServer contentServer(options.Content);
    std::unique_ptr<server::FeedbackStore> reviews;
    int port = 0;
    try {
        // The store is opened and its routes added before Start, so no request can come in while
        // the feedback routes are still missing.
        reviews = std::make_unique<server::FeedbackStore>(options.Db);
        server::AddFeedbackRoutes(contentServer, *reviews);
        port = contentServer.Start(options.Host, options.Port);
    } catch (const std::exception& e) {
        std::cerr << "zavikom-content-server: " << e.what() << "\n";
        return 1;
    }
    // Start's result is printed, not the option, because port 0 asks for a free one. std::endl
    // flushes, so a program reading through a pipe sees the line at once; the rest goes to
    // standard error.
    std::cout << "port " << port << std::endl;
    std::cerr << "serving " << std::filesystem::absolute(options.Content).string() << " on http://" << options.Host
              << ":" << port << "\n"
              << "reviews in " << std::filesystem::absolute(options.Db).string() << "\n";

    int signal = 0;
    // A signal that came during start-up has stayed pending because it is blocked, and sigwait
    // returns it at once.
    sigwait(&stopSignals, &signal);
    std::cerr << "stopping (" << (signal == SIGINT ? "SIGINT" : "SIGTERM") << ")\n";
    // Stops the server while the store still exists: reviews was declared later than
    // contentServer, so it is destroyed first when main returns.
    contentServer.Stop();
    return 0;
}
