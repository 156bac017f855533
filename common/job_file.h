// The job file: the one-shot hand-over of an encoder run from quorbit to norcel.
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

}  // namespace common
