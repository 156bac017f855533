// One window per user: the first start holds the lock, a later one hands its files over.
#include "main/single_instance.h"

#include <sys/stat.h>

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "gui_support.h"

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

}  // namespace
