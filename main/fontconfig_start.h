// fontconfig's start, on a thread of its own while the application object is made.
#pragma once

#include <thread>

namespace quorbit {

// fontconfig reads its configuration and its caches the first time anything asks it for a font:
// several milliseconds, on the thread that measures the window's first text. Made before the
// application object, this starts that work on a thread of its own, so that it runs beside the
// application object's making, which needs no font. fontconfig keeps one configuration for the
// whole process; whoever asks first loads it, and a later call finds it loaded.
class FontconfigStart {
 public:
  FontconfigStart();
  // Waits for the thread (if Wait was not called).
  ~FontconfigStart();
  FontconfigStart(const FontconfigStart&) = delete;
  FontconfigStart& operator=(const FontconfigStart&) = delete;

  // Returns once fontconfig is loaded. Called before the first text is measured, it keeps two
  // threads from loading it at the same time.
  void Wait();

 private:
  std::thread thread_;
};

}  // namespace quorbit
