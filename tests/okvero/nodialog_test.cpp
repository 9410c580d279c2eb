// The input dialog in a program whose resources lack its template: the dialog cannot be made,
// and that must read as cancelled, never as a confirmation of an earlier text.
#include <gtest/gtest.h>
#include "okvero/okvero.h"

TEST(nodialog, readstr_that_cannot_start_is_cancelled) {
  ASSERT_TRUE(initgui());
  dlginput = mkstr("poprzedni");
  dlgcancel = 0;
  readstr();
  EXPECT_EQ(dlgcancel, 1);
  EXPECT_EQ(dlginput.len, 9);
}
