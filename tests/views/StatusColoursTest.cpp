// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/StatusColours.h"

#include <gtest/gtest.h>

namespace yosmera {
namespace {

TEST(StatusColours, EachLabelIsBrightBlueWhileItsStateIsOn) {
  struct Case {
    bool running;
    bool mailSending;
    int count;
    Rgb run;
    Rgb mail;
    Rgb data;
  };
  // Each label is blue while its state is on and light cyan while it is off.
  const Rgb blue{0, 191, 255};
  const Rgb cyan{224, 255, 255};
  const Case cases[] = {
      {false, false, 0, cyan, cyan, cyan}, {true, false, 0, blue, cyan, cyan},   {false, true, 0, cyan, blue, cyan},
      {false, false, 1, cyan, cyan, blue}, {true, true, 1000, blue, blue, blue},
  };
  for (const Case& c : cases) {
    const PanelStatusColours colours = PanelStatusColoursFor(c.running, c.mailSending, c.count);
    EXPECT_EQ(colours.RunState, c.run);
    EXPECT_EQ(colours.MailState, c.mail);
    EXPECT_EQ(colours.DataState, c.data);
  }
  // The status background uses the same two colours, keyed on one flag.
  EXPECT_EQ(StatusBackground(true), blue);  // the quick display's status line while notification runs
  EXPECT_EQ(StatusBackground(false), cyan);
}

}  // namespace
}  // namespace yosmera
