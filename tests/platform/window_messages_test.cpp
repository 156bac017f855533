/*
 * Tests the message windows. Windows are opened by title inside a private system folder and found
 * with FindWindowByTitle. They are reached with PostWindowMessage, which queues a message, or with
 * SendWindowMessage, which blocks until the handler replies. Because a send waits on the
 * receiver's Dispatch, WindowThread serves a window on its own thread. The window_peer helper owns
 * windows, posts or looks up from another process or user, and FailingSockets makes socket
 * creation fail. The tests cover per-sender order, failure on closed or dead windows, removal of
 * entries left by ended processes, and who may reach a window.
 */
#include "platform/window_messages.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <map>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "test_support.h"

namespace {

using platform::ChildProcess;
using platform::FindWindowByTitle;
using platform::MessageWindow;
using platform::PostWindowMessage;
using platform::SendWindowMessage;
using platform::WindowMessage;
using testing_support::FileExists;
using testing_support::PrivateSystemFolder;
using testing_support::ReadWholeFile;
using testing_support::TempDir;
using testing_support::WaitUntil;

// Path of the helper program the tests run with the verbs own, post and find.
const std::string kPeer = std::string(QUORBIT_TEST_BIN_DIR) + "window_peer";

// Runs a message window on a thread of its own until stopped.
class WindowThread {
 public:
  // The window is opened before the thread starts, and handler_ is set in the initializer list, so
  // the thread never sees a null window_ or an empty handler.
  explicit WindowThread(const std::string& title, MessageWindow::Handler handler)
      : handler_(std::move(handler)) {
    window_ = MessageWindow::Open(title);
    thread_ = std::thread([this] {
      while (!stop_) {
        // poll waits at most 20 ms, so stop_ is checked at least that often and the destructor's
        // join returns promptly; Dispatch runs whether or not poll saw input.
        pollfd p{window_->fd(), POLLIN, 0};
        poll(&p, 1, 20);
        window_->Dispatch(handler_);
      }
    });
  }
  // Stops and joins before the members are destroyed, so the thread never touches a destroyed
  // window or handler.
  ~WindowThread() {
    stop_ = true;
    thread_.join();
  }
  platform::WindowHandle handle() const { return window_->handle(); }

