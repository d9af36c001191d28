// The paper menu's save dialog: the file it offers first and the types it lists.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "window/tape_menu.h"

namespace {

TEST(SaveDialog, OffersFitaInTheFirstFolderTheSystemNames) {
  const struct {
    std::vector<std::string_view> folders;
    char separator;
    std::string path;
  } cases[] = {
      {{"/home/ana/Documentos", "/home/ana"}, '/', "/home/ana/Documentos/fita.txt"},
      {{"", "/home/ana"}, '/', "/home/ana/fita.txt"},  // no documents folder: the home folder
      {{"/", "/home/ana"}, '/', "/fita.txt"},          // a folder ending in the separator
      {{"", ""}, '/', "fita.txt"},                     // none named: the bare name
      {{}, '/', "fita.txt"},
      {{"C:\\Users\\ana\\Documents", "C:\\Users\\ana"}, '\\', "C:\\Users\\ana\\Documents\\fita.txt"},
      {{"", "C:\\"}, '\\', "C:\\fita.txt"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(windowdef::SaveStartPath(c.folders, c.separator), c.path) << c.path;
  }
}

TEST(SaveDialog, ListsTextFilesFirstThenEveryFileAsTheSystemWritesIt) {
  std::vector<std::string> qt, win;
  for (const windowdef::SaveFileType& type : windowdef::SaveFileTypes()) {
    qt.push_back(windowdef::SaveFileTypeLabel(type, "*"));
    win.push_back(windowdef::SaveFileTypeLabel(type, "*.*") + " " +
                  std::string(windowdef::SaveFilePattern(type, "*.*")));
  }
  EXPECT_EQ(qt, (std::vector<std::string>{"Texto (*.txt)", "Todos os arquivos (*)"}));
  EXPECT_EQ(win, (std::vector<std::string>{"Texto (*.txt) *.txt", "Todos os arquivos (*.*) *.*"}));
}

}  // namespace
