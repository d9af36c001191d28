# Makes one .msi from its .wxs (run in the .wxs's folder: wixl takes the files' paths relative
# to it):
#   cmake -DWIXL=<wixl> -DMSIBUILD=<msibuild> -DWXS=<bivor.wxs> -DOUTPUT=<bivor.msi> -P make_msi.cmake
# The package is made beside its place and moved there when complete, so that a failed step
# never leaves a package that the next build would take for a good one.
set(partial ${OUTPUT}.partial)
file(REMOVE ${partial})
execute_process(COMMAND ${WIXL} --arch x64 --output ${partial} ${WXS} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "wixl could not make ${OUTPUT} from ${WXS} (${result})")
endif()
# "note" writes bivor.txt beside the program: it is removed with the program, so that the
# removal leaves no folder behind. wixl has no element for a file the package did not install,
# so the row goes straight into the package's table (mode 2: on removal).
execute_process(
  COMMAND ${MSIBUILD} ${partial} -q
          "INSERT INTO `RemoveFile` (`FileKey`, `Component_`, `FileName`, `DirProperty`, `InstallMode`) VALUES ('Note', 'Program', 'bivor.txt', 'INSTALLDIR', 2)"
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "msibuild could not add the removal of bivor.txt to ${OUTPUT} (${result})")
endif()
# An upgrade installs the newer version first and removes the older one afterwards: the older
# one's removal then leaves what the newer one holds too (components of the same code), the
# program's folder with the bivor.txt the user exported in it among them. wixl places
# RemoveExistingProducts right after InstallValidate, where the older version goes first and
# bivor.txt with it, and has no attribute to move it: the rows are changed in the package's
# table. The older one goes once the newer one's files, shortcut and registry values are in place
# (InstallExecute runs what is scheduled so far, RemoveExistingProducts must follow it at once)
# and before the newer one registers itself: Wine's removal of the older one takes the upgrade
# code's registration with it, which RegisterProduct and PublishProduct then make anew.
foreach(
  query
  "UPDATE `InstallExecuteSequence` SET `Sequence` = 6095 WHERE `Action` = 'RemoveExistingProducts'"
  "INSERT INTO `InstallExecuteSequence` (`Action`, `Sequence`) VALUES ('InstallExecute', 6090)")
  execute_process(COMMAND ${MSIBUILD} ${partial} -q "${query}" RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "msibuild could not move RemoveExistingProducts in ${OUTPUT} (${result})")
  endif()
endforeach()
file(RENAME ${partial} ${OUTPUT})
