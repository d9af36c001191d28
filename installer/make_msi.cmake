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
file(RENAME ${partial} ${OUTPUT})
