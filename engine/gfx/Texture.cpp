/*
 * Reads PNG and JPEG bytes into a texture's pixels, and writes the pixels back out as files in
 * memory. The header is read by hand first, so size limits and the budget are settled before
 * SDL_image takes pixel memory; LoadImage then decodes, compares the result with the header and
 * only then changes the texture. Decode and LoadFromFile build on it, and DecodeWithinBudget wraps
 * it in a reservation whose kept part the destructor gives back. LoadImage calls Apply itself;
 * after the other ways of changing pixels the caller has to.
 */
#include "engine/gfx/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <mutex>

#include "engine/gfx/PictureBudget.h"

namespace engine {
namespace {

constexpr std::uint8_t PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// PNG stores its numbers with the highest byte first. Each byte is widened before its shift, since
// p[0] << 24 as a signed int would overflow from 0x80 on. Bytes 00 00 02 80 give 640.
std::uint32_t BigEndian32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}
std::uint16_t BigEndian16(const std::uint8_t* p) { return static_cast<std::uint16_t>((p[0] << 8) | p[1]); }

// The caller has matched the signature. IHDR must be a PNG's first chunk, so its fields sit at
// fixed places: type at 12, width at 16, height at 20, ending at 24. `w` and `h` are written only
// on success.
bool PngSize(const std::uint8_t* data, std::size_t size, int& w, int& h, std::string& error) {
    // Signature, then the IHDR chunk: length, "IHDR", width, height.
    if (size < 24 || std::memcmp(data + 12, "IHDR", 4) != 0) {
        error = "the PNG header is cut short or has no IHDR chunk";
        return false;
    }
    const std::uint32_t width = BigEndian32(data + 16), height = BigEndian32(data + 20);
    // The upper bound is the largest int, so the casts below cannot turn negative.
    if (width == 0 || height == 0 || width > 0x7fffffff || height > 0x7fffffff) {
        error = "the PNG header gives an impossible size";
        return false;
    }
    w = static_cast<int>(width);
    h = static_cast<int>(height);
    return true;
}

// Walks the segments from just after the two-byte start marker to the first frame header. Each
// break leads to the "no frame size" error at the end. A zero size is written to `w` and `h`
// before it is refused, so they count only when this returns true.
bool JpegSize(const std::uint8_t* data, std::size_t size, int& w, int& h, std::string& error) {
    std::size_t i = 2;
    while (i + 1 < size) {
        if (data[i] != 0xFF) {
            error = "the JPEG header is broken";
            return false;
        }
        std::uint8_t marker = data[i + 1];
        if (marker == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        i += 2;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
        if (marker == 0xD9 || marker == 0xDA) break;                        // end, or scan data before a frame
        if (i + 2 > size) break;
        // The length counts its own two bytes but not the marker, so adding it to `i` lands on the
        // next marker: a length of 16 read at offset 4 leads to offset 20. Less than 2 cannot be
        // right.
        const std::uint16_t length = BigEndian16(data + i);
        if (length < 2) break;
        // C4, C8 and CC fall inside the range but are not frame headers: Huffman tables, a
        // reserved code and arithmetic coding settings.
        const bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            // Length (2 bytes), sample precision (1), height (2), width (2): seven bytes, with the
            // height before the width.
            if (i + 7 > size) break;
            h = BigEndian16(data + i + 3);
            w = BigEndian16(data + i + 5);
            if (w == 0 || h == 0) {
                error = "the JPEG header gives an impossible size";
                return false;
            }
            return true;
        }
        i += length;
    }
    error = "the JPEG header has no frame size";
    return false;
}

void InitImageLibrary() {
    // Loading the decoders is not safe to race; every decode passes here first.
    static std::once_flag once;
    std::call_once(once, [] {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        // SDL keeps one format record per pixel layout for all surfaces and frees it with the
        // last surface, under a spin lock of its own that the thread checker cannot see. The
        // layouts decoding makes stay alive from here on, so workers decoding at once only ever
        // read them, and the checker keeps watching everything else.
        for (Uint32 layout : {SDL_PIXELFORMAT_RGB24, SDL_PIXELFORMAT_RGBA32}) SDL_AllocFormat(layout);
    });
}

// An SDL stream that appends to a vector, for encoding into memory.
SDL_RWops* VectorWriter(std::vector<std::uint8_t>& out) {
    // The stream keeps a pointer to `out`, so the vector must outlive it. The write position is an
    // integer kept in the data2 pointer. Closing frees the stream and leaves the vector to the
    // caller.
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->hidden.unknown.data2 = nullptr;  // write position
    rw->size = [](SDL_RWops* ctx) -> Sint64 { return static_cast<Sint64>(static_cast<std::vector<std::uint8_t>*>(ctx->hidden.unknown.data1)->size()); };
    // A position past the end is allowed; the next write fills the gap with zeros through resize.
    rw->seek = [](SDL_RWops* ctx, Sint64 offset, int whence) -> Sint64 {
        auto& v = *static_cast<std::vector<std::uint8_t>*>(ctx->hidden.unknown.data1);
        Sint64 pos = reinterpret_cast<std::intptr_t>(ctx->hidden.unknown.data2);
        if (whence == RW_SEEK_SET) pos = offset;
        else if (whence == RW_SEEK_CUR) pos += offset;
        else pos = static_cast<Sint64>(v.size()) + offset;
        if (pos < 0) return -1;
        ctx->hidden.unknown.data2 = reinterpret_cast<void*>(static_cast<std::intptr_t>(pos));
        return pos;
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    // Writes at the position, not at the end, so an encoder that seeks back overwrites what it
    // wrote. With 10 bytes held and the position at 8, writing 4 grows the vector to 12. The
    // result counts items, not bytes.
    rw->write = [](SDL_RWops* ctx, const void* ptr, size_t size, size_t num) -> size_t {
        auto& v = *static_cast<std::vector<std::uint8_t>*>(ctx->hidden.unknown.data1);
        const std::size_t pos = static_cast<std::size_t>(reinterpret_cast<std::intptr_t>(ctx->hidden.unknown.data2));
        const std::size_t bytes = size * num;
        if (v.size() < pos + bytes) v.resize(pos + bytes);
        std::memcpy(v.data() + pos, ptr, bytes);
        ctx->hidden.unknown.data2 = reinterpret_cast<void*>(static_cast<std::intptr_t>(pos + bytes));
        return num;
    };
    rw->close = [](SDL_RWops* ctx) -> int {
        SDL_FreeRW(ctx);
        return 0;
    };
    return rw;
}

// Clamped first, as converting a float out of the byte's range is undefined. Adding a half rounds
// to nearest: 0.5 gives 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

// The counter is atomic, so textures made on several threads at once still get different ids.
// Negative sizes become 0, and the pixels start as transparent black.
Texture::Texture(int width, int height) : _id(_nextId++) {
    _width = std::max(0, width);
    _height = std::max(0, height);
    _pixels.assign(static_cast<std::size_t>(_width) * _height * 4, 0);
}

// Only DecodeWithinBudget sets `_budgeted`; other textures have nothing to give back.
Texture::~Texture() {
    if (_budgeted) PictureBudget::Release(_budgeted);
}

// A point outside follows Wrap. Repeat takes the remainder twice because % keeps the sign: x = -1
// in a width of 4 gives -1, then 3. Clamp takes the nearest edge pixel.
Color Texture::GetPixel(int x, int y) const {
    if (_width == 0 || _height == 0) return {0, 0, 0, 0};
    if (Wrap == WrapMode::Repeat) {
        x = ((x % _width) + _width) % _width;
        y = ((y % _height) + _height) % _height;
    } else {
        x = std::clamp(x, 0, _width - 1);
        y = std::clamp(y, 0, _height - 1);
    }
    const std::uint8_t* p = &_pixels[(static_cast<std::size_t>(y) * _width + x) * 4];
    // Red and blue trade places between the two orders (0 and 2); green and alpha stay at 1 and 3.
    const int r = Order == PixelOrder::Bgra ? 2 : 0, b = 2 - r;
    return {p[r] / 255.0f, p[1] / 255.0f, p[b] / 255.0f, p[3] / 255.0f};
}

// Unlike GetPixel, this ignores points outside whatever Wrap says.
void Texture::SetPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    std::uint8_t* p = &_pixels[(static_cast<std::size_t>(y) * _width + x) * 4];
    const int r = Order == PixelOrder::Bgra ? 2 : 0, b = 2 - r;
    p[r] = ToByte(color.r);
    p[1] = ToByte(color.g);
    p[b] = ToByte(color.b);
    p[3] = ToByte(color.a);
}

// `rgba` must not point into this texture's own pixels, because the resize may move them. With a
// width of 100 and a stride of 512, 400 bytes of each row are copied and the padding is skipped.
void Texture::SetPixels(const std::uint8_t* rgba, int width, int height, std::size_t stride) {
    width = std::max(0, width);
    height = std::max(0, height);
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    if (stride == 0) stride = row;
    _pixels.resize(row * height);
    _width = width;
    _height = height;
    if (stride == row) {
        std::memcpy(_pixels.data(), rgba, row * height);
    } else {
        for (int y = 0; y < height; ++y) std::memcpy(_pixels.data() + row * y, rgba + stride * y, row);
    }
}

void Texture::SwapPixels(std::vector<std::uint8_t>& rgba, int width, int height) {
    const std::size_t size = static_cast<std::size_t>(std::max(0, width)) * std::max(0, height) * 4;
    if (rgba.size() != size) return SetPixels(rgba.data(), width, height);
    // `rgba` now holds the previous picture at its previous size, which may differ from the new
    // one.
    _pixels.swap(rgba);
    _width = width;
    _height = height;
}

void Texture::Fill(Color color) {
    std::uint8_t px[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    if (Order == PixelOrder::Bgra) std::swap(px[0], px[2]);
    for (std::size_t i = 0; i < _pixels.size(); i += 4) std::memcpy(&_pixels[i], px, 4);
}

bool Texture::ReadImageSize(const std::uint8_t* data, std::size_t size, int& width, int& height, std::string& error) {
    if (!data || size < 4) {
        error = "the picture is empty";
        return false;
    }
    // A PNG shorter than its signature falls through to "neither PNG nor JPEG".
    if (size >= 8 && std::memcmp(data, PNG_SIGNATURE, 8) == 0) return PngSize(data, size, width, height, error);
    if (data[0] == 0xFF && data[1] == 0xD8) return JpegSize(data, size, width, height, error);
    error = "the picture is neither PNG nor JPEG";
    return false;
}

// Works on locals until everything has succeeded, which is what leaves the texture as it was after
// a failure.
bool Texture::LoadImage(const std::uint8_t* data, std::size_t size, std::string& error, int maxSide) {
    int w = 0, h = 0;
    if (!ReadImageSize(data, size, w, h, error)) return false;
    if (w > maxSide || h > maxSide) {
        error = "the picture is " + std::to_string(w) + "x" + std::to_string(h) + ", larger than " +
                std::to_string(maxSide) + " a side";
        return false;
    }
    if (size > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        error = "the picture's file is too big";
        return false;
    }
    InitImageLibrary();
    const bool png = data[0] == 0x89;
    // Reads `data` in place. The loaders do not close the stream, so it is closed here whether or
    // not they succeed.
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    // The decoder of the format the header says, and no other: SDL_image's own detection would
    // hand bytes with "<svg" in them to its SVG parser, or any of a dozen formats we never serve.
    SDL_Surface* surface = rw ? (png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw)) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!surface) {
        error = std::string("the picture does not decode: ") + IMG_GetError();
        return false;
    }
    // The buffer and the conversion below use the header's size, so a smaller surface would be
    // read past its end.
    if (surface->w != w || surface->h != h) {
        // The header lied about the size; trust neither.
        SDL_FreeSurface(surface);
        error = "the picture's size differs from its header";
        return false;
    }
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4);
    // Starts as a failure, so a palette surface that cannot be converted is reported by the check
    // below.
    int rc = -1;
    if (surface->format->palette) {
        // Converting straight from an indexed layout is not supported; go through a surface.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        if (rgba) {
            rc = SDL_ConvertPixels(w, h, rgba->format->format, rgba->pixels, rgba->pitch, SDL_PIXELFORMAT_RGBA32,
                                   pixels.data(), w * 4);
            SDL_FreeSurface(rgba);
        }
    } else {
        rc = SDL_ConvertPixels(w, h, surface->format->format, surface->pixels, surface->pitch, SDL_PIXELFORMAT_RGBA32,
                               pixels.data(), w * 4);
    }
    SDL_FreeSurface(surface);
    if (rc != 0) {
        error = std::string("the picture's pixels do not convert: ") + SDL_GetError();
        return false;
    }
    _pixels = std::move(pixels);
    _width = w;
    _height = h;
    // The conversion gives RGBA, even if this texture held BGRA before.
    Order = PixelOrder::Rgba;
    Apply();
    return true;
}

