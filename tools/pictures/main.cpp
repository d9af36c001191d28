// Paints the program's pictures into the directory named on the command line.

#include <QGuiApplication>

#include <cstdio>

#include "picture_set.h"

int main(int argc, char** argv) {
  // Text is drawn into images only; no screen is needed.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <resources directory>\n", argv[0]);
    return 2;
  }
  return pictures::WritePictureSet(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
