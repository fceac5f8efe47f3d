/*
 * Runs HTTP transfers and storage file reads without blocking, on one curl multi handle that the
 * frame loop drives. A factory such as Get sets up an easy handle inside an HttpState; Send adds
 * that handle to the multi handle and the state to `active`. Progress and Wait then let curl move
 * data, which calls OnHeader and OnBody, and Collect passes ended transfers to Finish, which
 * records the result and frees the curl objects. Waiting tasks look at Done. `active` is used
 * without a lock, so requests must be sent, aborted and dropped on the frame loop's thread;
 * Interrupt is the entry for other threads.
 */
#include "engine/net/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>

#include "engine/log/Log.h"
#include "engine/platform/Storage.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Wake.h"

namespace engine {

// The state of one request, shared by its Owner, by `active` while in flight, and by an Awaiter.
// curl holds raw pointers to it and to ErrorBuffer, so it must stay at one address for as long as
// Easy exists.
struct HttpState {
    std::string Url;
    CURL* Easy = nullptr;
    curl_slist* Headers = nullptr;
    curl_mime* Mime = nullptr;
    char ErrorBuffer[CURL_ERROR_SIZE] = {};
    std::string StatusLine;
    std::vector<std::uint8_t> Body;
    bool Sent = false;
    bool Done = false;
    bool NetworkError = false;
    bool HttpError = false;
    bool TooLarge = false;
    bool Connected = false;
    std::size_t MaxBody = 0;  // 0: the client's cap
    double TimeLimit = 0;     // 0: the client's limit
    // Set only when a Content-Length over the cap stopped the transfer, so that Finish can name
    // the size; -1 otherwise.
    curl_off_t Announced = -1;
    CURLcode Code = CURLE_OK;
    long Status = 0;
    std::string Error;

    ~HttpState() { Release(); }
    // The easy handle goes first because it still refers to the header list and the form. Nulling
    // the pointers makes a second call harmless: Finish or Fail releases early, and the destructor
    // calls this again.
    void Release() {
        if (Easy) curl_easy_cleanup(Easy);
        if (Headers) curl_slist_free_all(Headers);
        if (Mime) curl_mime_free(Mime);
        Easy = nullptr;
        Headers = nullptr;
        Mime = nullptr;
    }
    // Ends a request without a curl result. Code stays CURLE_OK, so ServerUnreachable,
    // CouldNotConnect and TimedOut are false for an abort or a bad address. A handle that was
    // added to the multi handle must be removed from it before this call, since Release frees it.
    void Fail(std::string error) {
        Done = true;
        NetworkError = true;
        Error = std::move(error);
        Release();
    }
};

namespace {

// The one multi handle. It moves the transfers on in every frame and is what the frame loop
// sleeps on, so that a finished transfer starts the next frame at once.
struct Multi : LoopWaiter, FrameService {
    CURLM* handle = nullptr;
    // Keeps each state alive while curl may still call back into it. An entry leaves together with
    // its handle's removal from the multi handle.
    std::map<CURL*, std::shared_ptr<HttpState>> active;
    HttpSettings settings;
    // Interrupt comes from worker threads; it must never meet the handle being replaced.
    std::mutex handleMutex;
    Multi() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        handle = curl_multi_init();
        Wake::SetWaiter(WaiterSlot::Network, this);
        Runtime::AddService(this);
    }
    ~Multi() override {
        Wake::SetWaiter(WaiterSlot::Network, nullptr);
        Runtime::RemoveService(this);
        // curl wants easy handles taken out before the multi handle is cleaned up, so this loop
        // comes before both the clear and the cleanup.
        for (auto& [easy, state] : active) curl_multi_remove_handle(handle, easy);
        active.clear();
        curl_multi_cleanup(handle);
    }