std::shared_ptr<Texture> Texture::Decode(const std::uint8_t* data, std::size_t size, std::string& error, int maxSide) {
    auto texture = std::make_shared<Texture>(0, 0);
    if (!texture->LoadImage(data, size, error, maxSide)) return nullptr;
    return texture;
}

// Counts four bytes a pixel for each buffer, even where the decoder's surface takes fewer. A
// 1000x1000 picture costs 8,000,000 bytes, or 12,000,000 when indexed.
std::size_t Texture::DecodeCost(const std::uint8_t* data, std::size_t size) {
    int w = 0, h = 0;
    std::string error;
    if (!ReadImageSize(data, size, w, h, error)) return 0;
    const std::size_t pixels = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    // The decoder's surface and our pixels live at once; an indexed PNG (colour type 3) goes
    // through one more surface on its way to RGBA.
    const bool indexed = data[0] == 0x89 && size > 25 && data[25] == 3;
    return pixels * (indexed ? 3 : 2);
}

// `refused` tells a picture that is too large or finds no room from bytes that do not read or
// decode. Once BeginDecode succeeds, every way out must call EndDecode with the same peak.
std::shared_ptr<Texture> Texture::DecodeWithinBudget(const std::uint8_t* data, std::size_t size, std::string& error,
                                                     bool& refused) {
    refused = false;
    int w = 0, h = 0;
    if (!ReadImageSize(data, size, w, h, error)) return nullptr;
    if (w > MAX_DECODE_SIDE || h > MAX_DECODE_SIDE) {
        refused = true;
        error = "the picture is " + std::to_string(w) + "x" + std::to_string(h) + ", larger than " +
                std::to_string(MAX_DECODE_SIDE) + " a side";
        return nullptr;
    }
    const std::size_t peak = DecodeCost(data, size);
    if (!PictureBudget::BeginDecode(peak)) {
        refused = true;
        // Shifting by 20 turns bytes into whole MiB, rounded down. The min keeps the unsigned
        // subtraction from wrapping round when more is used than the limit.
        error = "the picture is " + std::to_string(w) + "x" + std::to_string(h) + " and needs " +
                std::to_string(peak >> 20) + " MiB to decode, past what is left of the budget for pictures (" +
                std::to_string((PictureBudget::Limit() - std::min(PictureBudget::Limit(), PictureBudget::Used())) >> 20) +
                " of " + std::to_string(PictureBudget::Limit() >> 20) + " MiB)";
        return nullptr;
    }
    auto texture = Decode(data, size, error);
    if (!texture) {
        PictureBudget::EndDecode(peak, 0);
        return nullptr;
    }
    // Usually half of the peak, or a third for an indexed PNG. Recording it in the texture is what
    // makes the destructor release it.
    const std::size_t kept = std::min(peak, texture->_pixels.size());
    texture->_budgeted = kept;
    PictureBudget::EndDecode(peak, kept);
    return texture;
}

