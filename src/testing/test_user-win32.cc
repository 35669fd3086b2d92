#include "testing/test_user.h"

// Windows grants directory write access by ACL, which these tests do not manage.
UnprivilegedScope::UnprivilegedScope() = default;
UnprivilegedScope::~UnprivilegedScope() = default;

void MakeReadOnly(const char* /*path*/) {}

void MakeWritableByEveryone(const char* /*path*/) {}
