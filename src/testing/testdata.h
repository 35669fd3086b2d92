// Where the test data lie: testdata/ in the source tree.
#ifndef UMFRAGE_TESTING_TESTDATA_H_
#define UMFRAGE_TESTING_TESTDATA_H_

#include <filesystem>
#include <string>

inline std::filesystem::path TestdataPath(const std::string& name) {
  return std::filesystem::path(UMFRAGE_TESTDATA_DIR) / name;
}

#endif  // UMFRAGE_TESTING_TESTDATA_H_
