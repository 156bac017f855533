#include "main/jpeg_size.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <jpeglib.h>

#include <gtest/gtest.h>

#include "hostile_files.h"
#include "test_support.h"

namespace {

using testing_support::TempDir;
using testing_support::WriteWholeFile;

// A grey picture of the given size, encoded by libjpeg.
std::string Jpeg(int width, int height) {
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 1;
  info.in_color_space = JCS_GRAYSCALE;
  jpeg_set_defaults(&info);
  jpeg_start_compress(&info, TRUE);
  std::vector<unsigned char> row(static_cast<size_t>(width), 128);
  while (info.next_scanline < info.image_height) {
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::string bytes(reinterpret_cast<const char*>(buffer), size);
  std::free(buffer);
  return bytes;
}

// The probe's picture is read whole within a bound: what is not a regular file is refused at
// once (a named pipe nobody writes to, a link to a device), and so is a file past the bound,
// even one whose first bytes are a good picture.
TEST(JpegSize, ReadsThePicturesSizeOnlyFromAFileWithinTheBound) {
  using testing_support::Hostile;
  TempDir dir;
  struct Row {
    std::string name;
    std::string expected;
  };
  std::vector<Row> rows = {
      {"picture", "64x48"}, {"not a picture", "none"},  {"empty", "none"},
      {"missing", "none"},  {"past the bound", "none"},
  };
  WriteWholeFile(dir.File("picture"), Jpeg(64, 48));
  WriteWholeFile(dir.File("not a picture"), "not a jpeg");
  WriteWholeFile(dir.File("empty"), "");
  WriteWholeFile(dir.File("past the bound"), Jpeg(64, 48));
  ASSERT_EQ(truncate(dir.File("past the bound").c_str(),
                     static_cast<off_t>(quorbit::kMaxPictureBytes) + 1),
            0);
  for (const Hostile what :
       {Hostile::kNamedPipe, Hostile::kLinkToNamedPipe, Hostile::kLinkToDevZero}) {
    const std::string name = testing_support::AsTestName(testing_support::NameOf(what));
    ASSERT_TRUE(testing_support::Plant(what, dir.File(name)));
    rows.push_back({name, "none"});
  }
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string path = dir.File(row.name);
    const auto size = testing_support::ReturnedInTime([path] {
      int width = 0, height = 0;
      if (!quorbit::ReadJpegSize(path, &width, &height)) return std::string("none");
      return std::to_string(width) + "x" + std::to_string(height);
    });
    EXPECT_EQ(size, row.expected);
  }
}

}  // namespace