 private:
  MessageWindow::Handler handler_;
  std::unique_ptr<MessageWindow> window_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// Runs window_peer with args and its three standard streams on /dev/null, then waits for it;
// returns its exit status, or -1 when it could not start or did not exit normally.
int RunPeer(const std::vector<std::string>& args) {
  std::vector<std::string> argv{kPeer};
  argv.insert(argv.end(), args.begin(), args.end());
  // The descriptor is opened close-on-exec and closed here once the launch has been tried, whether
  // or not it succeeded.
  int null = open("/dev/null", O_RDWR | O_CLOEXEC);
  ChildProcess child;
  std::string error;
  bool ok = platform::LaunchArgv(argv, null, null, null, {}, &child, &error);
  close(null);
  if (!ok) return -1;
  int status = 0;
  child.ReapAndRelease(&status);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(MessageWindow, FoundByTitleWhileOpenAndNotAfterClose) {
  PrivateSystemFolder system;
  auto window = MessageWindow::Open("tarvik2");
  ASSERT_TRUE(window);
  EXPECT_NE(window->handle(), 0u);
  // Handles have to be non-zero and below 0x80000000.
  EXPECT_LT(window->handle(), 0x80000000u);
  EXPECT_EQ(FindWindowByTitle("tarvik2"), window->handle());
  // Titles match exactly: neither a shorter prefix nor a longer title finds the window.
  EXPECT_EQ(FindWindowByTitle("tarvik"), 0u);
  EXPECT_EQ(FindWindowByTitle("tarvik22"), 0u);
  // An empty title still gets its own handle, distinct from the titled window's.
  auto untitled = MessageWindow::Open("");
  ASSERT_TRUE(untitled);
  EXPECT_NE(untitled->handle(), window->handle());

  window->Close();
  EXPECT_EQ(FindWindowByTitle("tarvik2"), 0u);
  // After Close, the handle refuses posts too, not just title lookups.
  EXPECT_FALSE(PostWindowMessage(window->handle(), 1224, 7000, 0));
  struct stat st {};
  ASSERT_EQ(stat((system.folder() + "windows").c_str(), &st), 0);
  // The windows folder is created for the owner only, mode 0700.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(MessageWindow, PostsFromFourThreadsKeepEachThreadsOrder) {
  PrivateSystemFolder system;
  auto window = MessageWindow::Open("");
  ASSERT_TRUE(window);
  constexpr int kThreads = 4, kPosts = 1000;
  std::vector<std::thread> posters;
  std::atomic<int> failures{0};
  for (int t = 0; t < kThreads; ++t) {
    posters.emplace_back([&, t] {
      for (int i = 0; i < kPosts; ++i)
        if (!PostWindowMessage(window->handle(), 1224, static_cast<uint32_t>(t), i)) ++failures;
    });
  }
  std::map<uint32_t, std::vector<int32_t>> received;
  int total = 0;
  // Dispatch is called again and again until all 4 × 1000 = 4000 posts have arrived or 60 s pass.
  EXPECT_TRUE(WaitUntil(
      [&] {
        window->Dispatch([&](const WindowMessage& m) {
          EXPECT_EQ(m.message, 1224u);
          EXPECT_FALSE(m.sent);
          received[m.wParam].push_back(m.lParam);
          ++total;
          return 0;
        });
        return total == kThreads * kPosts;
      },
      std::chrono::seconds(60)));
  for (auto& p : posters) p.join();
  EXPECT_EQ(failures.load(), 0);
  for (int t = 0; t < kThreads; ++t) {
    const auto& seq = received[static_cast<uint32_t>(t)];
    ASSERT_EQ(seq.size(), static_cast<size_t>(kPosts)) << "thread " << t;
    // Posts from different threads may interleave; only each thread's own sequence 0..999 has to
    // stay in order.
    for (int i = 0; i < kPosts; ++i) ASSERT_EQ(seq[static_cast<size_t>(i)], i) << "thread " << t;
  }
}

TEST(MessageWindow, SendReturnsTheHandlersReply) {
  PrivateSystemFolder system;
  WindowThread receiver("receiver", [](const WindowMessage& m) {
    // A send is answered with 2 × wParam + lParam: 7001 and 5 give 14007, and 1 and -3 give -1. A
    // post would get -99, which no check expects.
    return m.sent ? static_cast<int32_t>(m.wParam) * 2 + m.lParam : -99;
  });
  int32_t reply = 0;
  ASSERT_TRUE(SendWindowMessage(receiver.handle(), 1224, 7001, 5, &reply));
  EXPECT_EQ(reply, 14007);
  // The same reply comes back through a handle found by title.
  ASSERT_TRUE(SendWindowMessage(FindWindowByTitle("receiver"), 1224, 1, -3, &reply));
  EXPECT_EQ(reply, -1);
}

TEST(MessageWindow, SendFailsForMissingAndClosingWindows) {
  PrivateSystemFolder system;
  int32_t reply = 0;
  // Handle 0 and a handle with no window behind it both fail instead of blocking.
  EXPECT_FALSE(SendWindowMessage(0, 1224, 7001, 0, &reply));
  EXPECT_FALSE(SendWindowMessage(12345, 1224, 7001, 0, &reply));

  // A handler that closes its window still answers the message in hand, and the window
  // is unfindable by the time the reply arrives.
  auto window = MessageWindow::Open("closing");
  ASSERT_TRUE(window);
  std::atomic<bool> found{true};
  // The send runs on its own thread because it blocks until this thread's Dispatch answers it.
  std::thread sender([&] {
    int32_t r = 0;
    EXPECT_TRUE(SendWindowMessage(window->handle(), 1224, 7001, 0, &r));
    EXPECT_EQ(r, 1);
    // Checked just after the reply arrives: by then the window must already be gone from title
    // lookup.
    found = FindWindowByTitle("closing") != 0;
  });
  EXPECT_TRUE(WaitUntil([&] {
    window->Dispatch([&](const WindowMessage&) {
      window->Close();
      return 1;
    });
    // The loop ends once the handler's Close has taken effect.
    return window->closed();
  }));
  sender.join();
  EXPECT_FALSE(found);
}

TEST(MessageWindow, SendToAWindowWhoseProcessIsKilledFailsPromptly) {
  PrivateSystemFolder system;
  TempDir dir;
  int null = open("/dev/null", O_RDWR | O_CLOEXEC);
  ChildProcess peer;
  // With own, the peer opens a window under the given title and writes its handle to the file; the
  // test waits for that file before reading the handle from it.
  ASSERT_TRUE(platform::LaunchArgv({kPeer, "own", "silent", dir.File("handle")}, null, null, null,
                                   {}, &peer, nullptr));
  close(null);
  ASSERT_TRUE(WaitUntil([&] { return FileExists(dir.File("handle")); }));
  const auto handle =
      static_cast<platform::WindowHandle>(std::stoul(ReadWholeFile(dir.File("handle"))));
  EXPECT_EQ(FindWindowByTitle("silent"), handle);

  std::atomic<bool> done{false}, result{true};
  std::thread sender([&] {
    int32_t r = 0;
    result = SendWindowMessage(handle, 1224, 7001, 0, &r);
    done = true;
  });
  // The peer never serves messages, so the sender waits until the peer dies.
  EXPECT_FALSE(WaitUntil([&] { return done.load(); }, std::chrono::milliseconds(300)));
  // Killing the peer has to wake the blocked sender within 1 s with a failure, and must also
  // remove the window from lookup and from posting.
  peer.KillAndRelease();
  EXPECT_TRUE(WaitUntil([&] { return done.load(); }, std::chrono::seconds(1)));
  sender.join();
  EXPECT_FALSE(result);
  EXPECT_EQ(FindWindowByTitle("silent"), 0u);
  EXPECT_FALSE(PostWindowMessage(handle, 1224, 7000, 0));
}

// Makes every socket the message windows create fail with `error`, as in a process out of
// descriptors or memory, for the lifetime of the object.
class FailingSockets {
 public:
  // error_ is static because the replacement is a captureless lambda that cannot carry the error
  // itself, and atomic so that a socket made on any thread reads the current value.
  explicit FailingSockets(int error) {
    error_ = error;
    platform::SetSocketFunctionForTesting([](int, int, int) {
      errno = error_.load();
      return -1;
    });
  }
  ~FailingSockets() { platform::SetSocketFunctionForTesting(nullptr); }

 private:
  static std::atomic<int> error_;
};
std::atomic<int> FailingSockets::error_{0};

TEST(MessageWindow, TitleLookupThatCannotCheckAWindowKeepsIt) {
  PrivateSystemFolder system;
  auto window = MessageWindow::Open("live");
  ASSERT_TRUE(window);
  // The errors a full descriptor table or a lack of memory gives.
  for (int error : {EMFILE, ENFILE, ENOMEM}) {
    platform::WindowHandle found = 0;
    {
      FailingSockets failing(error);
      // The lookup cannot open a socket to check the window, yet it still returns the window
      // instead of dropping it, while a post made in the same state fails.
      found = FindWindowByTitle("live");
      EXPECT_FALSE(PostWindowMessage(window->handle(), 1224, 7000, 0)) << error;
    }
    // Taken for alive, and still reachable once sockets can be made again.
    EXPECT_EQ(found, window->handle()) << error;
    EXPECT_EQ(FindWindowByTitle("live"), window->handle()) << error;
    // The post carries the error as lParam, so the Dispatch below can see that all three arrived,
    // in order.
    EXPECT_TRUE(PostWindowMessage(window->handle(), 1224, 7000, error)) << error;
  }
  std::vector<int32_t> posts;
  window->Dispatch([&](const WindowMessage& m) {
    posts.push_back(m.lParam);
    return 0;
  });
  EXPECT_EQ(posts, (std::vector<int32_t>{EMFILE, ENFILE, ENOMEM}));
}

TEST(MessageWindow, EntriesOfEndedProcessesGoWhenAWindowOpens) {
  PrivateSystemFolder system;
  TempDir dir;
  const std::string windows = system.folder() + "windows/";
  // Counts the entries a window owns in the windows folder: its "<handle>.sock" socket and any
  // name that starts with 't' and ends in "-<handle>". A live titled window has 2 of these and an
  // untitled one has 1.
  auto entriesOf = [&](platform::WindowHandle handle) {
    const std::string sock = std::to_string(handle) + ".sock";
    const std::string titleEnd = "-" + std::to_string(handle);
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(windows)) {
      const std::string name = e.path().filename().string();
      n += name == sock ||
           (name[0] == 't' && name.size() > titleEnd.size() &&
            name.compare(name.size() - titleEnd.size(), titleEnd.size(), titleEnd) == 0);
    }
    return n;
  };
  // Starts window_peer owning a window with this title, waits until it writes its handle to
  // dir/title, and returns that handle, or 0 when the launch or the wait failed.
  auto startPeer = [&](const std::string& title, ChildProcess* peer) -> platform::WindowHandle {
    int null = open("/dev/null", O_RDWR | O_CLOEXEC);
    const bool ok = platform::LaunchArgv({kPeer, "own", title, dir.File(title)}, null, null, null,
                                         {}, peer, nullptr);
    close(null);
    if (!ok || !WaitUntil([&] { return FileExists(dir.File(title)); })) return 0;
    return static_cast<platform::WindowHandle>(std::stoul(ReadWholeFile(dir.File(title))));
  };
  ChildProcess ghost, alive;
  const platform::WindowHandle ghostHandle = startPeer("ghost", &ghost);
  const platform::WindowHandle aliveHandle = startPeer("alive", &alive);
  ASSERT_NE(ghostHandle, 0u);
  ASSERT_NE(aliveHandle, 0u);
  const pid_t ghostPid = ghost.pid();
  ghost.KillAndRelease();  // no chance to close its window
  // The killed peer's socket and title entry are both still in the folder.
  ASSERT_EQ(entriesOf(ghostHandle), 2);
  // A socket of a process killed before its window got its name, and one of a live process
  // in that state.
  const std::string unnamedDead = windows + "n" + std::to_string(ghostPid) + "-77.new";
  const std::string unnamedLive = windows + "n" + std::to_string(alive.pid()) + "-78.new";
  testing_support::WriteWholeFile(unnamedDead, "");
  testing_support::WriteWholeFile(unnamedLive, "");

  // Opening a window sweeps the folder: entries of ended processes are removed, while those of
  // live processes, named or not, stay.
  auto window = MessageWindow::Open("");
  ASSERT_TRUE(window);
  EXPECT_EQ(entriesOf(ghostHandle), 0);
  EXPECT_FALSE(FileExists(unnamedDead));
  EXPECT_EQ(entriesOf(aliveHandle), 2);
  EXPECT_TRUE(FileExists(unnamedLive));
  EXPECT_EQ(entriesOf(window->handle()), 1);
  EXPECT_EQ(FindWindowByTitle("alive"), aliveHandle);
  // The entries that survived still work, since a post from another process to the live window
  // succeeds.
  EXPECT_EQ(RunPeer({"post", std::to_string(aliveHandle)}), 0);
  alive.KillAndRelease();
}

TEST(MessageWindow, AnotherUserCannotReachOrFindAWindow) {
  PrivateSystemFolder system;
  auto window = MessageWindow::Open("private");
  ASSERT_TRUE(window);
  // The same user can, from another process.
  EXPECT_EQ(RunPeer({"post", std::to_string(window->handle())}), 0);
  EXPECT_EQ(RunPeer({"find", "private"}), 0);
  // A non-root run cannot switch user ids, so only the folder's mode is checked.
  if (geteuid() != 0) {
    // Without a second user id, the folder's permission bits are what keeps others out.
    struct stat st {};
    ASSERT_EQ(stat((system.folder() + "windows").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 077, 0u);
    return;
  }
  // As root, the peer runs as uid 65534, and both its post and its lookup must fail with exit 1.
  EXPECT_EQ(RunPeer({"--as-uid", "65534", "post", std::to_string(window->handle())}), 1);
  EXPECT_EQ(RunPeer({"--as-uid", "65534", "find", "private"}), 1);
  // Only the same-user post arrived.
  int posts = 0;
  // Counts what is queued, which has to be only the one same-user post made at the start of the
  // test.
  window->Dispatch([&](const WindowMessage&) { return ++posts; });
  EXPECT_EQ(posts, 1);
}

}  // namespace
