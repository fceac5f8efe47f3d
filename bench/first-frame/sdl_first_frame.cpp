// The reference for the app's first frame: SDL alone starting its video headless, making an
// offscreen target with a software renderer of the app's size and drawing one frame.
#include <SDL.h>

#include <cstdio>
#include <ctime>

int main() {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_SetRenderDrawColor(renderer, 0xBD, 0xE8, 0xFF, 255);
    SDL_RenderClear(renderer);
    SDL_Rect r{100, 100, 400, 200};
    SDL_SetRenderDrawColor(renderer, 0xFF, 0x9F, 0x1C, 255);
    SDL_RenderFillRect(renderer, &r);
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::fprintf(stderr, "first-frame %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    SDL_Quit();
    return 0;
}
