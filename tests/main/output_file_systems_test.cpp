// Conversions cut short by Stop, on the file systems videos are kept on: ext4, ext2 without
// birth times (128-byte inodes), vfat and exFAT without stable inode numbers, and tmpfs, each
// made by the test (loop-mounted images as root). The real queue, runner and encoder, no
// window: a user's file is never destroyed, and a half file is never taken for a converted
// one, however the output folder is named and wherever the disk comes back.
#include <fcntl.h>
#include <linux/loop.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "main/encoder_package.h"
#include "main/job_queue.h"
#include "main/output_profile.h"
#include "main/runner_link.h"
#include "platform/process.h"
#include "test_support.h"

namespace {

using quorbit::JobQueue;
using testing_support::FileExists;
using testing_support::ReadWholeFile;
using testing_support::TempDir;
using testing_support::WriteWholeFile;

// The event loop the queue and the runner's line need; no display. One per process, whichever
// test makes it.
void App() {
  if (QCoreApplication::instance()) return;
  static int argc = 1;
  static char name[] = "output_file_systems_test";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
}

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  return testing_support::WaitUntil(
      [&] {
        if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return condition();
      },
      timeout);
}

std::string Why(const std::string& what) {
  return what + ": " + std::strerror(errno);
}

// Mounts made from here on are this process's own: should it die before its clean-up, they
// go with it, and their loop devices, which let go of their images with their last user.
void KeepMountsPrivate() {
  static const bool done = [] {
    return geteuid() == 0 && unshare(CLONE_NEWNS) == 0 &&
           mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
  }();
  (void)done;
}

struct FileSystem {
  const char* name;
  const char* type;               // for mount(2)
  std::vector<std::string> mkfs;  // made on an image of its own; empty for tmpfs
  // Where the kernel has no driver for it: a FUSE driver that stays in the foreground, to
  // which the image's loop device and the mount point are added ("{device}" in an argument
  // stands for the device too). Empty when there is none.
  std::vector<std::string> fuse;
};

// FAT and exFAT keep no inode numbers: the kernel's drivers make them up from where a file's
// entry lies, a FUSE driver numbers files in the order it meets them, anew on every mount.
// Kernels without vfat or exfat are common on build machines (CI's among them), so those rows
// fall back to Debian's FUSE drivers on the same images: fusefat (read-write only with its
// "rw+", which is marked experimental, hence one request at a time with "-s") and exfat-fuse
// ("-d" is its only way to stay in the foreground; it logs every request too). Both write,
// seek, rename over a file and remove as a conversion needs. Neither can rename without
// replacing in one step (EINVAL) nor link (EPERM), so these rows are where the queue's way
// round that runs. Both are mounted as "blkdev" on the loop device, so that the file system's
// device number is the loop device's, as with the kernel's drivers; a plain FUSE mount gets a
// number the kernel hands out lowest first, the same again on a remount. A row fails in CI
// only when neither the kernel nor its FUSE driver can mount the file system; elsewhere it
// skips.
const FileSystem kFileSystems[] = {
    {"ext4", "ext4", {"/sbin/mkfs.ext4", "-q", "-F"}, {}},
    {"ext2 I128", "ext2", {"/sbin/mkfs.ext2", "-q", "-F", "-I", "128"}, {}},
    {"vfat",
     "vfat",
     {"/sbin/mkfs.vfat"},
     {"/usr/bin/fusefat", "-f", "-s", "-o", "rw+,blkdev,fsname={device}"}},
    {"exfat", "exfat", {"/sbin/mkfs.exfat"}, {"/sbin/mount.exfat-fuse", "-d"}},
    {"tmpfs", "tmpfs", {}, {}},
};

// How long a FUSE driver may take to mount, or to end once its file system is unmounted.
constexpr std::chrono::seconds kFuseDeadline(20);

// A file system of the kind asked for, made in a temporary folder of its own and mounted at
// root(). Unmount() lets go of it; the destructor does too where that was not done (lazily,
// should something still use it), and ends its FUSE driver, if any, whatever happened.
class ScratchFileSystem {
 public:
  ~ScratchFileSystem() {
    if (mounted_) umount2(root().c_str(), MNT_DETACH);
    mounted_ = false;
    EndDriver();
    // The device detaches itself once the file system has let go of it too.
    loop_.Close();
  }

  std::string root() const { return dir_.File("mnt"); }

