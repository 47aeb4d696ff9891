/*
 * Runs work in a traced child and stops it at each system call, to end it just before a chosen
 * change to the disk.
 */
#include "support/kill_at_step.h"

#if defined(__x86_64__)
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <set>
#include <utility>

namespace {

/// Whether a call into the system can change what is on the disk.
bool ChangesTheDisk(long call) {
  // Goes by the call alone: opening a file just to read it counts as a step too.
  static const std::set<long> calls = {SYS_open,    SYS_openat,    SYS_creat,  SYS_write,    SYS_pwrite64,
                                       SYS_fsync,   SYS_fdatasync, SYS_rename, SYS_renameat, SYS_renameat2,
                                       SYS_link,    SYS_linkat,    SYS_unlink, SYS_unlinkat, SYS_mkdir,
                                       SYS_mkdirat, SYS_chmod,     SYS_fchmod, SYS_fchmodat, SYS_ftruncate};
  return calls.contains(call);
}

}  // namespace

bool KillAtStep(int step, const std::function<void()>& work, bool noSwaps) {
  const pid_t child = fork();
  if (child == 0) {
    ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    // Waits here until the parent has set its tracing options, so no call of `work` goes unseen.
    raise(SIGSTOP);
    work();
    // Leaves without running the exit handlers copied from the parent.
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // The first option marks system call stops with 0x80, which tells them from a real SIGTRAP; the
  // second ends the child if the parent dies.
  ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
  int signal = 0;
  bool entering = true;
  for (int changes = 0;;) {
    ptrace(PTRACE_SYSCALL, child, nullptr, signal);
    waitpid(child, &status, 0);
    if (WIFEXITED(status) || WIFSIGNALED(status)) return false;
    signal = 0;
    if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
      // A signal meant for the child: the next resume delivers it.
      signal = WSTOPSIG(status);
      continue;
    }
    user_regs_struct registers{};
    ptrace(PTRACE_GETREGS, child, nullptr, &registers);
    // Each call stops twice, on entry and on return; only entries go on from here.
    if (!std::exchange(entering, !entering)) continue;
    const auto call = static_cast<long>(registers.orig_rax);
    // With `step` 2, two changes go through and the child dies on entering the third, which never
    // happens.
    if (ChangesTheDisk(call) && changes++ == step) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      return true;
    }
    if (noSwaps && call == SYS_renameat2) {
      // No such call: it fails with ENOSYS.
      registers.orig_rax = -1;
      ptrace(PTRACE_SETREGS, child, nullptr, &registers);
    }
  }
}
#endif
