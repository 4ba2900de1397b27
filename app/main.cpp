#include "platform/platform.h"
#include "recio/unit.h"
#include "stats/main_run.h"

int main() {
  platform::startProcess();
  recio::createConsole();
  stats::MainRun();
}
