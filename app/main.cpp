#include "app/options.h"
#include "recio/statements.h"
#include "digits/main_run.h"

int main(int argc, char** argv) {
  recio::startRun();
  // Options are answered on their own, before any file is touched.
  if (argc > 1) return app::answerOptions(argc, argv);
  digits::MainRun();
}
