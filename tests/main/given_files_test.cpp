// Files named on the command line.
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main/single_instance.h"

namespace {

// Given a file:// URL or a relative name, the command line yields full paths, bytes intact.
TEST(GivenFiles, CommandLineNamesBecomeFullPaths) {
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  std::string names[] = {"quorbit",   "/in/a.flv",
                         "rel/b.flv", "file:///in/c%20d%FF.flv",
                         "",          "https://example.invalid/x.flv"};
  char* argv[6];
  for (int i = 0; i < 6; ++i) argv[i] = names[i].data();
  EXPECT_EQ(
      quorbit::GivenFiles(6, argv),
      (std::vector<std::string>{"/in/a.flv", std::string(cwd) + "/rel/b.flv", "/in/c d\xFF.flv"}));
}

}  // namespace