// Decodes at full size before scaling, outside the PictureBudget. A `maxSize` of 0 or less means
// no scaling.
std::shared_ptr<Texture> Texture::LoadFromFile(const std::filesystem::path& path, int maxSize, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path.string();
        return nullptr;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto texture = Decode(bytes.data(), bytes.size(), error);
    if (!texture) return nullptr;
    texture->Name = path.filename().string();
    if (maxSize > 0 && (texture->Width() > maxSize || texture->Height() > maxSize)) {
        auto scaled = texture->ScaledToFit(maxSize);
        scaled->Name = texture->Name;
        return scaled;
    }
    return texture;
}

std::shared_ptr<Texture> Texture::ScaledToFit(int maxSize) const {
    // The 1.0 prevents enlarging. 4000x3000 into 1000 takes 0.25 and gives 1000x750. A thin
    // picture keeps at least one pixel: 5000x2 becomes 1000x1.
    const double scale = std::min({1.0, double(maxSize) / std::max(1, _width), double(maxSize) / std::max(1, _height)});
    const int w = std::max(1, static_cast<int>(_width * scale + 0.5));
    const int h = std::max(1, static_cast<int>(_height * scale + 0.5));
    auto out = std::make_shared<Texture>(w, h);
    out->Wrap = Wrap;
    out->Filter = Filter;
    out->Order = Order;
    // An empty source gives a transparent picture of at least one pixel.
    if (_width == 0 || _height == 0) return out;
    if (w == _width && h == _height) {
        out->_pixels = _pixels;
        return out;
    }
    // Area average: every source pixel counts towards the destination pixels it covers, so a
    // big photo shrinks without the shimmer of point sampling.
    const double sx = double(_width) / w, sy = double(_height) / h;
    std::vector<double> acc(static_cast<std::size_t>(w) * 4);
    for (int y = 0; y < h; ++y) {
        std::fill(acc.begin(), acc.end(), 0.0);
        // The span of source rows under this row, with partly covered rows counted by their share.
        // From 5 rows to 2, the first takes rows 0 and 1 whole and half of row 2. Columns work the
        // same way.
        const double y0 = y * sy, y1 = (y + 1) * sy;
        double weightY = 0;
        for (int iy = static_cast<int>(y0); iy < std::min(_height, static_cast<int>(std::ceil(y1))); ++iy) {
            const double wy = std::min(y1, iy + 1.0) - std::max(y0, double(iy));
            if (wy <= 0) continue;
            weightY += wy;
            const std::uint8_t* row = &_pixels[static_cast<std::size_t>(iy) * _width * 4];
            for (int x = 0; x < w; ++x) {
                const double x0 = x * sx, x1 = (x + 1) * sx;
                for (int ix = static_cast<int>(x0); ix < std::min(_width, static_cast<int>(std::ceil(x1))); ++ix) {
                    const double wx = std::min(x1, ix + 1.0) - std::max(x0, double(ix));
                    if (wx <= 0) continue;
                    const double wgt = wx * wy;
                    const std::uint8_t* p = row + ix * 4;
                    const double a = p[3] * wgt;
                    // Colours are weighted by alpha so clear pixels do not darken the edges.
                    acc[x * 4 + 0] += p[0] * a;
                    acc[x * 4 + 1] += p[1] * a;
                    acc[x * 4 + 2] += p[2] * a;
                    acc[x * 4 + 3] += a;
                }
            }
        }
        for (int x = 0; x < w; ++x) {
            std::uint8_t* d = &out->_pixels[(static_cast<std::size_t>(y) * w + x) * 4];
            // The source area covered, so alpha / area is the mean alpha, while colours divide by
            // the alpha sum. An opaque red pixel averaged with a clear one stays full red at alpha
            // 128.
            const double area = weightY * sx;
            const double alpha = acc[x * 4 + 3];
            // A wholly clear pixel keeps its zeros, which also avoids dividing by zero.
            if (alpha > 0) {
                for (int c = 0; c < 3; ++c) d[c] = static_cast<std::uint8_t>(std::clamp(acc[x * 4 + c] / alpha + 0.5, 0.0, 255.0));
            }
            d[3] = static_cast<std::uint8_t>(std::clamp(alpha / area + 0.5, 0.0, 255.0));
        }
    }
    return out;
}

