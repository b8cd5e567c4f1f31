// SPDX-License-Identifier: GPL-3.0-or-later
// A read one past the end of an array, planted on purpose: in a sanitized build this program must
// fail, which shows that the sanitizers really watch the test run.
#include <cstdio>
#include <vector>

int main(int argc, char**) {
  std::vector<int> values(4, 7);
  const int* data = values.data();
  // The index comes from argc so the compiler cannot see the fault and drop the read.
  std::printf("%d\n", data[static_cast<std::size_t>(argc) + 3]);
  return 0;
}
