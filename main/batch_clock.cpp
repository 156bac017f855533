#include "main/batch_clock.h"

#include <algorithm>

#include <QCoreApplication>

#include "main/probe_text.h"

namespace quorbit {

namespace {

int ClampedSeconds(int64_t seconds) {
  return static_cast<int>(std::clamp<int64_t>(seconds, 0, 359999999));
}

}  // namespace

void BatchClock::Start() {
  start_ = now_();
  running_ = true;
}

std::string BatchClock::Text(int64_t doneSeconds, int64_t totalSeconds) const {
  if (!running_) return std::string();
  const int64_t spent = std::chrono::duration_cast<std::chrono::seconds>(now_() - start_).count();
  const QString spentText = QString::fromStdString(DurationToText(ClampedSeconds(spent)));
  // Nothing done yet, or too little time passed to tell a pace: no guess.
  if (doneSeconds <= 0 || spent <= 0 || totalSeconds <= 0)
    return QCoreApplication::translate("quorbit::BatchClock",
                                       "Time spent: %1\nTime left: estimating...")
        .arg(spentText)
        .toStdString();
  const int64_t left = std::max<int64_t>(0, totalSeconds - doneSeconds);
  // The pace so far (wall seconds per media second) applied to the media still to do.
  const long double estimate = static_cast<long double>(spent) * left / doneSeconds;
  return QCoreApplication::translate("quorbit::BatchClock", "Time spent: %1\nTime left: about %2")
      .arg(spentText, QString::fromStdString(
                          DurationToText(ClampedSeconds(static_cast<int64_t>(estimate + 0.5L)))))
      .toStdString();
}

}  // namespace quorbit
