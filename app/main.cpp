#include "app/options.h"
#include "platform/platform.h"
#include "recio/unit.h"
#include "stats/main_run.h"

int main(int argc, char** argv) {
  platform::startProcess();
  if (argc > 1) return app::answerOptions(argc, argv);
  recio::createConsole();
  stats::MainRun();
}
