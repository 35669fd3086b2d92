/*
 * Lowers root's effective user to kNobody for a scope's lifetime, so that file modes bind.
 */
#include <sys/stat.h>
#include <unistd.h>

#include "testing/test_user.h"

namespace {
constexpr uid_t kNobody = 65534;
}

UnprivilegedScope::UnprivilegedScope() {
  if (geteuid() != 0) {
    active_ = true;
    return;
  }
  // Only the effective ID changes, so the destructor can take root back.
  dropped_root_ = seteuid(kNobody) == 0;
  active_ = dropped_root_;
}

UnprivilegedScope::~UnprivilegedScope() {
  if (dropped_root_ && seteuid(0) != 0) _exit(3);  // a test must not go on as another user
}

// The execute bits keep a directory searchable.
void MakeReadOnly(const char* path) { chmod(path, 0555); }

void MakeWritableByEveryone(const char* path) { chmod(path, 0666); }