namespace {

// The pixels as a file in memory, written by `save` (PNG or JPEG); empty when it fails.
template <class Save>
std::vector<std::uint8_t> Encode(const std::vector<std::uint8_t>& pixels, int width, int height, Save save) {
    std::vector<std::uint8_t> out;
    if (width == 0 || height == 0) return out;
    InitImageLibrary();
    // The surface borrows the pixels without copying, so they must outlive it; freeing it leaves
    // them alone. The cast is there because SDL takes a non-const pointer.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels.data()), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return out;
    SDL_RWops* rw = VectorWriter(out);
    // `save` has to close the stream. A failed one may have written part of a file, so that is
    // dropped.
    if (!rw || save(surface, rw) != 0) out.clear();
    SDL_FreeSurface(surface);
    return out;
}

}  // namespace

namespace {

// The pixels in red, green, blue, alpha order, as the encoders take them.
std::vector<std::uint8_t> InRgba(const std::vector<std::uint8_t>& pixels, Texture::PixelOrder order) {
    if (order == Texture::PixelOrder::Rgba) return pixels;
    std::vector<std::uint8_t> out = pixels;
    for (std::size_t i = 0; i + 3 < out.size(); i += 4) std::swap(out[i], out[i + 2]);
    return out;
}

}  // namespace

std::vector<std::uint8_t> Texture::EncodeToPNG() const {
    // The last argument, 1, has SDL_image close the stream when it is done.
    return Encode(InRgba(_pixels, Order), _width, _height,
                  [](SDL_Surface* surface, SDL_RWops* rw) { return IMG_SavePNG_RW(surface, rw, 1); });
}

std::vector<std::uint8_t> Texture::EncodeToJPG(int quality) const {
    return Encode(InRgba(_pixels, Order), _width, _height, [quality](SDL_Surface* surface, SDL_RWops* rw) {
        return IMG_SaveJPG_RW(surface, rw, 1, std::clamp(quality, 1, 100));
    });
}

}  // namespace engine
