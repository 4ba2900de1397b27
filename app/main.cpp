#include "recio/statements.h"
#include "stats/main_run.h"

int main() {
  recio::startRun();
  stats::MainRun();
}
