#include "main/fontconfig_start.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace quorbit {

FontconfigStart::FontconfigStart() {
  try {
    thread_ = std::thread([] { FcInit(); });
  } catch (const std::system_error&) {
    // No thread to be had: the first text loads fontconfig itself, as it would anyway.
  }
}

FontconfigStart::~FontconfigStart() {
  Wait();
}

void FontconfigStart::Wait() {
  if (thread_.joinable()) thread_.join();
}

}  // namespace quorbit
