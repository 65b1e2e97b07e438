#pragma once
// A virtual X display (Xvfb) for programs that show windows where none is
// set: the window tests and the latency benchmark. The display ends when the
// program that started it does: were it stopped first, the web engine's
// threads could find their connection broken and end the program with an
// error after its work was done.

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace marvique::test {

// Starts Xvfb on a free display number (it reports the number it took) and
// points DISPLAY at it; false, with `error` saying why, when it cannot.
inline bool StartVirtualDisplay(std::string* error) {
  int fds[2];
  if (pipe(fds) != 0) {
    *error = "pipe failed";
    return false;
  }
  const pid_t parent = getpid();
  pid_t pid = fork();
  if (pid < 0) {
    *error = "fork failed";
    return false;
  }
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) _exit(127);  // the starting program is already gone
    close(fds[0]);
    std::string fd = std::to_string(fds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  std::string number;
  char c;
  while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (number.empty()) {
    waitpid(pid, nullptr, 0);
    *error = "Xvfb did not start (install it with scripts/install-deps)";
    return false;
  }
  setenv("DISPLAY", (":" + number).c_str(), 1);
  return true;
}

// Starts one when DISPLAY is unset and QT_QPA_PLATFORM chooses no platform;
// true when there is a display to use.
inline bool EnsureDisplay(std::string* error) {
  if (std::getenv("DISPLAY") || std::getenv("QT_QPA_PLATFORM")) return true;
  return StartVirtualDisplay(error);
}

}  // namespace marvique::test
