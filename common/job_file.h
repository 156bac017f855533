// The job file: the one-shot hand-over of an encoder run from quorbit to norcel, and the
// main program's two calls on a runner (start one on a job, ask it to stop).
//
// The file is "simplequorbitcore.ini" in the system folder, section "Command":
//   M  "1" for a probe job, "0" for a conversion job (any non-zero number reads as a probe)
//   W  the receiving window's handle as a decimal integer (0: nobody receives reports)
//   C  the scrambled command line
// The system folder is private to its user (0700) and the file is created 0600.
//
// The job file is replaced atomically (a temporary beside it, then a rename) but never forced
// to disk, unlike options.ini: it lives from one job's start to the runner reading it 220 ms
// later, a crash of the machine loses the batch it belongs to anyway, and the several fsyncs a
// durable write costs (milliseconds, tens of them on a busy disk) would be paid on the GUI
// thread before every job. options.ini holds the user's choices for the next session, so it
// is synced.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/process.h"
#include "platform/window_messages.h"

namespace common {

// Longest C a job can carry: room for a command built from two 4096-byte paths and every
// option, many times over. A longer C is refused whole, never cut.
constexpr size_t kMaxScrambledCommand = 65535;

// systemFolder (ending in '/') + "simplequorbitcore.ini".
std::string JobFilePath(const std::string& systemFolder);

struct Job {
  platform::WindowHandle window = 0;  // W
  bool probe = false;                 // M != 0
  std::string command;                // C as read: still scrambled
  bool commandTooLong = false;        // C was longer than kMaxScrambledCommand
};

// Reads W, C and M from the job file in the system folder, then deletes the file. A missing
// file or key reads as 0 / empty; so does everything when the system folder is not safe to
// use (the file is then left alone).
Job ReadJob();

// Replaces the job file by one holding M, W and C (the scrambled commandLine), in this
// order, in one step. False when the scrambled command would exceed the bound or the system
// folder is not safe to use (nothing is written), or the file cannot be written (no job
// file is left then).
bool WriteJobFile(bool probe, platform::WindowHandle window, const std::string& commandLine);

// WriteJobFile, then starts appFolder + "norcel" detached. *runner lets the caller notice a
// runner that ends without reporting; the caller reaps it. False when the job could not be
// written or the runner not started (*error says which).
bool WriteJob(const std::string& appFolder, bool probe, platform::WindowHandle window,
              const std::string& commandLine, platform::ChildProcess* runner,
              std::string* error = nullptr);

// The reason of a failed run, handed from the runner to the main window beside the end
// report: "norcel.reason" in the system folder, section "Reason", W the window the job
// reported to, R one line of text. Written whole (0600) before the end report is posted.
std::string ReasonFilePath(const std::string& systemFolder);
bool WriteFailureReason(platform::WindowHandle window, const std::string& reason);
// The reason left for this window's job, taken (the file is deleted) when it is this job's;
// empty when there is none.
std::string TakeFailureReason(platform::WindowHandle window);

// Finds the runner's window and sends it the stop request; returns once the runner has
// stopped its encoder and has begun to end. False when no runner window exists, when it
// is not the window of the process runner (when given: a runner of someone else's job,
// still finishing, is left alone), or the runner ended before replying.
bool RequestStop(pid_t runner = 0);

}  // namespace common
