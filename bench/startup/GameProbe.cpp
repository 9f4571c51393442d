// The game's side of the start-up benchmark: the real start-up on the real platform, then the
// first main-loop iteration (the first title frame), then a report on standard output. A separate
// executable, so that the game itself takes no switch for it.
#include "ProbePlatform.h"
#include "ProbeReport.h"
#include "app/Program.h"

int main() {
  kestrava::bench::ProbePlatform platform;
  kestrava::app::Program program(platform);
  program.StartUp();
  program.RunFrame();
  kestrava::bench::ReportReady();
  platform.ReleaseAll();
  return 0;
}
