// The process endings: normal end, endwith, runtime error stops by ioguard and by faults, and the
// report's format and call chain, checked on a program started with its output sent to files.
#include <gtest/gtest.h>
#include <regex>
#include <stdlib.h>
#include <vector>
#include "tests/common/fixture.h"

namespace {

struct report {
  bool wellformed = false;  // every line ends in CR LF, the last one is empty
  unsigned code = 0;
  unsigned addr = 0;
  unsigned repeat = 0;
  std::vector<unsigned> chain;
};

unsigned hex(const std::string& s) { return (unsigned)strtoul(s.c_str(), nullptr, 16); }

report parse(const std::string& out) {
  report r;
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < out.size()) {
    size_t e = out.find("\r\n", at);
    if (e == std::string::npos) return r;
    lines.push_back(out.substr(at, e - at));
    at = e + 2;
  }
  if (lines.size() < 3 || !lines.back().empty()) return r;
  std::smatch m;
  static const std::regex first("Runtime error ([1-9][0-9]*) at \\$([0-9A-F]{8})");
  static const std::regex addr("  \\$([0-9A-F]{8})");
  if (!std::regex_match(lines[0], m, first)) return r;
  r.code = (unsigned)atoi(m[1].str().c_str());
  r.addr = hex(m[2]);
  for (size_t i = 1; i + 1 < lines.size(); i++) {
    if (!std::regex_match(lines[i], m, addr)) return r;
    (i == 1 ? r.repeat : r.chain.emplace_back()) = hex(m[1]);
  }
  r.wellformed = true;
  return r;
}

// The value the program noted on standard error as "what XXXXXXXX".
unsigned noted(const std::string& err, const char* what) {
  std::smatch m;
  std::regex re(std::string(what) + " ([0-9A-F]{8})");
  return std::regex_search(err, m, re) ? hex(m[1]) : 0;
}

runresult run(const char* how) { return runprog(besideme("frame_prog"), how); }

TEST(frame, normalendwritesnothing) {
  scratch s;
  runresult r = run("normal");
  ASSERT_TRUE(r.ended);
  EXPECT_EQ(r.exitcode, 0u);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "exit procedure\n");
}

TEST(frame, endwithzerowritesnothing) {
  scratch s;
  runresult r = run("endwith");
  ASSERT_TRUE(r.ended);
  EXPECT_EQ(r.exitcode, 0u);
  EXPECT_EQ(r.out, "");
}

TEST(frame, ioguardreportsthepointafteritscall) {
  scratch s;
  runresult r = run("guard");
  ASSERT_TRUE(r.ended);
  EXPECT_EQ(r.exitcode, 103u);
  report p = parse(r.out);
  ASSERT_TRUE(p.wellformed) << r.out;
  EXPECT_EQ(p.code, 103u);
  EXPECT_EQ(p.repeat, p.addr);
  // Inside the routine that called ioguard, past its start.
  unsigned site = noted(r.err, "site");
  EXPECT_GT(p.addr, site);
  EXPECT_LT(p.addr, site + 512);
  // One line into each caller up to the main program: guardmid, then the main program.
  ASSERT_EQ(p.chain.size(), 2u) << r.out;
  EXPECT_EQ(p.chain[0], noted(r.err, "caller"));
  EXPECT_EQ(r.err.find("returned"), std::string::npos);
}

TEST(frame, afailedreportwritekeepstheexitcode) {
  scratch s;
  runresult r = runprog(besideme("frame_prog"), "guard", true);
  ASSERT_TRUE(r.ended);
  EXPECT_EQ(r.exitcode, 103u);
  EXPECT_EQ(r.out, "");
}

TEST(frame, codeabove255exitswithitslowbits) {
  scratch s;
  runresult r = run("guard267");
  ASSERT_TRUE(r.ended);
  EXPECT_EQ(r.exitcode, 11u);
  report p = parse(r.out);
  ASSERT_TRUE(p.wellformed) << r.out;
  EXPECT_EQ(p.code, 267u);
}

// Windows has exceptions of its own for a privileged instruction and for a breakpoint with no
// debugger to take it, which the filter gives the code of any other exception. Reading a
// model-specific register is for the kernel alone too, but Windows counts it an access violation.
TEST(frame, faultsbecomeruntimeerrors) {
  struct {
    const char* how;
    unsigned code;
    bool first;  // the faulting instruction is the routine's first; else it lies further in
  } cases[] = {{"divide", 200, false},  {"badwrite", 216, false}, {"privileged", 218, true},
               {"portread", 218, true}, {"msrread", 216, true},   {"breakpoint", 255, true}};
  for (auto& c : cases) {
    scratch s;
    runresult r = run(c.how);
    ASSERT_TRUE(r.ended) << c.how;
    EXPECT_EQ(r.exitcode, c.code) << c.how;
    report p = parse(r.out);
    ASSERT_TRUE(p.wellformed) << c.how << "\n" << r.out;
    EXPECT_EQ(p.code, c.code) << c.how;
    EXPECT_EQ(p.repeat, p.addr) << c.how;
    unsigned site = noted(r.err, "site");
    if (c.first) {
      EXPECT_EQ(p.addr, site) << c.how;
      continue;
    }
    EXPECT_GE(p.addr, site) << c.how;
    EXPECT_LT(p.addr, site + 512) << c.how;
    EXPECT_EQ(p.chain.size(), 1u) << c.how << "\n" << r.out;
  }
}

TEST(frame, stackoverflowisruntimeerror202) {
  scratch s;
  runresult r = run("overflow");
  ASSERT_TRUE(r.ended);
  EXPECT_EQ(r.exitcode, 202u);
  report p = parse(r.out);
  ASSERT_TRUE(p.wellformed) << r.out.substr(0, 2000);
  EXPECT_EQ(p.code, 202u);
}

TEST(frame, chaintoafileisnotcutatnine) {
  scratch s;
  runresult r = run("deep");
  ASSERT_TRUE(r.ended);
  EXPECT_EQ(r.exitcode, 103u);
  report p = parse(r.out);
  ASSERT_TRUE(p.wellformed) << r.out.substr(0, 2000);
  // 300 nested calls: the chain stops at its limit for a file.
  ASSERT_EQ(p.chain.size(), 257u);
  // The recursion returns to one place in itself, over and over.
  for (size_t i = 2; i < p.chain.size(); i++) EXPECT_EQ(p.chain[i], p.chain[1]) << i;
}

}  // namespace