    bool Wait(double seconds) override;
    void Interrupt() override;
    bool Busy() const override { return !active.empty(); }
    void BeforeUpdates() override { Progress(); }
    void AfterTasks() override { Progress(); }
    void OnReset() override { Http::Shutdown(); }
    void Progress();
};

// Built on the first call, which may be a mere read of the settings; that call also registers the
// waiter and the frame service.
Multi& M() {
    static Multi multi;
    return multi;
}

// The smaller of the two caps, read afresh at each check: with a client cap of 1000 bytes, a
// request's 200 gives 200, while 5000 or 0 gives 1000.
std::size_t CapOf(const HttpState& state) {
    const std::size_t cap = M().settings.MaxBodyBytes;
    return state.MaxBody > 0 ? std::min(state.MaxBody, cap) : cap;
}

// Seconds as curl's milliseconds, whatever the double holds: a setting of 1e300 must not
// overflow the conversion.
long Milliseconds(double seconds) {
    // Written as a negation so that NaN lands here along with zero and negatives. They become 1 ms
    // because curl takes a timeout of 0 as "use no limit" or "use the default". At the other end
    // 1e300 is cut to a day, 86,400,000 ms, which fits a 32-bit long.
    if (!(seconds > 0)) return 1;
    return static_cast<long>(std::min(seconds, 24.0 * 3600) * 1000);
}

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* state = static_cast<HttpState*>(user);
    const std::size_t n = size * count;
    // The first test keeps the subtraction in the second from wrapping below zero. With a cap of
    // 100 and 90 bytes held, a chunk of 20 fails since 90 > 80, while one of 10 fits exactly.
    if (n > CapOf(*state) || state->Body.size() > CapOf(*state) - n) {
        state->TooLarge = true;
        return 0;  // aborts the transfer
    }
    state->Body.insert(state->Body.end(), data, data + n);
    return n;
}

std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* state = static_cast<HttpState*>(user);
    const std::size_t n = size * count;
    std::string line(data, n);
    if (line.rfind("HTTP/", 0) == 0) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
        state->StatusLine = line;  // the last one wins after redirects
    } else if (line == "\r\n" || line == "\n") {
        // The headers are complete: make room for the body in one go.
        // An announced length over the cap fails before anything is reserved; one under it is
        // only a hint (the bytes are counted again as they come).
        curl_off_t length = -1;
        long status = 0;
        if (state->Easy) curl_easy_getinfo(state->Easy, CURLINFO_RESPONSE_CODE, &status);
        // A redirect's own body is not the answer: curl skips it and follows the Location, so its
        // length must neither fail the request nor reserve memory.
        const bool redirect = status >= 300 && status < 400;
        if (!redirect && state->Easy && curl_easy_getinfo(state->Easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK &&
            length > 0) {
            if (static_cast<std::uint64_t>(length) > CapOf(*state)) {
                state->Announced = length;
                state->TooLarge = true;
                return 0;  // aborts the transfer
            }
            state->Body.reserve(static_cast<std::size_t>(length));
        }
    }
    return n;
}

std::string SchemeOf(const std::string& url) {
    const auto colon = url.find("://");
    if (colon == std::string::npos) return "";
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    return scheme;
}

// Connect, stall and overall limits are copied from the settings here, so changing those later
// leaves this request as it was; the body cap is instead read as data arrives. curl copies the
// strings it is given, so `url` need not outlive the call.
std::shared_ptr<HttpState> MakeState(const std::string& url, const char* protocols) {
    auto state = std::make_shared<HttpState>();
    state->Url = url;
    state->Easy = curl_easy_init();
    CURL* e = state->Easy;
    const auto& s = M().settings;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, protocols);
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
    // Keeps curl from using signals for its time-outs, which do not mix with a program that has
    // several threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(s.ConnectTimeoutSeconds));
    // Zero in either of these two options would switch stall detection off, hence the lower bound
    // of 1 on both.
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, std::max(1L, s.StallBytesPerSecond));
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, std::clamp(s.StallSeconds, 1L, 24L * 3600));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, Milliseconds(s.RequestSeconds));
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_TCP_NODELAY, 1L);
    // Pictures of a few hundred kilobytes arrive in a few reads rather than dozens.
    curl_easy_setopt(e, CURLOPT_BUFFERSIZE, 256L * 1024);
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Zavikom/1.0");
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, state->ErrorBuffer);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, state.get());
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, state.get());
    curl_easy_setopt(e, CURLOPT_PRIVATE, state.get());
    return state;
}

