#pragma once
#include <functional>
#include <future>

namespace engine {

// A fixed pool of worker threads for work that would stall a frame (decoding pictures, reading
// big files). Jobs must not touch scene objects; they hand results back through their future.
class Workers {
public:
    static std::future<void> Run(std::function<void()> job);
};

}  // namespace engine
