#include "main/encoder_package.h"

#include <sys/mount.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/text_codec.h"
#include "test_support.h"

namespace {

using quorbit::EncoderPackage;
using testing_support::FileExists;
using testing_support::ReadWholeFile;
using testing_support::TempDir;
using testing_support::WriteWholeFile;

std::string SomeProgram(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7919) >> 3);
  return bytes;
}

// A small file system of its own (a tmpfs of `bytes`), unmounted at the end. Needs root.
class SmallFileSystem {
 public:
  explicit SmallFileSystem(size_t bytes) {
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
    mounted_ = mount("tmpfs", dir_.path().c_str(), "tmpfs", 0, options.c_str()) == 0;
  }
  ~SmallFileSystem() {
    if (mounted_) umount2(dir_.path().c_str(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }
  std::string File(const std::string& name) const { return dir_.File(name); }

 private:
  TempDir dir_;
  bool mounted_ = false;
};

// Fills the file system that holds path until a write fails.
void Fill(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  const std::string block(4096, 'x');
  while (std::fwrite(block.data(), 1, block.size(), f) == block.size() && std::fflush(f) == 0) {
  }
  std::fclose(f);
}

TEST(EncoderPackage, UnpackedAndPutBackWhole) {
  TempDir app, system;
  const std::string program = SomeProgram(300000);
  WriteWholeFile(app.File("program"), program);
  common::ScrambleFile(app.File("program"), app.File("norcel.dll"), common::UnpackSeed);
  const EncoderPackage package(app.File("norcel.dll"), system.File("norcel.dll"));
  package.Unpack({});
  EXPECT_EQ(ReadWholeFile(system.File("norcel.dll")), program);
  EXPECT_EQ(access(system.File("norcel.dll").c_str(), X_OK), 0);
  EXPECT_TRUE(package.PutBack());
  EXPECT_EQ(ReadWholeFile(system.File("norcel.dll")), ReadWholeFile(app.File("norcel.dll")));
  EXPECT_FALSE(FileExists(system.File("norcel.dll.part")));
}

// On a full disk the package is put back whole or not at all: the unpacked encoder stays as
// it was, and nothing half written is left beside it.
TEST(EncoderPackage, AFullDiskLeavesTheUnpackedEncoderUntouched) {
  if (geteuid() != 0) {
    if (std::getenv("CI")) FAIL() << "CI runs as root and must mount the small file system";
    GTEST_SKIP() << "mounting a small file system needs root";
  }
  TempDir app;
  const std::string program = SomeProgram(300000);
  WriteWholeFile(app.File("program"), program);
  common::ScrambleFile(app.File("program"), app.File("norcel.dll"), common::UnpackSeed);
  SmallFileSystem system(1 << 20);
  ASSERT_TRUE(system.mounted()) << "cannot mount a tmpfs";
  const EncoderPackage package(app.File("norcel.dll"), system.File("norcel.dll"));
  package.Unpack({});
  Fill(system.File("filler"));
  EXPECT_FALSE(package.PutBack());
  EXPECT_EQ(ReadWholeFile(system.File("norcel.dll")), program);
  EXPECT_FALSE(FileExists(system.File("norcel.dll.part")));
  // With room again it goes back whole.
  std::filesystem::remove(system.File("filler"));
  EXPECT_TRUE(package.PutBack());
  EXPECT_EQ(ReadWholeFile(system.File("norcel.dll")), ReadWholeFile(app.File("norcel.dll")));
}

}  // namespace