  // Which driver mounted it, for the row's log.
  const std::string& driver() const { return driver_; }

  // Empty when it is mounted; why not otherwise.
  std::string Make(const FileSystem& kind) {
    kind_ = &kind;
    std::filesystem::create_directory(root());
    if (!kind.mkfs.empty()) {
      image_ = dir_.File("image");
      WriteWholeFile(image_, "");
      std::filesystem::resize_file(image_, 64 << 20);
      std::vector<std::string> argv = kind.mkfs;
      argv.push_back(image_);
      std::string output;
      if (testing_support::RunProgram(argv, &output) != 0)
        return kind.mkfs[0] + " failed: " + output;
      if (std::string why = AttachImage(); !why.empty()) return why;
    }
    return Mount();
  }

  // Unmounts it, waiting for whatever still uses it (the runner of a stopped job may still be
  // on its way out), and waits for its FUSE driver to end by itself. Empty when done.
  std::string Unmount() {
    if (!mounted_) return {};
    int result = -1, error = 0;
    WaitFor(
        [&] {
          result = umount2(root().c_str(), 0);
          error = errno;
          return result == 0 || error != EBUSY;
        },
        std::chrono::seconds(10));
    if (result != 0) return std::string("umount: ") + std::strerror(error);
    mounted_ = false;
    return EndDriver();
  }

  // Unmounts it, and mounts its image again on another loop device. Empty when done.
  std::string MoveToAnotherDevice() {
    // A FUSE driver that outlived this could unmount its successor as it ends.
    if (std::string why = Unmount(); !why.empty()) return why;
    // What a FUSE driver wrote through the old device may still be in that device's cache,
    // which another device does not read.
    if (fsync(loop_.get()) != 0) return Why("flushing " + device_);
    // While the old device still holds the image it is not free, so the next one differs.
    platform::UniqueFd old = std::move(loop_);
    if (std::string why = AttachImage(); !why.empty()) return why;
    old.Close();
    return Mount();
  }

 private:
  std::string AttachImage() {
    platform::UniqueFd control(open("/dev/loop-control", O_RDWR | O_CLOEXEC));
    if (!control.held()) return Why("no loop devices: /dev/loop-control");
    platform::UniqueFd image(open(image_.c_str(), O_RDWR | O_CLOEXEC));
    if (!image.held()) return Why(image_);
    // Another process may claim the free device between the question and our claim.
    for (int attempt = 0; attempt < 16; ++attempt) {
      const int number = ioctl(control.get(), LOOP_CTL_GET_FREE);
      if (number < 0) return Why("no free loop device");
      const std::string path = "/dev/loop" + std::to_string(number);
      platform::UniqueFd loop(open(path.c_str(), O_RDWR | O_CLOEXEC));
      if (!loop.held()) return Why(path);
      loop_config config{};
      config.fd = static_cast<__u32>(image.get());
      config.info.lo_flags = LO_FLAGS_AUTOCLEAR;
      if (ioctl(loop.get(), LOOP_CONFIGURE, &config) == 0) {
        loop_ = std::move(loop);
        device_ = path;
        return {};
      }
      if (errno != EBUSY) return Why("attaching the image to " + path);
    }
    return "every free loop device was taken by someone else first";
  }

  std::string Mount() {
    const bool image = !image_.empty();
    if (mount(image ? device_.c_str() : "tmpfs", root().c_str(), kind_->type, 0,
              image ? nullptr : "size=64m") == 0) {
      mounted_ = true;
      driver_ = std::string("the kernel's ") + kind_->type + (image ? " on " + device_ : "");
      return {};
    }
    if (errno != ENODEV)
      return Why(std::string("mounting ") + kind_->type + (image ? " from " + device_ : ""));
    const std::string noKernel = std::string("this kernel cannot mount ") + kind_->type;
    if (kind_->fuse.empty()) return noKernel;
    if (std::string why = MountThroughFuse(); !why.empty())
      return noKernel + ", nor could FUSE: " + why;
    return {};
  }

