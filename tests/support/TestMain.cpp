// SPDX-License-Identifier: GPL-3.0-or-later
// The main of every test program. Times are checked in Tokyo's zone and texts in a UTF-8 locale,
// so a test program gives the same result however and wherever it is started.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

int main(int argc, char** argv) {
  ::setenv("TZ", "Asia/Tokyo", 1);
  ::tzset();
  ::setenv("LC_ALL", "C.UTF-8", 1);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
