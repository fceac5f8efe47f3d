#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// What hands an address to the system's browser or mail program. Tests put a recorder here.
class LinkService {
public:
    virtual ~LinkService() = default;
    // Opens `url`, which Links has already checked; false with the reason in `error`.
    virtual bool Open(const std::string& url, std::string& error) = 0;
};

// Outward links: the maker's site, a shop page, a mail to the maker. The addresses come from the
// settings and the downloaded content, so only web and mail addresses leave the app; a file,
// a script or anything with control characters in it is refused. Bytes beyond ASCII (a
// Cyrillic path or mail subject) go out percent-encoded, as a browser would send them.
class Links {
public:
    static constexpr std::size_t MAX_URL_LENGTH = 8192;

    // Opens `url` through the service; false, and logged, when it is refused or fails. The
    // system's service opens it with SDL when the app shows a window; a headless run (no
    // window: --headless, the tests) only logs the address, so no browser starts.
    static bool Open(std::string_view url);
    // The address as it would be handed to the service: true with it in `out`, or false with
    // why not in `error`.
    static bool Check(std::string_view url, std::string& out, std::string& error);
    // Replaces the service; null puts the system's back.
    static void SetService(std::unique_ptr<LinkService> service);
};

}  // namespace engine
