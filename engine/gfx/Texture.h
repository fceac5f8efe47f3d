#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Math.h"

namespace engine {

enum class WrapMode { Repeat, Clamp };
// How a picture is sampled when drawn larger or smaller than it is.
enum class FilterMode { Point, Bilinear };

// A picture the app can draw: RGBA pixels, 8 bits a channel, rows from the top, kept readable
// in memory. The renderer uploads a copy when it first draws the texture and again after the
// pixels change (Apply). Decoding and pixel access are safe on worker threads as long as one
// thread at a time touches a given texture; drawing happens on the main thread.
//
// Memory: the pixels are the only copy a texture keeps. The renderer's copy exists only while
// the texture is being drawn and is dropped a few seconds after it was last on screen, so a
// cache of hundreds of pictures costs one copy each.
class Texture {
public:
    // The largest width or height a decoded picture may have; checked from the file's header
    // before any pixel memory is taken, so a hostile file cannot make the app allocate gigabytes.
    static constexpr int MAX_DECODE_SIDE = 8192;

    Texture(int width, int height);
    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return _width; }
    int Height() const { return _height; }
    WrapMode Wrap = WrapMode::Clamp;
    // How the four bytes of a pixel are ordered: red, green, blue, alpha, unless a writer says
    // otherwise. A video's pictures come as blue, green, red, alpha, the order the screen keeps
    // its pixels in, so that putting one up is a plain copy. GetPixel, SetPixel, Fill and the
    // encoders read and write either.
    enum class PixelOrder { Rgba, Bgra };
    PixelOrder Order = PixelOrder::Rgba;
    FilterMode Filter = FilterMode::Bilinear;
    std::string Name;

    const std::vector<std::uint8_t>& Pixels() const { return _pixels; }
    // Direct access for writers that fill the whole picture (a video frame); call Apply after.
    std::uint8_t* PixelData() { return _pixels.data(); }
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    // Replaces all pixels (RGBA rows, `stride` bytes apart; 0 for tightly packed).
    void SetPixels(const std::uint8_t* rgba, int width, int height, std::size_t stride = 0);
    // Takes `rgba` (width × height × 4 bytes, tightly packed) as its pixels and hands the old
    // ones back in it: a video's picture goes up without a copy. Of another size it is copied.
    void SwapPixels(std::vector<std::uint8_t>& rgba, int width, int height);
    // Set by a writer whose every pixel is opaque (a video's picture), so the renderer need not
    // look at each one after Apply.
    bool KnownOpaque = false;
    // Set for a picture that changes all the time (a video's): the renderer scales it as it
    // draws rather than keeping a copy of each new picture at the size it is shown.
    bool Streaming = false;
    // Fills the whole picture with one colour.
    void Fill(Color color);
    // Tells the renderer that the pixels changed.
    void Apply() { ++_version; }
    std::uint64_t Version() const { return _version; }
    // Unique for the life of the process; the renderer keys its copies by it.
    std::uint64_t Id() const { return _id; }

    // Decodes PNG or JPEG bytes into this texture, which takes the picture's size. False with
    // the reason in `error` when the bytes do not decode or the picture is larger than
    // `maxSide`; the texture is left as it was.
    bool LoadImage(const std::uint8_t* data, std::size_t size, std::string& error, int maxSide = MAX_DECODE_SIDE);
    static std::shared_ptr<Texture> Decode(const std::uint8_t* data, std::size_t size, std::string& error,
                                           int maxSide = MAX_DECODE_SIDE);
    // Decode within the PictureBudget: what the decode needs at its peak is reserved first and
    // what the picture keeps stays reserved until the texture is gone. A picture that does not
    // fit is not decoded: nothing comes back and `refused` is set (with the reason in `error`).
    static std::shared_ptr<Texture> DecodeWithinBudget(const std::uint8_t* data, std::size_t size, std::string& error,
                                                       bool& refused);
    // The most memory decoding these bytes takes at once, from the header alone; 0 when the
    // header does not read.
    static std::size_t DecodeCost(const std::uint8_t* data, std::size_t size);
    // Reads a picture file and scales it down (keeping its proportions) to fit maxSize × maxSize.
    static std::shared_ptr<Texture> LoadFromFile(const std::filesystem::path& path, int maxSize, std::string& error);
    std::vector<std::uint8_t> EncodeToPNG() const;
    // Quality 1..100; the alpha channel is dropped.
    std::vector<std::uint8_t> EncodeToJPG(int quality = 90) const;

    // Width and height read from a PNG or JPEG header without decoding anything; false with
    // the reason when the bytes are neither or the header is broken.
    static bool ReadImageSize(const std::uint8_t* data, std::size_t size, int& width, int& height, std::string& error);
    // A copy of this picture scaled down (area average) to fit maxSize × maxSize; a plain copy
    // when it already fits.
    std::shared_ptr<Texture> ScaledToFit(int maxSize) const;

protected:
    int _width = 0;
    int _height = 0;
    std::vector<std::uint8_t> _pixels;
    std::uint64_t _version = 1;

private:
    std::uint64_t _id;
    // What this texture holds of the PictureBudget.
    std::size_t _budgeted = 0;
    static inline std::atomic<std::uint64_t> _nextId{1};
};

}  // namespace engine
