/*
 * Repeats one platform step, passed in as a function pointer, from where the last one stopped
 * until the whole count is moved, a step fails or a step moves nothing.
 */
#include "core/file_io.h"

#include <cerrno>

Transfer WriteAllThrough(WriteStep write_once, FileHandle file, std::string_view data) {
  Transfer done;
  while (done.bytes < data.size()) {
    // A step may move less than asked: with 3 of 10 bytes gone, the next starts at offset 3 with 7
    // left.
    const Transfer step = write_once(file, data.data() + done.bytes, data.size() - done.bytes);
    if (step.error == EINTR) continue;
    if (step.error != 0) {
      done.error = step.error;
      break;
    }
    // Nothing stored and no error named: the file takes no more.
    if (step.bytes == 0) {
      done.error = ENOSPC;
      break;
    }
    done.bytes += step.bytes;
  }
  return done;
}

Transfer ReadUpToThrough(ReadStep read_once, FileHandle file, char* buffer, std::size_t size) {
  Transfer done;
  while (done.bytes < size) {
    const Transfer step = read_once(file, buffer + done.bytes, size - done.bytes);
    if (step.error == EINTR) continue;
    if (step.error != 0) {
      done.error = step.error;
      break;
    }
    if (step.bytes == 0) break;  // the end of the file
    done.bytes += step.bytes;
  }
  return done;
}