void AddHeaders(HttpState& state, const HttpHeaders& headers) {
    for (auto& [name, value] : headers) {
        // A header with a line break would let a value add headers of its own.
        if (name.find_first_of("\r\n:") != std::string::npos || value.find_first_of("\r\n") != std::string::npos) continue;
        // The append copies the text and returns the head of the list. curl does not copy the list
        // itself, so it stays in the state until Release.
        state.Headers = curl_slist_append(state.Headers, (name + ": " + value).c_str());
    }
    if (state.Headers) curl_easy_setopt(state.Easy, CURLOPT_HTTPHEADER, state.Headers);
}

// Turns curl's result into the request's flags and text. Everything read from Easy or ErrorBuffer
// is read before Release at the end, after which Easy is null.
void Finish(HttpState& state, CURLcode code) {
    state.Done = true;
    state.Code = code;
    curl_easy_getinfo(state.Easy, CURLINFO_RESPONSE_CODE, &state.Status);
    curl_off_t connected = 0;
    if (curl_easy_getinfo(state.Easy, CURLINFO_PRETRANSFER_TIME_T, &connected) == CURLE_OK && connected > 0) state.Connected = true;
    if (state.Status > 0) state.Connected = true;
    // A callback that stopped the transfer shows up here as a plain write error, so TooLarge is
    // looked at first to give the real reason. The cap can be passed on a 200 answer too, which is
    // why Status does not decide this branch.
    if (code != CURLE_OK) {
        state.NetworkError = true;
        if (state.TooLarge && state.Announced > 0)
            state.Error = "response too large: " + std::to_string(state.Announced) + " bytes announced, over the cap of " +
                          std::to_string(CapOf(state)) + " bytes";
        else if (state.TooLarge)
            state.Error = "response too large: over the cap of " + std::to_string(CapOf(state)) + " bytes";
        else
            state.Error = state.ErrorBuffer[0] ? state.ErrorBuffer : curl_easy_strerror(code);
    } else if (state.Status >= 400) {
        state.HttpError = true;
        state.Error = state.StatusLine.empty() ? "HTTP " + std::to_string(state.Status) : state.StatusLine;
    }
    state.Release();
}

bool Collect() {
    bool any = false;
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(M().handle, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        CURL* easy = msg->easy_handle;
        // The result is copied out first because the message does not survive the removal of its
        // handle. The local shared pointer below likewise keeps the state alive once its entry in
        // `active` is erased.
        const CURLcode code = msg->data.result;
        curl_multi_remove_handle(M().handle, easy);
        auto it = M().active.find(easy);
        if (it == M().active.end()) continue;
        auto state = it->second;
        M().active.erase(it);
        Finish(*state, code);
        any = true;
    }
    return any;
}

}  // namespace

// Stands between the request's copies and its state so that they are counted apart. `active` also
// holds the state, so the state's own count would not reach zero when the caller drops the last
// copy; Owner's does, and its destructor aborts the transfer.
struct HttpRequest::Owner {
    std::shared_ptr<HttpState> State;
    ~Owner() {
        if (State && State->Sent && !State->Done) {
            if (State->Easy) {
                curl_multi_remove_handle(M().handle, State->Easy);
                M().active.erase(State->Easy);
            }
            State->Fail("aborted");
        }
    }
};

HttpRequest HttpRequest::Get(const std::string& url, HttpHeaders headers) {
    auto owner = std::make_shared<Owner>();
    const auto scheme = SchemeOf(url);
    owner->State = MakeState(url, "http,https");
    if (scheme != "http" && scheme != "https") {
        owner->State->Fail("unsupported address " + url);
        return HttpRequest(owner);
    }
    AddHeaders(*owner->State, headers);
    return HttpRequest(owner);
}

