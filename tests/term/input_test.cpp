// The terminal's input as the front-end reads it, with a pipe in place of the terminal: bursts
// larger than every buffer come whole and in order, a lone Escape is decided after a short wait,
// and only the end of input stops the reading.
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include "host/term/term.h"

namespace {

const int patience = 10000;  // ms: far more than any wait of the decoder

// One piece of the input, the bytes a terminal sends and the event they must become.
struct piece {
  const char* bytes;
  const char* want;
};
const piece down = {"\x1b[B", "key 40 0"};
const piece pgup = {"\x1b[5~", "key 33 0"};
const piece letter = {"x", "char 88 0"};
const piece ogonek = {"\xc4\x85", "char 65 0"};

std::string name(const termev& ev) {
  char b[64];
  if (ev.kind == evkey)
    snprintf(b, sizeof b, "key %d %d", ev.vk, ev.mods);
  else if (ev.kind == evchar)
    snprintf(b, sizeof b, "char %d %d", ev.vk, ev.mods);
  else
    snprintf(b, sizeof b, "kind %d", ev.kind);
  return b;
}

// The pipe's read end stands in for the terminal on standard input.
struct input : ::testing::Test {
  int writer = -1, saved = -1;
  void SetUp() override {
    int p[2];
    ASSERT_EQ(0, pipe(p));
    saved = dup(0);
    dup2(p[0], 0);
    close(p[0]);
    writer = p[1];
  }
  void TearDown() override {
    if (writer >= 0) close(writer);
    dup2(saved, 0);
    close(saved);
  }
  void send(const std::string& bytes) {
    ASSERT_EQ((ssize_t)bytes.size(), write(writer, bytes.data(), bytes.size()));
  }
  // Takes events until want of them came, or the one named last, or until the input stays
  // quiet; *sigs gets the signals.
  std::vector<std::string> take(size_t want, int* sigs = nullptr, const char* last = nullptr) {
    std::vector<std::string> got;
    while (got.size() < want && !(last && !got.empty() && got.back() == last)) {
      int s = inwait(patience);
      if (sigs) *sigs |= s;
      termev ev;
      bool any = false;
      while (innext(&ev)) {
        got.push_back(name(ev));
        any = true;
      }
      if (!any) break;
    }
    return got;
  }
};

TEST_F(input, a_burst_larger_than_every_buffer_comes_whole_and_in_order) {
  // Pieces of 3, 1, 4 and 2 bytes: the first read ends inside a sequence.
  const piece* cycle[] = {&down, &letter, &pgup, &ogonek};
  std::string bytes;
  std::vector<std::string> want;
  for (int i = 0; i < 3000; i++) {
    bytes += cycle[i % 4]->bytes;
    want.push_back(cycle[i % 4]->want);
  }
  send(bytes);
  EXPECT_EQ(want, take(want.size()));
}

TEST_F(input, held_back_input_waits_and_is_not_taken_for_a_hang_up) {
  std::string bytes;
  for (int i = 0; i < 6000; i++) bytes += letter.bytes;
  send(bytes);
  // Nobody takes the events for a while: the decoder's queue and buffer are full.
  for (int i = 0; i < 20; i++) EXPECT_EQ(0, inwait(0) & sigclose);
  int sigs = 0;
  EXPECT_EQ(6000u, take(6000, &sigs).size());
  EXPECT_EQ(0, sigs & sigclose);
  // The last of them was not waiting for a key still to come.
  send(down.bytes);
  EXPECT_EQ(std::vector<std::string>{down.want}, take(1));
}

TEST_F(input, a_wait_with_a_limit_comes_back_empty_when_nothing_came) {
  termev ev;
  for (int ms : {0, 1, 30}) {
    EXPECT_EQ(0, inwait(ms)) << ms;
    EXPECT_FALSE(innext(&ev)) << ms;
  }
}

TEST_F(input, escape_alone_is_escape_and_before_a_key_is_alt) {
  send("\x1b");
  EXPECT_EQ(std::vector<std::string>{"key 27 0"}, take(1));
  send("x");
  EXPECT_EQ(std::vector<std::string>{letter.want}, take(1));
  // A lone Escape with keys right behind it: the first is taken with Alt, the rest as they are.
  std::string bytes = "\x1b";
  for (int i = 0; i < 500; i++) bytes += down.bytes;
  send(bytes);
  std::vector<std::string> want(500, down.want);
  want[0] = "key 40 2";
  EXPECT_EQ(want, take(500));
}

TEST_F(input, a_sequence_longer_than_the_buffer_does_not_stop_the_reading) {
  std::string bytes = "\x1b[" + std::string(9000, '5') + "~";
  send(bytes + letter.bytes);
  std::vector<std::string> got = take(100000, nullptr, letter.want);
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(letter.want, got.back());
  send(down.bytes);
  EXPECT_EQ(std::vector<std::string>{down.want}, take(1));
}

TEST_F(input, end_of_input_comes_after_the_keys_before_it) {
  std::string bytes;
  for (int i = 0; i < 2000; i++) bytes += pgup.bytes;
  send(bytes);
  close(writer);
  writer = -1;
  // The end is for good, so it is seen in a process of its own.
  pid_t child = fork();
  if (child == 0) {
    int sigs = 0;
    std::vector<std::string> got = take(2000, &sigs);
    if (!(sigs & sigclose)) take(1, &sigs);
    _exit(got == std::vector<std::string>(2000, pgup.want) && (sigs & sigclose) ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(child, waitpid(child, &status, 0));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

}  // namespace
