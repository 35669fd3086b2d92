// Runs part of a test as a user without write access to other users' files, as a
// participant's account would be; root ignores file permissions otherwise.
#ifndef UMFRAGE_TESTING_TEST_USER_H_
#define UMFRAGE_TESTING_TEST_USER_H_

class UnprivilegedScope {
 public:
  UnprivilegedScope();
  ~UnprivilegedScope();
  UnprivilegedScope(const UnprivilegedScope&) = delete;
  UnprivilegedScope& operator=(const UnprivilegedScope&) = delete;

  // False where file permissions cannot be made to hold for this process.
  bool active() const { return active_; }

 private:
  bool active_ = false;
  bool dropped_root_ = false;
};

// Makes a file or directory read-only for its owner and everyone else.
void MakeReadOnly(const char* path);
// Makes a file writable for everyone, the unprivileged user included.
void MakeWritableByEveryone(const char* path);

#endif  // UMFRAGE_TESTING_TEST_USER_H_