  std::string MountThroughFuse() {
    std::vector<std::string> argv;
    for (std::string arg : kind_->fuse) {
      if (const auto at = arg.find("{device}"); at != std::string::npos)
        arg.replace(at, 8, device_);
      argv.push_back(arg);
    }
    argv.push_back(device_);
    argv.push_back(root());
    log_ = dir_.File("fuse.log");
    platform::UniqueFd log(open(log_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600));
    platform::UniqueFd nothing(open("/dev/null", O_RDONLY | O_CLOEXEC));
    if (!log.held() || !nothing.held()) return Why("the driver's log " + log_);
    struct stat device {};
    if (stat(device_.c_str(), &device) != 0) return Why(device_);
    platform::LaunchOptions options;
    // Should the test die, its driver goes too, and with the last process in the test's
    // mount namespace gone, the mount and the loop device go as well.
    options.killOnParentDeath = true;
    std::string error;
    if (!platform::LaunchArgv(argv, nothing.get(), log.get(), log.get(), options, &driverProcess_,
                              &error))
      return argv[0] + ": " + error;
    int status = 0;
    const bool up = testing_support::WaitUntil(
        [&] {
          struct stat st {};
          return driverProcess_.HasEnded(&status) ||
                 (stat(root().c_str(), &st) == 0 && st.st_dev == device.st_rdev);
        },
        kFuseDeadline);
    if (!up || driverProcess_.HasEnded(&status)) {
      driverProcess_.KillAndRelease();
      return argv[0] + (up ? " ended" : " did not mount in time") + ": " + LogTail();
    }
    mounted_ = true;
    driver_ = "FUSE: " + argv[0] + " on " + device_;
    return {};
  }

  // Waits for the FUSE driver, if any, to end now that its file system is unmounted, and
  // reaps it; ends it where it does not. Empty when it ended by itself, with success.
  std::string EndDriver() {
    if (!driverProcess_.held()) return {};
    const std::string name = driver_;
    if (driverProcess_.Wait(-1,
                            static_cast<int>(std::chrono::milliseconds(kFuseDeadline).count())) !=
        platform::ChildProcess::WaitResult::kEnded) {
      driverProcess_.KillAndRelease();
      return name + " did not end once unmounted; killed. Its log: " + LogTail();
    }
    int status = 0;
    driverProcess_.ReapAndRelease(&status);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
      return name + " ended with status " + std::to_string(status) + ". Its log: " + LogTail();
    return {};
  }

  // The end of the FUSE driver's log, where it says why it stopped.
  std::string LogTail() const {
    const std::string log = ReadWholeFile(log_);
    return log.size() > 4000 ? "..." + log.substr(log.size() - 4000) : log;
  }

  TempDir dir_;
  const FileSystem* kind_ = nullptr;
  std::string image_, device_, log_, driver_;
  platform::UniqueFd loop_;
  platform::ChildProcess driverProcess_;
  bool mounted_ = false;
};

// How the output folder is named for the Convert after the Stop; the Stop's names it plainly.
enum class Naming { kPlain, kThroughLink, kThroughDotDot, kDoubleSlash };
// Where the user has a file of their own in the output folder.
enum class UsersFile {
  kNone,
  kAtOutputNameAfterStop,  // made right after the stopped run's files were removed
  kAtPartialNameBeforeStop,
};

struct Case {
  const char* name;
  Naming naming = Naming::kPlain;
  bool anotherDevice = false;  // the disk comes back on another loop device after the Stop
  UsersFile usersFile = UsersFile::kNone;
  const char* status = "Done";  // of the row after the Convert that follows the Stop
};

const Case kCases[] = {
    {"stopped output is converted again to full length"},
    {"stopped output named through a symbolic link is converted again", Naming::kThroughLink},
    {"stopped output named through another folder and dot dot is converted again",
     Naming::kThroughDotDot},
    {"stopped output named with a double slash is converted again", Naming::kDoubleSlash},
    {"stopped output is converted again after the disk comes back on another device",
     Naming::kPlain, true},
    {"users file at the output name after a stop is skipped untouched", Naming::kPlain, false,
     UsersFile::kAtOutputNameAfterStop, "Skipped"},
    {"users file at the partial name stays untouched through a stop", Naming::kPlain, false,
     UsersFile::kAtPartialNameBeforeStop},
};

struct Row {
  const FileSystem* fs;
  const Case* c;
};

void PrintTo(const Row& row, std::ostream* out) {
  *out << row.fs->name << ": " << row.c->name;
}

std::vector<Row> Rows() {
  std::vector<Row> rows;
  for (const FileSystem& fs : kFileSystems)
    for (const Case& c : kCases)
      // A tmpfs has no disk to come back.
      if (!c.anotherDevice || !fs.mkfs.empty()) rows.push_back({&fs, &c});
  return rows;
}

