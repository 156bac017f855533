// The encoder's package beside the program, and the runnable encoder made from it in the
// system folder for as long as the program runs.
#pragma once

#include <functional>
#include <string>

namespace quorbit {

class EncoderPackage {
 public:
  // packagePath: the scrambled package ("norcel.dll" beside the program); encoderPath: where
  // the runnable encoder goes (under the same name in the system folder).
  EncoderPackage() = default;
  EncoderPackage(std::string packagePath, std::string encoderPath);

  // Replaces whatever is at encoderPath by the unscrambled encoder, runnable by its user
  // only; progress runs between blocks. Throws std::runtime_error when it cannot.
  void Unpack(const std::function<void()>& progress) const;

  // The package takes the encoder's place again: copied beside it and renamed over it, so
  // that encoderPath holds the whole package or, when the copy fails (a full disk), the
  // encoder as it was. False then.
  bool PutBack() const;

 private:
  std::string packagePath_, encoderPath_;
};

}  // namespace quorbit
