// One window per user: the first start holds the lock, a later one hands its files over.
#include "main/single_instance.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include <QTimer>

#include "gui_support.h"
#include "main/window_wiring.h"

namespace {

using gui_testing::WaitFor;
using quorbit::SingleInstance;
using testing_support::PrivateSystemFolder;

TEST(SingleInstance, ALaterStartHandsItsFilesToTheFirst) {
  PrivateSystemFolder system;
  SingleInstance first(system.folder());
  ASSERT_TRUE(first.primary());
  EXPECT_FALSE(first.anotherRuns());
  std::vector<std::vector<std::string>> received;
  QObject::connect(&first, &SingleInstance::filesHandedOver,
                   [&](const std::vector<std::string>& files) { received.push_back(files); });

  const std::vector<std::string> files = {"/in/a b.flv", "/in/caf\xE9.flv"};
  for (const auto& given : {files, std::vector<std::string>{}}) {
    SingleInstance later(system.folder());
    EXPECT_FALSE(later.primary());
    ASSERT_TRUE(later.anotherRuns());
    // The later start blocks on the answer, as its own process would; the first answers
    // from its event loop here.
    std::atomic<int> handed{-1};
    std::thread start([&] { handed = later.HandOver(given) ? 1 : 0; });
    const bool answered = WaitFor([&] { return handed >= 0; });
    start.join();
    ASSERT_TRUE(answered);
    EXPECT_EQ(handed, 1);
  }
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0], files);
  EXPECT_TRUE(received[1].empty());
  // The socket is reachable by this user only.
  struct stat st {};
  ASSERT_EQ(stat((system.folder() + "quorbit.socket").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 077, 0u);
}

TEST(SingleInstance, TheLockEndsWithItsHolder) {
  PrivateSystemFolder system;
  {
    SingleInstance first(system.folder());
    ASSERT_TRUE(first.primary());
  }
  SingleInstance next(system.folder());
  EXPECT_TRUE(next.primary());
  // A window that never answers (its event loop does not run here) holds the later start
  // only until the deadline.
  SingleInstance later(system.folder());
  ASSERT_TRUE(later.anotherRuns());
  EXPECT_FALSE(later.HandOver({"/in/a.flv"}, 200));
}

// What reaches the socket is taken only as a whole list: one cut short by its sender's end
// adds nothing, and one still being sent holds no other hand-over back.
TEST(SingleInstance, AHandOverCutShortAddsNothingAndHoldsNoOtherBack) {
  PrivateSystemFolder system;
  SingleInstance first(system.folder());
  ASSERT_TRUE(first.primary());
  std::vector<std::vector<std::string>> received;
  QObject::connect(&first, &SingleInstance::filesHandedOver,
                   [&](const std::vector<std::string>& files) { received.push_back(files); });
  const auto connectRaw = [&] {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = system.folder() + "quorbit.socket";
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    EXPECT_EQ(connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    return fd;
  };
  const int cut = connectRaw(), pending = connectRaw();
  const std::string part("/in/cut.flv\0", 12), started("/in/pending.flv", 15);
  ASSERT_EQ(write(cut, part.data(), part.size()), static_cast<ssize_t>(part.size()));
  ASSERT_EQ(write(pending, started.data(), started.size()), static_cast<ssize_t>(started.size()));
  ASSERT_TRUE(WaitFor([&] { return first.openHandOvers() == 2; }));
  close(cut);
  ASSERT_TRUE(WaitFor([&] { return first.openHandOvers() == 1; }));

  SingleInstance later(system.folder());
  std::atomic<int> handed{-1};
  std::thread start([&] { handed = later.HandOver({"/in/whole.flv"}) ? 1 : 0; });
  const bool answered = WaitFor([&] { return handed >= 0 && !received.empty(); });
  start.join();
  ASSERT_TRUE(answered);
  EXPECT_EQ(handed, 1);
  EXPECT_EQ(received, (std::vector<std::vector<std::string>>{{"/in/whole.flv"}}));
  EXPECT_EQ(first.openHandOvers(), 1u);
  close(pending);
  EXPECT_TRUE(WaitFor([&] { return first.openHandOvers() == 0; }));
  EXPECT_EQ(received.size(), 1u);
}

// A later start hands over several names, some of which are refused. Each refusal box is a
// modal loop of its own, answered after the later start has its answer and gone; whatever
// that loop delivers (the hand-over's socket closing and going) must meet no handler still
// running. Repeated, since a handler met while still running shows in some tries only.
TEST(SingleInstance, RefusedNamesOfAHandOverAreAnsweredBoxByBox) {
  PrivateSystemFolder system;
  testing_support::TempDir app;
  gui_testing::InstallEncoderPackage(app.path());
  gui_testing::FakeDialogs dialogs;
  gui_testing::FakeRunner runner;
  quorbit::TForm1 form(&dialogs, &runner, app.path());
  SingleInstance first(system.folder());
  ASSERT_TRUE(first.primary());
  // Bracketed by the hand-over's own delivery: a box opened inside it would run its loop on
  // top of the socket's handler, and that loop deletes the socket once the later start has
  // gone (valgrind saw the handler go on in freed memory).
  bool inHandOver = false;
  QObject::connect(&first, &SingleInstance::filesHandedOver, [&] { inHandOver = true; });
  quorbit::ConnectSingleInstance(&first, &form);
  QObject::connect(&first, &SingleInstance::filesHandedOver, [&] { inHandOver = false; });
  form.show();
  ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(form.encoderPath); }));

  const std::vector<std::string> names = {"/in/nl\nname.flv", "/in/cr\rname.flv", "/in/q\"uote.flv",
                                          "/in/good.flv"};
  std::atomic<int> handed{-1};
  // Each box is answered once the later start has its answer and the hand-over is closed, so
  // that whatever that delivers comes in the box's own loop.
  int boxesInHandOver = 0;
  dialogs.onMessage = [&] {
    if (inHandOver) ++boxesInHandOver;
    WaitFor([&] { return handed >= 0 && first.openHandOvers() == 0; });
  };
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE(round);
    const size_t before = dialogs.messages.size();
    handed = -1;
    SingleInstance later(system.folder());
    ASSERT_TRUE(later.anotherRuns());
    std::thread start([&] { handed = later.HandOver(names) ? 1 : 0; });
    const bool answered = WaitFor([&] { return dialogs.messages.size() == before + 3; });
    start.join();
    ASSERT_TRUE(answered);
    EXPECT_EQ(handed, 1);
    for (size_t i = 0; i < 3; ++i)
      EXPECT_EQ(dialogs.messages[before + i].text.toStdString(), "Failed to load: " + names[i]);
  }
  EXPECT_EQ(boxesInHandOver, 0) << "a box ran its loop inside the hand-over's handler";
  // The good name of every round was queued for its probe, in order.
  std::vector<std::string> held;
  for (const auto& entry : form.hiddenRows()) held.push_back(entry.filepath);
  EXPECT_EQ(held, std::vector<std::string>(5, "/in/good.flv"));
}

}  // namespace