HttpRequest HttpRequest::PostForm(const std::string& url, std::vector<FormField> fields, HttpHeaders headers) {
    HttpRequest request = Get(url, std::move(headers));
    auto& state = *request._owner->State;
    // Get has already failed and freed the easy handle, so there is nothing to attach a form to.
    if (state.Done) return request;
    state.Mime = curl_mime_init(state.Easy);
    for (auto& f : fields) {
        curl_mimepart* part = curl_mime_addpart(state.Mime);
        curl_mime_name(part, f.Name.c_str());
        if (f.IsFile) {
            // curl copies the bytes, so `fields` may go away before the request is sent.
            curl_mime_data(part, reinterpret_cast<const char*>(f.Data.data()), f.Data.size());
            curl_mime_filename(part, f.FileName.c_str());
            if (!f.ContentType.empty()) curl_mime_type(part, f.ContentType.c_str());
        } else {
            curl_mime_data(part, f.Value.c_str(), f.Value.size());
        }
    }
    curl_easy_setopt(state.Easy, CURLOPT_MIMEPOST, state.Mime);
    return request;
}

HttpRequest HttpRequest::GetStorageFile(const std::filesystem::path& path) {
    auto owner = std::make_shared<Owner>();
    std::error_code ec;
    const auto root = std::filesystem::weakly_canonical(Storage::PersistentDataPath(), ec);
    const auto target = std::filesystem::weakly_canonical(path, ec);
    // Compares whole path parts after links and ".." are resolved. For a root of /data,
    // /data/a.png gives "a.png", while /data2/a.png gives "../data2/a.png" and is refused, though
    // the text begins the same.
    const auto rel = target.lexically_relative(root);
    const bool inside = !ec && !root.empty() && !rel.empty() && *rel.begin() != "..";
    std::string url = "file://" + Http::EncodePath(target.string());
    owner->State = MakeState(url, "file");
    if (!inside) owner->State->Fail("not a file of the storage folder: " + path.string());
    return HttpRequest(owner);
}

HttpRequest& HttpRequest::SetMaxBody(std::size_t bytes) {
    _owner->State->MaxBody = bytes;
    return *this;
}

HttpRequest& HttpRequest::SetTimeLimit(double seconds) {
    auto& state = *_owner->State;
    state.TimeLimit = seconds;
    // The client's limit still bounds the request: with RequestSeconds at 30, 5 sets 5000 ms and
    // 60 sets 30,000 ms. Once sent or failed, curl's limit is left alone.
    if (state.Easy && !state.Sent)
        curl_easy_setopt(state.Easy, CURLOPT_TIMEOUT_MS, Milliseconds(std::min(seconds, M().settings.RequestSeconds)));
    return *this;
}

HttpRequest& HttpRequest::Send() {
    auto& state = *_owner->State;
    // Makes a second Send do nothing, so awaiting a request that was already sent, or that failed
    // when it was made, is fine.
    if (state.Sent || state.Done) return *this;
    state.Sent = true;
    if (curl_multi_add_handle(M().handle, state.Easy) != CURLM_OK) {
        state.Fail("could not start the request");
        return *this;
    }
    M().active[state.Easy] = _owner->State;
    // The frame's wait starts the transfer at once instead of at the next frame.
    curl_multi_wakeup(M().handle);
    return *this;
}

void HttpRequest::Abort() {
    auto& state = *_owner->State;
    if (state.Done) return;
    // The handle leaves the multi handle before Fail frees it. Erasing the entry does not destroy
    // `state`, which the Owner still holds.
    if (state.Sent && state.Easy) {
        curl_multi_remove_handle(M().handle, state.Easy);
        M().active.erase(state.Easy);
    }
    state.Sent = true;
    state.Fail("aborted");
}

bool HttpRequest::IsDone() const { return _owner->State->Done; }
bool HttpRequest::IsNetworkError() const { return _owner->State->NetworkError; }
bool HttpRequest::IsHttpError() const { return _owner->State->HttpError; }
long HttpRequest::ResponseCode() const { return _owner->State->Status; }
const std::string& HttpRequest::Error() const { return _owner->State->Error; }
std::string HttpRequest::Text() const {
    auto& b = _owner->State->Body;
    return std::string(b.begin(), b.end());
}
const std::vector<std::uint8_t>& HttpRequest::Bytes() const { return _owner->State->Body; }
// Moves the body out without a copy; Bytes and Text are empty afterwards. After a failure the body
// may hold the part that had arrived.
std::vector<std::uint8_t> HttpRequest::TakeBytes() { return std::move(_owner->State->Body); }