constexpr double kClipSeconds = 60;
const std::string kUsersBytes = "the user's own video, not a conversion's\n";

// The user's file at path is there as they saved it (compared whole, without printing a
// conversion's megabytes when it is not).
bool UsersFileIntact(const std::string& path) {
  return ReadWholeFile(path) == kUsersBytes;
}

class CutShortOutputs : public ::testing::TestWithParam<Row> {
 protected:
  void SetUp() override {
    KeepMountsPrivate();
    std::string why;
    if (geteuid() != 0)
      why = "mounting file systems needs root";
    else
      why = fs_.Make(*GetParam().fs);
    if (!why.empty()) {
      if (std::getenv("CI")) FAIL() << "CI runs as root and must mount the file system: " << why;
      GTEST_SKIP() << why;
    }
    std::cout << "[ mounted  ] " << GetParam().fs->name << " through " << fs_.driver() << std::endl;
    RecordProperty("driver", fs_.driver());
    App();
    try {
      quorbit::EncoderPackage(QUORBIT_APP_DIR "norcel.dll", system_.folder() + "norcel.dll")
          .Unpack({});
    } catch (const std::runtime_error& e) {
      FAIL() << "the encoder could not be unpacked: " << e.what();
    }
    link_ = std::make_unique<quorbit::ProcessRunnerLink>(QUORBIT_APP_DIR);
    queue_ = std::make_unique<JobQueue>(link_.get());
    queue_->SetPaths(system_.folder() + "norcel.dll", system_.folder() + "thumb.jpg");
    QObject::connect(queue_.get(), &JobQueue::rowStatusChanged,
                     [this](int, const QString& status, const QString& reason) {
                       statuses_.push_back(status.toStdString());
                       if (!reason.isEmpty()) reasons_.push_back(reason.toStdString());
                     });
    QObject::connect(queue_.get(), &JobQueue::noticeRaised, [this](const quorbit::Notice& n) {
      notices_.push_back(n.text.toStdString() + ": " + n.details.toStdString());
    });
    QObject::connect(queue_.get(), &JobQueue::batchStopped, [this] { stopped_ = true; });
    QObject::connect(queue_.get(), &JobQueue::batchEnded,
                     [this](const JobQueue::BatchEnd&) { ended_ = true; });

    source_ = media_.File("clip.flv");
    ASSERT_TRUE(testing_support::MakeFlv(source_, kClipSeconds));
    queue_->Add({source_});
    WaitFor([&] { return queue_->listedCount() == 1 || !notices_.empty(); },
            std::chrono::seconds(30));
    ASSERT_EQ(queue_->listedCount(), 1) << testing::PrintToString(notices_);
    videos_ = fs_.root() + "/videos";
    std::filesystem::create_directory(videos_);
  }

  void TearDown() override {
    queue_.reset();
    link_.reset();
    // Nothing of the batch may still hold the disk, and a FUSE driver must end with its mount.
    EXPECT_EQ(fs_.Unmount(), "");
  }

  // Starts a batch into folder, overwrite unticked.
  void Convert(const std::string& folder) {
    statuses_.clear();
    reasons_.clear();
    stopped_ = ended_ = false;
    JobQueue::BatchOptions options;
    options.family = quorbit::OutputFamily::kMpeg;
    options.profile = quorbit::DefaultProfile(options.family);
    options.outputFolder = folder;
    options.overwrite = false;
    ASSERT_EQ(queue_->Start(options).toStdString(), "");
  }

  // Sizes of the files in the output folder other than the user's own.
  std::map<std::string, uintmax_t> LeftByConversions() const {
    std::map<std::string, uintmax_t> left;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(videos_, ec)) {
      const std::string name = entry.path().filename();
      // A file the queue renames or removes meanwhile is simply not counted.
      const uintmax_t size = entry.file_size(ec);
      if (!ec && entry.is_regular_file(ec) && !usersNames_.count(name)) left[name] = size;
    }
    return left;
  }

  bool EncoderAtWork() const {
    bool reported = false;
    for (const std::string& s : statuses_) reported |= !s.empty() && s.back() == '%';
    uintmax_t written = 0;
    for (const auto& [name, size] : LeftByConversions()) written += size;
    return reported && written > 0;
  }

  testing_support::PrivateSystemFolder system_;
  TempDir media_;
  ScratchFileSystem fs_;
  std::unique_ptr<quorbit::ProcessRunnerLink> link_;
  std::unique_ptr<JobQueue> queue_;
  std::string source_, videos_;
  std::set<std::string> usersNames_;
  std::vector<std::string> statuses_, reasons_, notices_;
  bool stopped_ = false, ended_ = false;
};

