// Fuzz target: the text layout over any bytes, at any width, with and without UTF-8 lines. The
// rows cover the text in order with only line breaks between them, units never cross a row's
// end, a wrapped row is no wider than the width unless one unit alone is (or a static's blank
// hangs over it), and a place found by column is a unit's start within its row.
#include "fuzz/fuzz.h"
#include <vector>
#include "host/layout/layout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzin in = {data, size};
  int width = in.byte() % 48;
  int how = in.byte() & (layhang | layutf8lines);
  std::vector<char> text(in.left + 1);  // never empty: its bytes are copied to it
  int n = (int)in.bytes(text.data(), in.left);
  const char* t = text.data();
  std::vector<layrow> rows(n + 2);
  int count = laywrap(t, n, width, how, rows.data(), n + 2);
  need(count >= 1 && count <= n + 1, "a row count past the text's bytes");
  int at = 0;
  for (int i = 0; i < count; i++) {
    const layrow& r = rows[i];
    need(r.start >= at && r.len >= 0 && r.start + r.len <= n,
         "a row outside the text or out of order");
    for (int k = at; k < r.start; k++)
      need(t[k] == '\r' || t[k] == '\n', "bytes between rows that are no line break");
    need(r.start - at <= 2, "more than one line break between rows");
    bool inname = r.inname;
    int units = 0, col = 0, end = r.start + r.len;
    for (int k = r.start; k < end; units++) {
      layunit u = layat(t, n, k, r.utf8, &inname);
      need(u.len >= 1 && k + u.len <= end, "a unit that crosses its row's end");
      need(u.cells >= 0 && u.cells <= 2 && u.nmarks >= 0 && u.nmarks <= laymarks, "a unit's cells");
      col = laynext(t, k, col, u);
      k += u.len;
    }
    need(laygo(t, n, r, end).col == col && laygo(t, n, r, end).at == end, "a row walked otherwise");
    // A static's blank at the edge hangs over it.
    if ((how & layhang) && units > 1 && t[end - 1] == ' ') {
      units--;
      col = laygo(t, n, r, end - 1).col;
    }
    if (width > 0 && units > 1) need(col <= width, "a wrapped row wider than the width");
    for (int x = 0; x <= col + 1; x++) {
      int p = laypoint(t, n, r, x, 1);
      need(p >= r.start && p <= end && laygo(t, n, r, p).at == p, "a place inside a unit");
    }
    at = end;
  }
  need(at == n || (count >= 1 && rows[count - 1].start == n), "rows that leave the text's end");
  return 0;
}