bool HttpRequest::ServerUnreachable() const {
    const auto code = _owner->State->Code;
    return _owner->State->NetworkError &&
           (code == CURLE_COULDNT_CONNECT || code == CURLE_OPERATION_TIMEDOUT || code == CURLE_COULDNT_RESOLVE_HOST);
}

// Narrower than ServerUnreachable in its time-outs: a server that accepts the connection and then
// stalls counts there but not here, because Finish has set Connected.
bool HttpRequest::CouldNotConnect() const {
    const auto& state = *_owner->State;
    const auto code = state.Code;
    return state.NetworkError && (code == CURLE_COULDNT_CONNECT || code == CURLE_COULDNT_RESOLVE_HOST ||
                                  (code == CURLE_OPERATION_TIMEDOUT && !state.Connected));
}

bool HttpRequest::TimedOut() const { return _owner->State->NetworkError && _owner->State->Code == CURLE_OPERATION_TIMEDOUT; }
bool HttpRequest::TooLarge() const { return _owner->State->TooLarge; }

bool HttpRequest::Awaiter::await_ready() const noexcept { return State->Done; }

// The check holds the state by value, so it can still be asked after the Awaiter is gone.
std::function<bool()> HttpRequest::Awaiter::DoneCheck() const {
    return [state = State] { return state->Done; };
}

HttpRequest::Awaiter HttpRequest::operator co_await() {
    Send();
    return Awaiter{_owner->State};
}

HttpSettings& Http::Settings() { return M().settings; }

void Multi::Progress() {
    if (active.empty()) return;
    int running = 0;
    curl_multi_perform(handle, &running);
    Collect();
}

bool Multi::Wait(double seconds) {
    // A negative time becomes 0, a poll that does not sleep. Without transfers curl_multi_poll
    // still sleeps for the whole time, so the frame loop can rest here even when the network is
    // idle.
    const int ms = std::max(0, static_cast<int>(seconds * 1000));
    // Interrupt cuts the poll short (curl_multi_wakeup).
    curl_multi_poll(handle, nullptr, 0, ms, nullptr);
    if (active.empty()) return false;
    int running = 0;
    curl_multi_perform(handle, &running);
    // True only if a transfer ended during this call; data that merely moved one along gives
    // false.
    return Collect();
}

void Multi::Interrupt() {
    std::lock_guard lock(handleMutex);
    curl_multi_wakeup(handle);
}

void Http::Shutdown() {
    // Takes the entries out first, so `active` is already empty while the requests are failed one
    // by one.
    auto active = std::move(M().active);
    M().active.clear();
    for (auto& [easy, state] : active) {
        curl_multi_remove_handle(M().handle, easy);
        state->Fail("aborted");
    }
    // Drops the kept-alive connections too.
    std::lock_guard lock(M().handleMutex);
    // Cleanup and replacement share one lock, so Interrupt finds either the old handle or the new
    // one, not a freed one.
    curl_multi_cleanup(M().handle);
    M().handle = curl_multi_init();
}

std::string PercentEncode(std::string_view text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // char may be signed; without the cast a byte such as 0xC3 would be negative and index
        // outside HEX. As unsigned it gives "%C3", and a space gives "%20".
        const auto c = static_cast<unsigned char>(ch);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                                c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += ch;
        } else {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 15];
        }
    }
    return out;
}

std::string Http::EncodePath(const std::string& path) {
    std::string out;
    std::size_t from = 0;
    for (;;) {
        const std::size_t slash = path.find('/', from);
        // On the last segment `slash` is npos and the huge count is cut to what is left. "/a b/c"
        // yields an empty segment, "a%20b" and "c", so the leading slash is kept.
        out += PercentEncode(std::string_view(path).substr(from, slash - from));
        if (slash == std::string::npos) return out;
        out += '/';
        from = slash + 1;
    }
}

}  // namespace engine
