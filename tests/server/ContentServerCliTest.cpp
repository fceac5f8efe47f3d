// The command line that scripts rely on: "port N" first on stdout, exit 2 on bad options, a
// clean exit on SIGTERM.
#include <gtest/gtest.h>
#include <httplib.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string SERVER = ZAVIKOM_BINARY_DIR "/bin/zavikom-content-server";

// A started server and the reading ends of its two pipes. Wait closes both, so the output has to
// be read before it.
struct Child {
    pid_t Pid = -1;
    FILE* Out = nullptr;  // the child's standard output
    FILE* Err = nullptr;  // the child's standard error
};

// Starts the server with the given arguments and returns at once, without waiting for it to be
// ready.
Child Spawn(const std::vector<std::string>& args) {
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0) throw std::runtime_error("pipe");
    Child child;
    child.Pid = fork();
    if (child.Pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        // Once the copies are in place the child needs none of the four originals.
        close(out[0]), close(out[1]), close(err[0]), close(err[1]);
        // execv wants pointers to non-const characters but does not write through them. The list
        // must end with a null pointer.
        std::vector<char*> argv{const_cast<char*>(SERVER.c_str())};
        for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(SERVER.c_str(), argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and buffered output
        // inherited from the test process, and 127 cannot be mistaken for the 2 of bad options.
        _exit(127);
    }
    // The parent has to let go of the writing ends, or reading would never come to an end after
    // the child exits.
    close(out[1]), close(err[1]);
    child.Out = fdopen(out[0], "r");
    child.Err = fdopen(err[0], "r");
    return child;
}

// Returns once the writing end is closed, which for a server means when it exits.
std::string ReadAll(FILE* file) {
    std::string text;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, file)) text.append(buffer, n);
    return text;
}

// Waits for the child and returns its exit code, or -signal when a signal ended it.
int Wait(Child& child) {
    // An exit with 2 gives 2, and a death by SIGTERM gives -15, so the two cannot be confused.
    int status = 0;
    waitpid(child.Pid, &status, 0);
    std::fclose(child.Out), std::fclose(child.Err);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

class ContentServerCli : public ::testing::Test {
protected:
    void SetUp() override {
        // The random number keeps runs side by side out of each other's folders.
        Content = fs::temp_directory_path() / ("zavikom-cli-" + std::to_string(std::random_device()()));
        fs::create_directories(Content / "api");
        std::ofstream(Content / "api" / "languages.json") << R"(["en","ru"])";
    }
    void TearDown() override {
        fs::remove_all(Content);
        // The reviews' store the server makes beside its content folder.
        const std::string store = Content.string() + "-feedback";
        fs::remove(store + ".sqlite3");
        fs::remove(store + ".sqlite3-wal");
        fs::remove(store + ".sqlite3-shm");
        fs::remove_all(store + "-photos");
    }

    fs::path Content;
};

TEST_F(ContentServerCli, PrintsItsPortFirstServesAndStopsCleanlyOnSigterm) {
    // Port 0 lets the system choose a free one, and the printed line is how the test learns which.
    auto child = Spawn({"--content", Content.string(), "--port", "0"});
    char line[64] = {};
    ASSERT_NE(std::fgets(line, sizeof line, child.Out), nullptr);
    int port = 0;
    ASSERT_EQ(std::sscanf(line, "port %d\n", &port), 1) << line;
    // sscanf is lax about spaces and a missing line end, so the line is compared whole as well.
    EXPECT_EQ(std::string(line), "port " + std::to_string(port) + "\n");

    httplib::Client client("127.0.0.1", port);
    auto res = client.Get("/api/languages");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->body, R"(["en","ru"])");

    kill(child.Pid, SIGTERM);
    // Nothing may follow the port line. Reading to the end also waits for the server to go.
    EXPECT_EQ(ReadAll(child.Out), "");
    EXPECT_NE(ReadAll(child.Err).find("GET /api/languages 200"), std::string::npos);
    // Zero and not -15: the server handled the signal and ended by itself.
    EXPECT_EQ(Wait(child), 0);
}

// Each file of `dir` with the size and a hash of its bytes, and each folder.
std::map<std::string, std::string> Listing(const fs::path& dir) {
    // Folders get a closing slash and an empty value, so a folder never looks like a file of the
    // same name. std::hash need not be the same in another run, but the listings compared here
    // come from one process.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (entry.is_directory()) {
            files[entry.path().lexically_relative(dir).string() + "/"] = "";
            continue;
        }
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(in), {});
        files[entry.path().lexically_relative(dir).string()] =
            std::to_string(bytes.size()) + " bytes, hash " + std::to_string(std::hash<std::string>()(bytes));
    }
    return files;
}

TEST_F(ContentServerCli, AFileThatIsNoReviewStoreIsRefusedWithNothingMadeBesideIt) {
    // Beside Content and not under it, so that the listing holds nothing but the stores; the test
    // removes it itself.
    const fs::path dir = Content.string() + "-stores";
    fs::create_directories(dir);
    std::ofstream(dir / "notes.txt") << "not a database, whatever its name says";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "other.sqlite3").c_str(), &db), SQLITE_OK);
    // Makes a genuine SQLite file without the reviews' table, unlike the plain text above. The
    // database is closed before the first listing, so the file no longer changes on its own.
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE other(x)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    const auto before = Listing(dir);
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const std::string notes = (dir / "notes.txt").string(), other = (dir / "other.sqlite3").string();
    const std::vector<Case> cases = {
        {{"approve", "1", "--db", notes}, "is not a review store"},
        {{"reject", "1", "--db", notes}, "is not a review store"},
        {{"approve", "1", "--db", other}, "holds no reviews"},
        {{"approve", "1", "--db", (dir / "missing.sqlite3").string()}, "there is no review store"},
        {{"--content", Content.string(), "--port", "0", "--db", notes}, "is not a review store"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        auto child = Spawn(c.args);
        EXPECT_EQ(ReadAll(child.Out), "");
        const auto err = ReadAll(child.Err);
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        EXPECT_NE(Wait(child), 0);
        // A database, journal or photo folder left by the refused command would show up here, as
        // would a changed byte in either file.
        EXPECT_EQ(Listing(dir), before);
    }
    fs::remove_all(dir);
}

TEST_F(ContentServerCli, BadOptionsExitWith2AndTheUsage) {
    // Nothing at all, a missing value, a missing folder, ports that are no number or out of range
    // (65535 is the highest), an unknown option and a stray word.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--content"},
        {"--content", (Content / "missing").string()},
        {"--content", Content.string(), "--port", "http"},
        {"--content", Content.string(), "--port", "65536"},
        {"--content", Content.string(), "--port=-1"},
        {"--content", Content.string(), "--verbose"},
        {"--content", Content.string(), "extra"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(testing::PrintToString(args));
        auto child = Spawn(args);
        // The complaint goes to standard error, so a script waiting for the port line reads
        // nothing.
        EXPECT_EQ(ReadAll(child.Out), "");
        const auto err = ReadAll(child.Err);
        EXPECT_NE(err.find("zavikom-content-server: "), std::string::npos) << err;
        EXPECT_NE(err.find("usage: zavikom-content-server --content DIR"), std::string::npos) << err;
        EXPECT_EQ(Wait(child), 2);
    }
}

}  // namespace