TEST_P(CutShortOutputs, NoUsersFileIsLostAndNoHalfFileCountsAsConverted) {
  const Case& c = *GetParam().c;
  const std::string output = videos_ + "/clip.mpg";
  const std::string partialName = videos_ + "/clip.partial.mpg";
  if (c.usersFile == UsersFile::kAtPartialNameBeforeStop) {
    WriteWholeFile(partialName, kUsersBytes);
    usersNames_.insert("clip.partial.mpg");
  }

  ASSERT_NO_FATAL_FAILURE(Convert(videos_));
  ASSERT_TRUE(WaitFor([&] { return ended_ || EncoderAtWork(); }, std::chrono::seconds(60)));
  ASSERT_FALSE(ended_) << "the conversion was over before it could be stopped: "
                       << testing::PrintToString(statuses_) << testing::PrintToString(reasons_);
  queue_->Stop();
  ASSERT_TRUE(WaitFor([&] { return stopped_; }, std::chrono::seconds(10)));
  if (c.usersFile == UsersFile::kAtPartialNameBeforeStop) {
    EXPECT_TRUE(UsersFileIntact(partialName)) << partialName;
  }
  const auto left = LeftByConversions();
  ASSERT_FALSE(left.empty()) << "the stopped run left nothing to convert again";
  EXPECT_FALSE(FileExists(output)) << "a half file stands at the converted output's name";

  if (c.usersFile == UsersFile::kAtOutputNameAfterStop) {
    // The user clears away what the stopped run left and saves a file of their own at once,
    // which gets an inode just freed wherever the file system hands them out again.
    for (const auto& [name, size] : left) std::filesystem::remove(videos_ + "/" + name);
    WriteWholeFile(output, kUsersBytes);
    usersNames_.insert("clip.mpg");
  }
  if (c.anotherDevice) {
    struct stat before {};
    ASSERT_EQ(stat(videos_.c_str(), &before), 0);
    const std::string why = fs_.MoveToAnotherDevice();
    ASSERT_EQ(why, "");
    struct stat after {};
    ASSERT_EQ(stat(videos_.c_str(), &after), 0);
    ASSERT_NE(after.st_dev, before.st_dev) << "the disk came back on the same device";
    std::cout << "[ remount  ] through " << fs_.driver() << std::endl;
  }
  std::string folder = videos_;
  switch (c.naming) {
    case Naming::kPlain:
      break;
    case Naming::kThroughLink:
      folder = media_.File("link");
      std::filesystem::create_directory_symlink(videos_, folder);
      break;
    case Naming::kThroughDotDot:
      std::filesystem::create_directory(fs_.root() + "/other");
      folder = fs_.root() + "/other/../videos";
      break;
    case Naming::kDoubleSlash:
      folder = fs_.root() + "//videos";
      break;
  }

  ASSERT_NO_FATAL_FAILURE(Convert(folder));
  ASSERT_TRUE(WaitFor([&] { return ended_; }, std::chrono::seconds(120)));
  ASSERT_FALSE(statuses_.empty());
  EXPECT_EQ(statuses_.back(), c.status) << testing::PrintToString(reasons_);
  if (c.usersFile == UsersFile::kAtOutputNameAfterStop) {
    EXPECT_TRUE(UsersFileIntact(output)) << output;
  } else {
    const std::optional<double> expected = testing_support::MediaSeconds(source_);
    const std::optional<double> got = testing_support::MediaSeconds(output);
    ASSERT_TRUE(expected.has_value());
    ASSERT_TRUE(got.has_value()) << "no readable output at " << output;
    EXPECT_NEAR(*got, *expected, 0.5) << "the output is not the whole clip";
  }
  if (c.usersFile == UsersFile::kAtPartialNameBeforeStop) {
    EXPECT_TRUE(UsersFileIntact(partialName)) << partialName;
  }
}

INSTANTIATE_TEST_SUITE_P(FileSystems, CutShortOutputs, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<Row>& info) {
                           return testing_support::AsTestName(std::string(info.param.fs->name) +
                                                              " " + info.param.c->name);
                         });

}  // namespace
