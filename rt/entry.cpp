// The executable's entry point: a console program that runs the browser's main program.
#include "rt/frame.h"

int main() {
  rtentry(mainprogram);
  return 0;
}
