/*
 * Puts a real nginx, set up by the production configure script, in front of the feedback API and
 * sends it plain HTTP requests first and then a whole session of the app. What the session did is
 * judged afterwards from nginx's access log and the API's photo folder, so both servers must
 * outlive the app. A second test fills in the systemd unit and hands it to systemd's own tools.
 * Each test is skipped when the program it rests on is not installed.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <thread>

#include "feedback/FeedbackFixture.h"
#include "support/AppSession.h"
#include "support/DemoServer.h"
#include "support/RunApp.h"

// The shipped production files at work: Debian's nginx with the site of server/production
// filled in for a folder holding the demo content, the feedback API behind it, and the real
// program against it; and the feedback API's systemd unit checked by systemd itself.

namespace fs = std::filesystem;

namespace {

const fs::path PRODUCTION = fs::path(ZAVIKOM_SOURCE_DIR) / "server" / "production";

// A file that is missing or cannot be opened reads as an empty string, so the log readers below
// can be called before nginx has written anything.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The program's full path from PATH or the system folders, where Debian puts nginx; empty
// when it is not installed.
fs::path FindProgram(const std::string& name) {
    // A null from getenv would be undefined behaviour for the stream's string, so an unset PATH
    // becomes an empty one and only the system folders are searched.
    std::stringstream path(std::getenv("PATH") ? std::getenv("PATH") : "");
    std::vector<std::string> folders;
    for (std::string folder; std::getline(path, folder, ':');) folders.push_back(folder);
    for (const char* folder : {"/usr/sbin", "/sbin", "/usr/bin"}) folders.push_back(folder);
    for (const auto& folder : folders) {
        const fs::path file = fs::path(folder) / name;
        // An empty PATH entry, as in the middle of "/a::/b", would turn into a bare relative name
        // and look in the current folder; it is passed over.
        if (!folder.empty() && ::access(file.c_str(), X_OK) == 0) return file;
    }
    return {};
}

// Gives the command's own exit code, for example 3 for "exit 3", and -1 when a signal ended it or
// the shell could not be started.
int Shell(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A port of 127.0.0.1 that was free a moment ago.
int FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    int port = 0;
    // The port field is still 0 here, which lets the kernel pick a port, and getsockname then
    // tells which one. If either call fails the result is 0.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

// Removes the folder when the test ends, also after a failed ASSERT. The error_code form is used
// because an exception leaving a destructor would end the process. Declare it before the servers
// that write into the folder: locals are destroyed in reverse order, so it then runs after they
// have stopped.
struct Tidy {
    fs::path Dir;
    ~Tidy() {
        std::error_code error;
        fs::remove_all(Dir, error);
    }
};

// nginx in the foreground with a main configuration of the test's own around the shipped site,
// its files in `dir`. Stopped however the test ends, and with the test's process should that
// die first.
class Nginx {
public:
    Nginx(const fs::path& program, const fs::path& dir, const fs::path& site) : _dir(dir) {
        fs::create_directories(dir);
        // The stream is a temporary, closed at the end of this statement, so the configuration is
        // complete on disk before the fork. The pid file, logs and temp folders are placed in
        // `dir`, which lets an ordinary user run nginx beside one already on the machine.
        std::ofstream(dir / "nginx.conf") << "daemon off;\n"
                                          << "worker_processes 1;\n"
                                          << "pid " << (dir / "nginx.pid").string() << ";\n"
                                          << "error_log " << (dir / "error.log").string() << " notice;\n"
                                          // As root, nginx's workers run as Debian's www-data.
                                          << (::geteuid() == 0 ? "user www-data www-data;\n" : "")
                                          << "events { worker_connections 64; }\n"
                                          << "http {\n"
                                          << "  log_format ranges '$request_method $request_uri $status \"$http_range\" $body_bytes_sent';\n"
                                          << "  access_log " << (dir / "access.log").string() << " ranges;\n"
                                          << "  client_body_temp_path " << (dir / "body").string() << ";\n"
                                          << "  proxy_temp_path " << (dir / "proxy").string() << ";\n"
                                          << "  fastcgi_temp_path " << (dir / "fastcgi").string() << ";\n"
                                          << "  uwsgi_temp_path " << (dir / "uwsgi").string() << ";\n"
                                          << "  scgi_temp_path " << (dir / "scgi").string() << ";\n"
                                          << "  include " << site.string() << ";\n"
                                          << "}\n";
        // nginx takes the -p prefix as the base of relative paths, hence the closing slash. The
        // log is also given with -e so that errors met before the configuration is read land in
        // the same file.
        const std::string conf = (dir / "nginx.conf").string(), log = (dir / "error.log").string(), prefix = dir.string() + "/";
        _pid = ::fork();
        // The death signal is set in the child, where it survives the exec. If the exec fails,
        // _exit leaves at once with 127, without running the test program's exit handlers or
        // flushing its buffers a second time.
        if (_pid == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            // Complaints nginx prints on standard error go to a file, and Errors() adds them to
            // the error log.
            std::freopen((dir / "stderr.txt").c_str(), "w", stderr);
            ::execl(program.c_str(), program.c_str(), "-p", prefix.c_str(), "-c", conf.c_str(), "-e", log.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }
    ~Nginx() { Stop(); }
    // May be called more than once: the pid is set to -1 at the end, so the destructor does
    // nothing after an explicit stop.
    void Stop() {
        if (_pid <= 0) return;
        // Fast shutdown: the app's keep-alive connections need not end first.
        ::kill(_pid, SIGTERM);
        // Waits up to 200 times 50 ms, that is 10 seconds. The waitpid that sees nginx gone also
        // reaps it.
        for (int i = 0; i < 200 && ::waitpid(_pid, nullptr, WNOHANG) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // Zero means the child is still running, and it is then killed. If the loop has already
        // reaped it, waitpid returns -1 here and the kill is skipped.
        if (::waitpid(_pid, nullptr, WNOHANG) == 0) {
            ::kill(_pid, SIGKILL);
            ::waitpid(_pid, nullptr, 0);
        }
        _pid = -1;
    }
    // Whether it answers on `port` within a few seconds.
    bool Answers(int port) {
        httplib::Client client("127.0.0.1", port);
        client.set_connection_timeout(1);
        for (int i = 0; i < 100; ++i) {
            // Anything but 0 means nginx is no longer running, for instance because the port was
            // taken, so there is no point in waiting out the remaining tries.
            if (::waitpid(_pid, nullptr, WNOHANG) != 0) return false;
            // The result is true for any HTTP response, whatever its status. That matters because
            // the site answers "/" with 404.
            if (client.Get("/")) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    std::string AccessLog() const { return Read(_dir / "access.log"); }
    std::string Errors() const { return Read(_dir / "error.log") + Read(_dir / "stderr.txt"); }

private:
    fs::path _dir;
    pid_t _pid = -1;
};

// The program driven as a parent would use it; the gate's number is read off the screen.
class Parent {
public:
    Parent(const std::string& server, const fs::path& data)
        : _session({"--headless", "--size", "1280x720", "--data-dir", data.string(), "--server", server, "--log-file",
                    (data / "run.log").string(), "--script", "-"}) {}
    // Sends without reading. A command that prints something has to go through Ask, or its line
    // would be taken for the answer to a later question.
    void Do(const std::string& command) { _session.Send(command); }
    std::string Ask(const std::string& command) {
        _session.Send(command);
        // When no line comes, the placeholder text makes the caller's comparison fail with a
        // readable message.
        return _session.ReadLine().value_or("<no answer>");
    }
    // The first object under `path`.
    std::string FirstUnder(const std::string& path) {
        // The length of the tree's output is not known beforehand, so a question about an object
        // that does not exist follows it, and its "no" marks the end. The first line is `path`
        // itself and the second its first child. With fewer than two lines the returned text says
        // that nothing was found.
        _session.Send("print-tree \"" + path + "\" 1");
        _session.Send("print-active __end__");
        std::vector<std::string> lines;
        for (auto line = _session.ReadLine(); line && *line != "no"; line = _session.ReadLine()) lines.push_back(*line);
        return lines.size() > 1 ? lines[1] : "<nothing under " + path + ">";
    }
    void PassGate() {
        Do("wait-active AgeModal");
        static const std::map<std::string, int> digit = {{"Zero", 0}, {"One", 1}, {"Two", 2},   {"Three", 3}, {"Four", 4},
                                                         {"Five", 5}, {"Six", 6}, {"Seven", 7}, {"Eight", 8}, {"Nine", 9}};
        // The code is shown as words with commas between them. "Three, Seven" splits into "Three"
        // and " Seven", the leading space is cut off, and keys 3 and 7 are clicked in that order.
        std::stringstream in(Ask("print-text Menu/AgeModal/Card/ShownCode"));
        for (std::string word; std::getline(in, word, ',');) {
            word.erase(0, word.find_first_not_of(' '));
            auto it = digit.find(word);
            // A word outside the table fails the test but, as with any ASSERT, leaves only this
            // method; the caller goes on.
            ASSERT_NE(it, digit.end()) << word;
            Do("click Menu/AgeModal/Card/Keypad/" + std::to_string(it->second));
        }
    }
    int End() {
        _session.Send("quit");
        return _session.Finish(30);
    }
    const std::string& Err() const { return _session.Err(); }

private:
    AppSession _session;
};

// Counts matches that do not overlap. The pattern is a regular expression, so a literal dot has to
// be escaped.
int CountMatches(const std::string& text, const std::string& pattern) {
    const std::regex re(pattern);
    return static_cast<int>(std::distance(std::sregex_iterator(text.begin(), text.end(), re), std::sregex_iterator()));
}

TEST(ProductionRunTest, BehindNginxTheAppReachesItsMenuPlaysATipsVideoAndSendsAReview) {
    const fs::path nginxProgram = FindProgram("nginx");
    if (nginxProgram.empty()) GTEST_SKIP() << "nginx is not installed (scripts/setup installs Debian's nginx)";
    const fs::path dir = FreshDir("production");
    // Made before the API and nginx, so the folder is removed only after both are gone.
    Tidy tidy{dir};
    // The content as it is deployed: plain files in a folder nginx's workers can read.
    const fs::path content = dir / "content";
    fs::copy(fs::path(ZAVIKOM_SOURCE_DIR) / "demo", content, fs::copy_options::recursive);
    // These rights come to 755. When root runs the test, nginx's workers are www-data and could
    // not enter a folder open to its owner only.
    fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                             fs::perms::others_exec);
    // Here this server plays the feedback API: configure gets its port as --feedback, while the
    // lists and media are served by nginx from the copied content.
    DemoServer api;
    ASSERT_GT(api.Port(), 0);

    std::unique_ptr<Nginx> nginx;
    int port = 0;
    std::string failures;
    // A port found free may be taken before nginx binds it; another is tried then.
    for (int attempt = 0; attempt < 3 && !nginx; ++attempt) {
        port = FreePort();
        // Each attempt has its own site and nginx folders, so the logs of a failed one are not
        // mixed with those of the next.
        const fs::path site = dir / ("site-" + std::to_string(attempt));
        ASSERT_EQ(Shell(PRODUCTION.string() + "/configure --content " + content.string() + " --out " + site.string() +
                      " --listen 127.0.0.1:" + std::to_string(port) + " --server-name localhost --feedback 127.0.0.1:" +
                      std::to_string(api.Port()) + " > /dev/null"),
                  0);
        nginx = std::make_unique<Nginx>(nginxProgram, dir / ("nginx-" + std::to_string(attempt)), site / "zavikom.conf");
        if (!nginx->Answers(port)) {
            // The logs are kept before the object is dropped, so the assertion after the loop can
            // show why each attempt failed.
            failures += nginx->Errors();
            nginx.reset();
        }
    }
    ASSERT_TRUE(nginx) << failures;
    const std::string base = "http://127.0.0.1:" + std::to_string(port);

    // What nginx answers by itself, and what it hands on.
    const std::string video = Read(content / "storage/videos/lifehacks/morning.mp4");
    struct Case {
        std::string name, path;
        httplib::Headers headers;
        int status;
        std::map<std::string, std::string> expect;  // header: a part of its value ("" only that it is there)
        std::string body = "";                       // the start of the body, when given
    } cases[] = {
        {"a list is a JSON file", "/api/languages", {}, 200,
         {{"Content-Type", "application/json"}, {"ETag", ""}, {"Last-Modified", ""}, {"Cache-Control", "no-cache"}}},
        {"a list of a language, compressed", "/api/ru/carpet", {{"Accept-Encoding", "gzip"}}, 200,
         {{"Content-Encoding", "gzip"}, {"Vary", "Accept-Encoding"}}},
        {"a list that is not there", "/api/nothing", {}, 404, {}},
        {"a picture, to be kept a day", "/storage/images/games/sunduchok.png", {}, 200,
         {{"Content-Type", "image/png"}, {"ETag", ""}, {"Last-Modified", ""}, {"Cache-Control", "max-age=86400"}}},
        {"a piece of a video", "/storage/videos/lifehacks/morning.mp4", {{"Range", "bytes=100-199"}}, 206,
         {{"Content-Range", "bytes 100-199/" + std::to_string(video.size())}, {"Content-Type", "video/mp4"}},
         video.substr(100, 100)},
        {"nothing outside the content", "/storage/../../etc/passwd", {}, 400, {}},
        {"no hidden file", "/storage/.hidden", {}, 404, {}},
        {"not the folder itself", "/", {}, 404, {}},
        {"the feedback API's address check", "/api/comment/email?email=a@b.cd", {}, 200, {{"Content-Type", "application/json"}},
         R"({"check":true})"},
        {"the feedback API's promo code", "/api/comment/promocode?token=" + std::string(64, 'a'), {}, 404, {},
         R"({"message":"no such review"})"},
    };
    httplib::Client client("127.0.0.1", port);
    // Otherwise the client would unpack a gzip body by itself; this way the answer stays as nginx
    // sent it.
    client.set_decompress(false);
    // The path with two ".." steps climbs above the root, which nginx refuses with 400 while it
    // normalises the address, before looking for a file. The httplib client sends such a path as
    // it stands.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto res = client.Get(c.path, c.headers);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, c.status);
        for (const auto& [header, part] : c.expect) {
            // Presence needs its own check: a missing header reads as an empty string, and an
            // empty part is found in that too.
            EXPECT_TRUE(res->has_header(header)) << header;
            EXPECT_NE(res->get_header_value(header).find(part), std::string::npos) << header << ": " << res->get_header_value(header);
        }
        if (!c.body.empty()) EXPECT_EQ(res->body.substr(0, c.body.size()), c.body);
    }
    // A validator brings no body again.
    const auto first = client.Get("/api/game");
    ASSERT_TRUE(first);
    const auto again = client.Get("/api/game", {{"If-None-Match", first->get_header_value("ETag")}});
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 304);
    // A review past the feedback API's limit never reaches it.
    httplib::MultipartFormDataItems tooBig = {{"email", "big@b.cd", "", ""},
                                              {"description", "big", "", ""},
                                              {"photo", std::string(9 << 20, 'x'), "big.png", "image/png"}};
    // The photo alone is 9 MiB, or 9437184 bytes.
    const auto refused = client.Post("/api/comment", tooBig);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 413);
    // The refusal has to carry a "message" field, as the API's own errors do, rather than nginx's
    // stock HTML page.
    EXPECT_NE(refused->body.find("\"message\""), std::string::npos);

    // The program itself, from its first start.
    const std::size_t before = nginx->AccessLog().size();
    const fs::path data = dir / "data";
    fs::create_directories(data);
    const fs::path photo = WritePicture(dir, "mat.jpg", 800, 600, true);
    {
        // The session has a block of its own so that the app is gone before the log is read. nginx
        // writes a request's line when the request ends, so a video still being streamed would not
        // be there yet.
        Parent app(base, data);
        // Names the picture in advance for the FromGallery click further down.
        app.Do("gallery-file " + photo.string());
        app.Do("wait-active LanguageScreen 20");
        app.Do("click EN");
        app.Do("wait-scene menu 60");
        app.Do("wait-log \"OnEnterState MainState\"");
        EXPECT_EQ(app.Ask("print-active NoInternet"), "no");

        app.Do("click Menu/GameCanvas/ParentsModeButton");
        app.PassGate();
        app.Do("wait-active ChooseModeCanvas");
        app.Do("click Menu/ChooseModeCanvas/Lifehacks");
        app.Do("wait-active LifehacksCanvas");
        // The path is quoted because object names may contain spaces.
        app.Do("click \"" + app.FirstUnder("Menu/LifehacksCanvas/Panel/LifehackList/Viewport/LifehackContent/LifehackPanel") + "\"");
        app.Do("wait-active LifehackCanvas");
        app.Do("click Menu/LifehackCanvas/Body/Controls/PlayPauseButton");
        // Waits for the folder's address only, since the video's file name depends on which tip
        // came first in the list.
        app.Do("wait-log \"Video: prepared " + base + "/storage/videos/lifehacks/\" 30");
        app.Do("wait 1");
        app.Do("click Menu/LifehackCanvas/Back");
        app.Do("wait-active LifehacksCanvas");
        app.Do("click Menu/LifehacksCanvas/Back");
        app.Do("wait-active ChooseModeCanvas");

        app.Do("click Menu/ChooseModeCanvas/ReviewButton");
        app.Do("wait-active ReviewCanvas");
        app.Do("wait-active Menu/ReviewCanvas/Body/WritePart");
        app.Do("type Menu/ReviewCanvas/Body/WritePart/Words/InputText \"Great mats, my son walks on them every morning.\"");
        app.Do("click Menu/ReviewCanvas/Body/WritePart/PhotoSide/AddPhoto");
        app.Do("click Menu/ReviewCanvas/ChooseMode/Card/FromGallery");
        app.Do("wait-active Menu/ReviewCanvas/Body/WritePart/PhotoSide/Frame/Image");
        app.Do("click Menu/ReviewCanvas/Body/WritePart/PhotoSide/Send");
        app.Do("wait-active Menu/ReviewCanvas/EmailCanvas");
        app.Do("type Menu/ReviewCanvas/EmailCanvas/Card/Email parent@mail.test");
        app.Do("click Menu/ReviewCanvas/EmailCanvas/Card/Done");
        app.Do("wait-log \"Form upload complete!\" 30");
        // The answer is read on a worker; the waiting part follows it.
        app.Do("wait-active Menu/ReviewCanvas/Body/WaitingPart");
        EXPECT_EQ(app.Ask("print-active Menu/ReviewCanvas/Body/WaitingPart"), "yes");
        EXPECT_EQ(app.End(), 0) << app.Err();
    }
    // Keeps only the lines added after the mark. A line looks like: GET /api/game 200 "-" 512.
    const std::string log = nginx->AccessLog().substr(before);
    SCOPED_TRACE(log);
    // The lists and every picture and sound came from nginx, the video in pieces.
    for (const char* list : {"/api/languages", "/api/game", "/api/en/lifehack", "/api/en/exercise", "/api/en/carpet", "/api/background-image"})
        EXPECT_EQ(CountMatches(log, std::string("GET ") + list + " 200 "), 1) << list;
    // A lower bound, so adding pictures to the demo content does not break the test.
    EXPECT_GE(CountMatches(log, R"(GET /storage/images/\S+ 200 )"), 30);
    EXPECT_EQ(CountMatches(log, R"(GET /storage/\S+ [45]\d\d )"), 0);
    // The pattern stops after the dash, so it accepts both an open range such as bytes=0- and one
    // with an end.
    EXPECT_GE(CountMatches(log, R"(GET /storage/videos/lifehacks/\S+\.mp4 206 "bytes=\d+-)"), 1);
    // The review went through it to the feedback API, which kept it with its photo.
    EXPECT_EQ(CountMatches(log, R"(POST /api/comment 201 )"), 1);
    std::size_t photos = 0;
    // The photos lie beside the database in a folder named after it: for a database x/name.db that
    // is x/name-photos.
    for (const auto& entry : fs::directory_iterator(api.Db().parent_path() / (api.Db().stem().string() + "-photos"))) {
        photos += entry.is_regular_file();
    }
    // Exactly one also shows that the 9 MiB photo refused earlier left nothing behind.
    EXPECT_EQ(photos, 1u);
    // nginx goes first, so it is never left running with the API behind it gone.
    nginx->Stop();
    api.Stop();
}

TEST(ProductionRunTest, TheFeedbackApisUnitPassesSystemdsChecksAndIsSandboxed) {
    const fs::path analyze = FindProgram("systemd-analyze");
    if (analyze.empty()) GTEST_SKIP() << "systemd-analyze is not installed; the unit is checked where systemd is";
    const fs::path dir = FreshDir("production-unit");
    Tidy tidy{dir};
    fs::create_directories(dir / "content/api");
    fs::create_directories(dir / "content/storage");
    ASSERT_EQ(Shell(PRODUCTION.string() + "/configure --content " + (dir / "content").string() + " --out " + (dir / "out").string() +
                  " --feedback 127.0.0.1:8081 --program " + ZAVIKOM_BINARY_DIR + "/bin/zavikom-content-server > /dev/null"),
              0);
    const fs::path unit = dir / "out/zavikom-feedback.service";
    // The first '@' in the unit must be the one that begins @system-service; an '@' left standing
    // anywhere before it moves the first position and fails the check.
    EXPECT_EQ(Read(unit).find('@'), Read(unit).find("@system-service")) << "every value is filled in";
    // Both output streams go to one file, which each command overwrites. A failure message
    // therefore shows the output of the command that has just run.
    const std::string quiet = " > " + (dir / "analyze.txt").string() + " 2>&1";
    EXPECT_EQ(Shell(analyze.string() + " verify " + unit.string() + quiet), 0) << Read(dir / "analyze.txt");
    // systemd's own reckoning of what the service could do if it were taken over: 2.0 at most
    // ("OK" on its scale of 0 to 10).
    EXPECT_EQ(Shell(analyze.string() + " security --offline=true --threshold=20 " + unit.string() + quiet), 0)
        << Read(dir / "analyze.txt");

    // Its user, made in a scratch root rather than on this machine.
    const fs::path sysusers = FindProgram("systemd-sysusers");
    // Returns instead of skipping, because the checks of the unit above have already run and their
    // result should count.
    if (sysusers.empty()) return;
    fs::create_directories(dir / "root/etc");
    ASSERT_EQ(Shell(sysusers.string() + " --root=" + (dir / "root").string() + " " +
                  (PRODUCTION / "zavikom-feedback.sysusers").string() + quiet),
              0)
        << Read(dir / "analyze.txt");
    EXPECT_NE(Read(dir / "root/etc/passwd").find("zavikom-feedback:x:"), std::string::npos);
    // Ties the two files together: the account made from the sysusers file must be the one the
    // unit names.
    EXPECT_NE(Read(unit).find("User=zavikom-feedback"), std::string::npos) << "the unit runs as that user";
}

}  // namespace
