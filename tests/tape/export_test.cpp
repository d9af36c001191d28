// Which program folders are the system's: those never take the export beside the program.
#include "tape/export.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tape::PathStyle;

// A folder, the path style it is read in, and whether IsSystemFolder should call it a system
// folder.
struct FolderCase {
  const char* folder;
  PathStyle style;
  bool system;
};

// What the platforms hand in: Linux its fixed list, Windows what the system reports for the
// program files folders and the Windows folder (an unset one comes as "").
const std::vector<std::string> kLinux = {"/usr", "/bin", "/sbin", "/opt", "/lib*"};
// "C:\\Program Files" appears twice, as two reports naming one folder would, and "" stands for an
// unset report.
const std::vector<std::string> kWindows = {"C:\\Program Files", "C:\\Program Files (x86)", "C:\\Program Files", "",
                                           "C:\\windows"};

class SystemFolder : public testing::TestWithParam<FolderCase> {};

TEST_P(SystemFolder, IsJudgedByWholePathParts) {
  const FolderCase& c = GetParam();
  // POSIX cases are judged against the Linux list and Windows cases against the Windows list.
  const std::vector<std::string>& system = c.style == PathStyle::kPosix ? kLinux : kWindows;
  EXPECT_EQ(tape::IsSystemFolder(c.folder, system, c.style), c.system) << c.folder;
}

// The expectations match whole path parts: "/usr2" and "/optical" are not system folders, while
// "/lib*" covers "/lib64" and "/libexec". POSIX matching keeps case ("/USR/bin" is false), and "/"
// alone is false. Windows matching ignores case, accepts "/" as a separator and a "\\\\?\\"
// prefix, and rejects another drive, "Program Files Extra" and "WindowsApps".
INSTANTIATE_TEST_SUITE_P(
    Folders, SystemFolder,
    testing::Values(
        FolderCase{"/usr/bin", PathStyle::kPosix, true}, FolderCase{"/usr", PathStyle::kPosix, true},
        FolderCase{"/usr/local/bin", PathStyle::kPosix, true}, FolderCase{"/opt/x", PathStyle::kPosix, true},
        FolderCase{"/bin/", PathStyle::kPosix, true}, FolderCase{"//sbin", PathStyle::kPosix, true},
        FolderCase{"/lib", PathStyle::kPosix, true}, FolderCase{"/lib64", PathStyle::kPosix, true},
        FolderCase{"/libexec/bivor", PathStyle::kPosix, true}, FolderCase{"/usr2", PathStyle::kPosix, false},
        FolderCase{"/usr2/bin", PathStyle::kPosix, false}, FolderCase{"/optical", PathStyle::kPosix, false},
        FolderCase{"/home/u/bin", PathStyle::kPosix, false}, FolderCase{"/home/u/usr/bin", PathStyle::kPosix, false},
        FolderCase{"/home/u/lib", PathStyle::kPosix, false}, FolderCase{"/USR/bin", PathStyle::kPosix, false},
        FolderCase{"/", PathStyle::kPosix, false}, FolderCase{"C:\\Program Files\\Bivor", PathStyle::kWindows, true},
        FolderCase{"c:\\program files (x86)\\x", PathStyle::kWindows, true},
        FolderCase{"C:/PROGRAM FILES/Bivor/", PathStyle::kWindows, true},
        FolderCase{"\\\\?\\C:\\Program Files\\Bivor", PathStyle::kWindows, true},
        FolderCase{"C:\\Windows\\System32", PathStyle::kWindows, true},
        FolderCase{"C:\\Windows", PathStyle::kWindows, true}, FolderCase{"D:\\tools", PathStyle::kWindows, false},
        FolderCase{"D:\\Program Files\\Bivor", PathStyle::kWindows, false},
        FolderCase{"C:\\Program Files Extra\\Bivor", PathStyle::kWindows, false},
        FolderCase{"C:\\Users\\u\\AppData\\Local\\Programs\\Bivor", PathStyle::kWindows, false},
        FolderCase{"C:\\WindowsApps", PathStyle::kWindows, false}),
    [](const testing::TestParamInfo<FolderCase>& param_info) { return "Case" + std::to_string(param_info.index); });

// An unset or relative entry stands for nothing, rather than for every folder.
TEST(SystemFolder, AnEmptyOrRelativeEntryMatchesNothing) {
  // An empty entry, the root, a relative name and a bare drive.
  const std::vector<std::string> odd = {"", "/", "usr", "C:"};
  EXPECT_FALSE(tape::IsSystemFolder("/home/u/bin", odd, PathStyle::kPosix));
  EXPECT_FALSE(tape::IsSystemFolder("C:\\Users\\u", odd, PathStyle::kWindows));
  // Even a relative folder whose first part equals the relative entry "usr" is not matched.
  EXPECT_FALSE(tape::IsSystemFolder("usr/bin", odd, PathStyle::kPosix));
}

}  // namespace
