// The size of a JPEG image, read with libjpeg without decoding the pixels.
#pragma once

#include <cstddef>
#include <string>

namespace quorbit {

// The largest picture file read: a probe's one frame is far smaller, even of a large video.
constexpr size_t kMaxPictureBytes = size_t{32} << 20;

// Reads the width and height of the JPEG file at path. False when the file is missing,
// unreadable, not a regular file (a named pipe or a device is not waited on or read), larger
// than kMaxPictureBytes, or not a JPEG image; a libjpeg error never ends the process.
bool ReadJpegSize(const std::string& path, int* width, int* height);

}  // namespace quorbit
