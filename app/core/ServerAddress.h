#pragma once
#include <string>

// The content server's base address (scheme and host, no trailing slash), from the app's
// settings file or the command line.
class ServerAddress {
public:
    static const std::string& Get() { return _value; }
    static void Set(std::string value) {
        while (!value.empty() && value.back() == '/') value.pop_back();
        _value = std::move(value);
    }

private:
    static inline std::string _value = "http://127.0.0.1:8085";
};
