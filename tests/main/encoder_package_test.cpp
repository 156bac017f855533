#include "main/encoder_package.h"

#include <sys/mount.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/text_codec.h"
#include "hostile_files.h"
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

// A package that is not a regular file (a named pipe nobody writes to, a link to a device) is
// neither waited on nor read without end: unpacking reports it at once and leaves no encoder,
// putting back fails at once and leaves the encoder as it was.
TEST(EncoderPackage, APackageThatIsNotAFileIsRefusedAtOnce) {
  using testing_support::Hostile;
  for (const Hostile what :
       {Hostile::kNamedPipe, Hostile::kLinkToNamedPipe, Hostile::kLinkToDevZero}) {
    SCOPED_TRACE(testing_support::NameOf(what));
    TempDir app, system;
    ASSERT_TRUE(testing_support::Plant(what, app.File("norcel.dll")));
    const EncoderPackage package(app.File("norcel.dll"), system.File("norcel.dll"));
    const auto unpacked = testing_support::ReturnedInTime([&package] {
      try {
        package.Unpack({});
      } catch (const std::exception& e) {
        return std::string(e.what());
      }
      return std::string("unpacked");
    });
    EXPECT_EQ(unpacked,
              "Cannot open file \"" + app.File("norcel.dll") + "\". It is not a regular file.");
    EXPECT_FALSE(FileExists(system.File("norcel.dll")));

    WriteWholeFile(system.File("norcel.dll"), "the encoder");
    const auto putBack = testing_support::ReturnedInTime(
        [&package] { return std::string(package.PutBack() ? "put back" : "refused"); });
    EXPECT_EQ(putBack, std::string("refused"));
    EXPECT_EQ(ReadWholeFile(system.File("norcel.dll")), "the encoder");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(system.path()), {}), 1);
  }
}

// What stands at the name the package is copied to before it takes the encoder's place is never
// written through: a link there goes (the file it points at keeps its bytes), and whatever
// cannot go (a folder) stays while the copy takes another name.
TEST(EncoderPackage, PuttingBackNeverWritesThroughWhatStandsAtTheCopysName) {
  TempDir app, system, elsewhere;
  WriteWholeFile(app.File("program"), SomeProgram(5000));
  common::ScrambleFile(app.File("program"), app.File("norcel.dll"), common::UnpackSeed);
  const std::string package = ReadWholeFile(app.File("norcel.dll"));
  const std::string part = system.File("norcel.dll.part");
  WriteWholeFile(elsewhere.File("victim"), "the user's own");
  for (const bool folder : {false, true}) {
    SCOPED_TRACE(folder ? "folder" : "link");
    if (folder)
      std::filesystem::create_directory(part);
    else
      ASSERT_EQ(symlink(elsewhere.File("victim").c_str(), part.c_str()), 0);
    const EncoderPackage encoder(app.File("norcel.dll"), system.File("norcel.dll"));
    WriteWholeFile(system.File("norcel.dll"), "the encoder");
    EXPECT_TRUE(encoder.PutBack());
    EXPECT_EQ(ReadWholeFile(system.File("norcel.dll")), package);
    EXPECT_EQ(ReadWholeFile(elsewhere.File("victim")), "the user's own");
    EXPECT_EQ(testing_support::KindAt(part), folder ? static_cast<mode_t>(S_IFDIR) : 0u);
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(system.path()), {}), 2);
}

}  // namespace
