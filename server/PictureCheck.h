#pragma once
#include <string>

namespace server {

// Whether `bytes` are a PNG or JPEG picture of at most `maxSide` pixels a side that decodes
// whole; its extension (".png", ".jpg") in `extension`, the reason in `error` when not.
//
// The picture is read by libpng and libjpeg themselves, so the size checked is the size their
// decoder takes: a JPEG's frame header wherever libjpeg finds it (after stray markers, comments
// and fill bytes), a PNG's IHDR. A side over `maxSide` is refused before any pixel is decoded,
// and decoding runs under a memory limit of its own, a few pictures at a time, whatever the
// header says.
bool CheckPicture(const std::string& bytes, int maxSide, std::string& extension, std::string& error);

}  // namespace server
