#include "server/PictureCheck.h"

// jpeglib.h wants FILE and size_t declared before it.
#include <cstddef>
#include <cstdio>
#include <jerror.h>
#include <jpeglib.h>
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <semaphore>

namespace server {
namespace {

// A progressive JPEG may hold any number of scans, each a pass over every coefficient; real
// ones have about ten. libjpeg-turbo suggests a cap like this one for files from outside.
constexpr int MAX_JPEG_SCANS = 100;
// libjpeg's whole-picture buffers (a progressive picture's coefficients: two bytes a sample)
// for a 4096 x 4096 picture in three full-size components, and a little over.
constexpr long JPEG_MEMORY = 128L << 20;
// PNG text and profile chunks are decompressed into memory; none needs more than this.
constexpr png_alloc_size_t PNG_CHUNK_MEMORY = 8 << 20;

// Decoding's memory is bounded per picture above; this bounds the pictures decoded at once.
std::counting_semaphore<2> decoders(2);

struct DecoderSlot {
    DecoderSlot() { decoders.acquire(); }
    ~DecoderSlot() { decoders.release(); }
};

std::string TooLarge(int maxSide) { return "the photo is larger than " + std::to_string(maxSide) + " pixels a side"; }

// libjpeg reports errors through error_exit, which must not return: it jumps back to the
// setjmp in DecodeJpeg. Nothing between the two has a destructor to skip.
struct JpegErrors {
    jpeg_error_mgr Manager;
    std::jmp_buf Jump;
    char Message[JMSG_LENGTH_MAX];
    bool CutOff;
};

void JpegFail(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    info->err->format_message(info, errors->Message);
    std::longjmp(errors->Jump, 1);
}

void JpegMessage(j_common_ptr info, int level) {
    // A picture that ends early is decoded by libjpeg as grey to the bottom, with a warning.
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) reinterpret_cast<JpegErrors*>(info->err)->CutOff = true;
}

void JpegProgress(j_common_ptr info) {
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number <= MAX_JPEG_SCANS) return;
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    std::snprintf(errors->Message, sizeof errors->Message, "more than %d scans", MAX_JPEG_SCANS);
    std::longjmp(errors->Jump, 1);
}

bool DecodeJpeg(const std::string& bytes, int maxSide, std::string& error) {
    jpeg_decompress_struct info;
    JpegErrors errors;
    info.err = jpeg_std_error(&errors.Manager);
    errors.Manager.error_exit = JpegFail;
    errors.Manager.emit_message = JpegMessage;
    errors.Message[0] = '\0';
    errors.CutOff = false;
    jpeg_progress_mgr progress{};
    progress.progress_monitor = JpegProgress;
    if (setjmp(errors.Jump)) {
        jpeg_destroy_decompress(&info);
        error = std::string("the photo does not decode: ") + errors.Message;
        return false;
    }
    jpeg_create_decompress(&info);
    info.progress = &progress;
    info.mem->max_memory_to_use = JPEG_MEMORY;
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // The frame libjpeg is about to decode, as libjpeg read it; nothing is allocated for it yet.
    if (info.image_width > unsigned(maxSide) || info.image_height > unsigned(maxSide)) {
        jpeg_destroy_decompress(&info);
        error = TooLarge(maxSide);
        return false;
    }
    // Every coefficient is still read, which is where a broken file fails; the pixels are not
    // kept, so an eighth of the size spares most of the work.
    info.scale_num = 1;
    info.scale_denom = 8;
    jpeg_start_decompress(&info);
    JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                               info.output_width * info.output_components, 1);
    while (info.output_scanline < info.output_height) jpeg_read_scanlines(&info, row, 1);
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    if (errors.CutOff) {
        error = "the photo is cut off";
        return false;
    }
    return true;
}

struct PngInput {
    const unsigned char* Data;
    std::size_t Size;
    std::size_t At;
    char Message[256];
};

void PngRead(png_structp png, png_bytep out, png_size_t length) {
    auto* in = static_cast<PngInput*>(png_get_io_ptr(png));
    if (length > in->Size - in->At) png_error(png, "the file ends early");
    std::memcpy(out, in->Data + in->At, length);
    in->At += length;
}

void PngFail(png_structp png, png_const_charp message) {
    auto* in = static_cast<PngInput*>(png_get_error_ptr(png));
    std::snprintf(in->Message, sizeof in->Message, "%s", message);
    png_longjmp(png, 1);
}

void PngWarn(png_structp, png_const_charp) {}

bool DecodePng(const std::string& bytes, int maxSide, std::string& error) {
    // libpng takes a PNG's size from its IHDR, which it reads only as the first chunk: these
    // bytes. Read here too, only to say why a picture is refused; libpng's limits refuse it.
    const auto byte = [&](std::size_t i) { return std::uint32_t(static_cast<unsigned char>(bytes[i])); };
    if (bytes.size() >= 24 && bytes.compare(12, 4, "IHDR") == 0) {
        const auto width = (byte(16) << 24) | (byte(17) << 16) | (byte(18) << 8) | byte(19);
        const auto height = (byte(20) << 24) | (byte(21) << 16) | (byte(22) << 8) | byte(23);
        if (width > unsigned(maxSide) || height > unsigned(maxSide)) {
            error = TooLarge(maxSide);
            return false;
        }
    }
    PngInput input{reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), 0, ""};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &input, PngFail, PngWarn);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        error = "the photo cannot be read: out of memory";
        return false;
    }
    png_bytep volatile row = nullptr;
    if (setjmp(png_jmpbuf(png))) {
        png_free(png, row);
        png_destroy_read_struct(&png, &info, nullptr);
        error = std::string("the photo does not decode: ") + input.Message;
        return false;
    }
    png_set_user_limits(png, png_uint_32(maxSide), png_uint_32(maxSide));
    png_set_chunk_malloc_max(png, PNG_CHUNK_MEMORY);
    png_set_read_fn(png, &input, PngRead);
    png_read_info(png, info);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // One row at a time: the picture is decoded, never kept.
    row = static_cast<png_bytep>(png_malloc(png, png_get_rowbytes(png, info)));
    const png_uint_32 height = png_get_image_height(png, info);
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < height; ++y) png_read_row(png, row, nullptr);
    png_read_end(png, nullptr);
    png_free(png, row);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace

bool CheckPicture(const std::string& bytes, int maxSide, std::string& extension, std::string& error) {
    static const std::string PNG_MAGIC = "\x89PNG\r\n\x1a\n";
    const bool png = bytes.compare(0, PNG_MAGIC.size(), PNG_MAGIC) == 0;
    const bool jpeg = bytes.size() > 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
                      static_cast<unsigned char>(bytes[1]) == 0xD8 && static_cast<unsigned char>(bytes[2]) == 0xFF;
    if (!png && !jpeg) {
        error = "the photo is neither PNG nor JPEG";
        return false;
    }
    DecoderSlot slot;
    if (!(png ? DecodePng(bytes, maxSide, error) : DecodeJpeg(bytes, maxSide, error))) return false;
    extension = png ? ".png" : ".jpg";
    return true;
}

}  // namespace server
