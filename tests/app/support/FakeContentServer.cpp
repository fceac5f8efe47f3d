/*
 * Provides local servers and sample data for download tests. FakeContentServer keeps a table of
 * answers that tests fill through Set and its wrappers, while Handle, on the HTTP library's
 * threads, records each request and looks up its answer; _mutex guards everything the two sides
 * share. SilentServer runs its own poll loop to imitate a host that never replies. The rest builds
 * small media files and records, which Serve can publish together.
 */
#include "support/FakeContentServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>

#include "engine/gfx/Texture.h"
#include "engine/net/Http.h"

FakeContentServer::FakeContentServer() {
    _server.Get(".*", [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res); });
    // Binding happens before the thread starts, so the port is known and Base is valid once the
    // constructor returns.
    _port = _server.bind_to_any_port("127.0.0.1");
    if (_port <= 0) throw std::runtime_error("the fake content server cannot bind");
    _thread = std::thread([this] { _server.listen_after_bind(); });
    while (!_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

FakeContentServer::~FakeContentServer() {
    {
        // _stopped is set under the mutex so that a handler about to wait cannot miss the wake-up.
        // Delayed and trickled answers then end early instead of holding up the join below.
        std::lock_guard lock(_mutex);
        _stopped = true;
    }
    _stopping.notify_all();
    engine::Http::Shutdown();  // lets go of the connections the client keeps open
    _server.stop();
    _thread.join();
}

std::string FakeContentServer::Base() const { return "http://127.0.0.1:" + std::to_string(_port); }

void FakeContentServer::Set(const std::string& path, Answer answer) {
    std::lock_guard lock(_mutex);
    _answers[path] = std::move(answer);
}

void FakeContentServer::ServeModel(const Kerrow::Model& model, const std::string& lang) {
    auto dump = [](const auto& member) { return engine::json::Write(member).dump(); };
    SetJson("/api/languages", "[]");
    SetJson("/api/game", dump(model.Games));
    SetJson("/api/" + lang + "/lifehack", dump(model.Lifehacks));
    SetJson("/api/" + lang + "/exercise", dump(model.Exercises));
    SetJson("/api/" + lang + "/carpet", dump(model.Mats));
    SetJson("/api/background-image", dump(model.Background));
}

void FakeContentServer::Serve(const Kerrow::Model& model, const std::string& lang) {
    ServeModel(model, lang);
    auto serve = [&](const Kerrow::Text& path) {
        // A record without a path adds no answer.
        if (path) SetFile("/storage/" + *path, MediaFor(*path));
    };
    // Null lists are skipped, which lets Serve take partly filled models.
    auto each = [](const auto& list, auto call) {
        if (list)
            for (auto& item : *list) call(item);
    };
    each(model.Games, [&](const Kerrow::Game& g) { each(g.preview, [&](auto& f) { serve(f.path); }); });
    each(model.Exercises, [&](const Kerrow::Exercise& e) {
        each(e.cover, [&](auto& f) { serve(f.path); });
        each(e.images, [&](auto& f) { serve(f.path); });
    });
    each(model.Lifehacks, [&](const Kerrow::Lifehack& l) {
        each(l.cover, [&](auto& f) { serve(f.path); });
        // Only the thumbnail is served. The video's own path gets no answer here, so a request for
        // it is counted and receives 404 unless the test sets one.
        each(l.video, [&](auto& v) { serve(v.thumbnail); });
    });
    each(model.Mats, [&](const Kerrow::Mat& m) {
        each(m.images, [&](auto& f) { serve(f.path); });
        each(m.audio, [&](auto& f) { serve(f.path); });
    });
    if (model.Background && model.Background->image) serve(model.Background->image->path);
}

void FakeContentServer::Delay(const std::string& prefix, double seconds) {
    std::lock_guard lock(_mutex);
    // The delay is stored in the existing answers, so a later Set on the same path replaces it
    // along with the rest.
    for (auto& [path, answer] : _answers)
        if (path.starts_with(prefix)) answer.DelaySeconds = seconds;
}

int FakeContentServer::Count(const std::string& path) const {
    std::lock_guard lock(_mutex);
    auto it = _counts.find(path);
    return it == _counts.end() ? 0 : it->second;
}

int FakeContentServer::CountUnder(const std::string& prefix) const {
    std::lock_guard lock(_mutex);
    int n = 0;
    for (auto& [path, count] : _counts)
        if (path.starts_with(prefix)) n += count;
    return n;
}

std::vector<std::string> FakeContentServer::Targets() const {
    std::lock_guard lock(_mutex);
    return _targets;
}

// The request is recorded before the lookup and before any delay, so Count includes 404s and
// requests still waiting for their answer.
void FakeContentServer::Handle(const httplib::Request& req, httplib::Response& res) {
    std::unique_lock lock(_mutex);
    ++_counts[req.path];
    _targets.push_back(req.target);
    auto it = _answers.find(req.path);
    if (it == _answers.end()) {
        res.status = 404;
        res.set_content("not found", "text/plain");
        return;
    }
    // A copy is needed because the wait below releases the mutex, and a Set in that time may
    // replace the stored answer.
    const Answer answer = it->second;
    if (answer.DelaySeconds > 0)
        _stopping.wait_for(lock, std::chrono::duration<double>(answer.DelaySeconds), [this] { return _stopped; });
    res.status = answer.Status;
    for (auto& [name, value] : answer.Headers) res.set_header(name, value);
    if (answer.TrickleBytesPerSecond > 0) {
        lock.unlock();
        // The provider runs after Handle has returned, so it shares ownership of the body rather
        // than referring to the local answer.
        auto body = std::make_shared<std::string>(answer.Body);
        // At 10 bytes a second the pause is 0.1 s, and each call of the provider sends a single
        // byte.
        const auto pause = std::chrono::duration<double>(1.0 / answer.TrickleBytesPerSecond);
        res.set_chunked_content_provider(answer.ContentType, [this, body, pause](std::size_t offset, httplib::DataSink& sink) {
            std::unique_lock wait(_mutex);
            // Returning false aborts the transfer when the server stops in the middle of a body.
            if (_stopping.wait_for(wait, pause, [this] { return _stopped; })) return false;
            wait.unlock();
            if (offset >= body->size()) {
                sink.done();
                return true;
            }
            return sink.write(body->data() + offset, 1);
        });
        return;
    }
    if (answer.Chunked) {
        auto body = std::make_shared<std::string>(answer.Body);
        res.set_chunked_content_provider(answer.ContentType, [body](std::size_t offset, httplib::DataSink& sink) {
            if (offset >= body->size()) {
                sink.done();
                return true;
            }
            // Pieces are at most 64 KiB: a body of 100000 bytes goes out as 65536 and then 34464,
            // if each write succeeds.
            return sink.write(body->data() + offset, std::min<std::size_t>(64 * 1024, body->size() - offset));
        });
        return;
    }
    res.set_content(answer.Body, answer.ContentType.c_str());
}

std::string Gzip(const std::string& bytes) {
    z_stream z{};
    // Adding 16 to the window bits of 15 makes zlib write a gzip header and trailer instead of its
    // own.
    deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    // deflateBound gives the worst-case size, so one deflate call with Z_FINISH is enough; the
    // string is then cut to the bytes produced.
    std::string out(deflateBound(&z, bytes.size()) + 64, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

SilentServer::SilentServer() {
    _listen = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    // The address has port 0, so the system picks a free port and getsockname writes it back into
    // addr.
    if (_listen < 0 || ::bind(_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(_listen, 64) != 0 ||
        ::getsockname(_listen, reinterpret_cast<sockaddr*>(&addr), &len) != 0 || ::pipe(_wake) != 0)
        throw std::runtime_error("the silent server cannot listen");
    _port = ntohs(addr.sin_port);
    _thread = std::thread([this] {
        // Slot 0 is the wake pipe and slot 1 the listening socket; clients follow from index 2.
        // The vector belongs to this thread alone, so only the connection count needs the mutex.
        std::vector<pollfd> fds{{_wake[0], POLLIN, 0}, {_listen, POLLIN, 0}};
        for (;;) {
            if (::poll(fds.data(), fds.size(), -1) < 0) continue;
            if (fds[0].revents) break;
            if (fds[1].revents & POLLIN) {
                const int client = ::accept(_listen, nullptr, nullptr);
                if (client >= 0) {
                    fds.push_back({client, POLLIN, 0});
                    std::lock_guard lock(_mutex);
                    ++_connections;
                }
            }
            // Erasing moves the next client into slot i, so i advances only when the client is
            // kept. A client accepted just above has revents 0 and waits for the next poll.
            for (std::size_t i = 2; i < fds.size();) {
                if (fds[i].revents) {
                    char buffer[4096];
                    if (::read(fds[i].fd, buffer, sizeof buffer) <= 0) {
                        ::close(fds[i].fd);
                        fds.erase(fds.begin() + static_cast<std::ptrdiff_t>(i));
                        continue;
                    }
                }
                ++i;
            }
        }
        for (std::size_t i = 2; i < fds.size(); ++i) ::close(fds[i].fd);
    });
}

SilentServer::~SilentServer() {
    engine::Http::Shutdown();
    const char byte = 0;
    // The byte ends the endless poll. Joining before the descriptors are closed keeps the thread
    // from using closed ones.
    while (::write(_wake[1], &byte, 1) < 0 && errno == EINTR) {
    }
    _thread.join();
    ::close(_listen);
    ::close(_wake[0]);
    ::close(_wake[1]);
}

int SilentServer::Connections() const {
    std::lock_guard lock(_mutex);
    return _connections;
}

namespace {

std::string Gradient(int width, int height, bool png) {
    engine::Texture t(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            t.SetPixel(x, y, engine::Color{float(x) / float(width), float(y) / float(height), 0.5f, 1.0f});
    const auto bytes = png ? t.EncodeToPNG() : t.EncodeToJPG();
    return std::string(bytes.begin(), bytes.end());
}

// Appends the lowest bytes first: 8000 (0x1F40) in 4 bytes becomes 40 1F 00 00.
void PutLE(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
}

}  // namespace

std::string PngBytes(int width, int height) { return Gradient(width, height, true); }

std::string JpegBytes(int width, int height) { return Gradient(width, height, false); }

std::string MediaFor(const std::string& path) {
    // Suffixes are matched exactly, case included, so a path ending in ".JPG" gets the PNG.
    if (path.ends_with(".wav")) return WavBytes();
    if (path.ends_with(".jpg")) return JpegBytes(5, 4);
    return PngBytes(4, 3);
}

std::string WavBytes(int frames) {
    const std::uint32_t rate = 8000, dataBytes = std::uint32_t(frames) * 2;
    std::string out = "RIFF";
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36. With 800 frames the data is 1600 bytes, the field 1636 and the
    // file 1644.
    PutLE(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    PutLE(out, 16, 4);        // format chunk size
    PutLE(out, 1, 2);         // PCM
    PutLE(out, 1, 2);         // mono
    PutLE(out, rate, 4);      // sample rate
    PutLE(out, rate * 2, 4);  // byte rate
    PutLE(out, 2, 2);         // block align
    PutLE(out, 16, 2);        // bits per sample
    out += "data";
    PutLE(out, dataBytes, 4);
    // A sawtooth that rises from -16000 to 15200 in steps of 800 and repeats every 40 frames,
    // which is 200 Hz at this rate.
    for (int i = 0; i < frames; ++i) PutLE(out, std::uint32_t(std::int16_t((i % 40) * 800 - 16000)) & 0xffff, 2);
    return out;
}

namespace fake {
namespace {

template <class F>
Kerrow::List<F> Files(const std::vector<std::string>& paths) {
    if (paths.empty()) return std::nullopt;
    std::vector<F> files;
    for (auto& path : paths) {
        F file;
        // The size is read before the push, so ids count from 1 in the order of the paths.
        file.id = std::int32_t(files.size() + 1);
        file.path = path;
        files.push_back(file);
    }
    return files;
}

}  // namespace

Kerrow::Game Game(std::string id, std::vector<std::string> previews, std::string version) {
    Kerrow::Game g;
    g.id = std::move(id);
    // The name is built from g.id because the parameter has already been moved from; id "7" gives
    // "game 7".
    g.ru_name = "game " + *g.id;
    g.updated_at = std::move(version);
    g.is_active = true;
    g.preview = Files<Kerrow::Preview>(previews);
    return g;
}

Kerrow::Exercise Exercise(std::string id, std::vector<std::string> covers, std::vector<std::string> images, std::string version) {
    Kerrow::Exercise e;
    e.id = std::move(id);
    e.name = "exercise " + *e.id;
    e.updated_at = std::move(version);
    e.cover = Files<Kerrow::Cover>(covers);
    e.images = Files<Kerrow::Image>(images);
    return e;
}

Kerrow::Lifehack Lifehack(std::string id, std::vector<std::string> covers, std::vector<std::string> thumbnails,
                          std::string version) {
    Kerrow::Lifehack l;
    l.id = std::move(id);
    l.name = "lifehack " + *l.id;
    l.updated_at = std::move(version);
    l.cover = Files<Kerrow::Cover>(covers);
    // Without thumbnails the video list stays null rather than empty. With several, the videos
    // share the record's id and one path and differ only in thumbnail.
    if (!thumbnails.empty()) {
        l.video.emplace();
        for (auto& thumbnail : thumbnails) {
            Kerrow::Video v;
            v.id = *l.id;
            v.path = "video/" + *l.id + ".mp4";
            v.thumbnail = thumbnail;
            l.video->push_back(v);
        }
    }
    return l;
}

Kerrow::Mat Mat(std::int32_t id, std::string name, std::vector<std::string> images, std::vector<std::string> audios,
                std::string version) {
    Kerrow::Mat m;
    m.id = id;
    m.name = std::move(name);
    m.updated_at = std::move(version);
    m.images = Files<Kerrow::Image>(images);
    m.audio = Files<Kerrow::Audio>(audios);
    return m;
}

Kerrow::Background Background(std::string path, std::string version) {
    Kerrow::Background b;
    b.id = 1;
    b.updated_at = std::move(version);
    // The image has to be created before its path can be assigned.
    b.image.emplace();
    b.image->path = std::move(path);
    return b;
}

}  // namespace fake
