// Linked into every program of the ThreadSanitizer build, before the sanitizer's own clone.
//
// Qt starts a child process (QProcess) with clone(CLONE_VM | CLONE_VFORK): the child runs in the
// parent's memory, on a stack inside the parent's, until it execs. The sanitizer's clone treats
// every child as a forked copy and, the parent having threads, makes the child's thread ignore
// all memory accesses and all synchronisation until it execs. In shared memory that thread is the
// parent's calling thread, which then stays ignored for the rest of the run: after the first child
// process, every hand-over from that thread to another (a job posted to the database thread) reads
// as a race, and its real races go unseen. A child with its own copy of memory, as the sanitizer
// makes of vfork, leaves the parent's thread as it was; the parent then goes on without waiting for
// the exec, which Qt allows for (it reports a failed exec through a pipe).
#include <dlfcn.h>
#include <sched.h>
#include <sys/types.h>

#include <cstdarg>

extern "C" int clone(int (*fn)(void*), void* stack, int flags, void* arg, ...) {
  using Clone = int (*)(int (*)(void*), void*, int, void*, ...);
  // The next in the lookup order after the program: the sanitizer's.
  static const auto next = reinterpret_cast<Clone>(dlsym(RTLD_NEXT, "clone"));
  va_list rest;
  va_start(rest, arg);
  auto* parentTid = va_arg(rest, pid_t*);
  void* tls = va_arg(rest, void*);
  auto* childTid = va_arg(rest, pid_t*);
  va_end(rest);
  if ((flags & CLONE_VM) && (flags & CLONE_VFORK)) flags &= ~(CLONE_VM | CLONE_VFORK);
  return next(fn, stack, flags, arg, parentTid, tls, childTid);
}
