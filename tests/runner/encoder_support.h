// Running the real encoder directly from a test: to make sources the product must cope with,
// and to check what a conversion left behind.
#pragma once

#include <string>
#include <vector>

namespace runner_testing {

// Runs the real encoder with args (after "-nostdin"); its exit status (-1 when it could not
// be started or did not exit), and its error output in *errors when errors is not null.
int RunEncoder(const std::vector<std::string>& args, std::string* errors = nullptr);

// Makes a sound-only FLV of the given length; false when the encoder failed.
bool MakeSoundOnlyFlv(const std::string& path, double seconds);

}  // namespace runner_testing
