# The Windows installer: bivor_add_msi(<target> OUTPUT <file.msi> VERSION <a.b.c> [PROGRAM <exe>])
# makes an .msi of bivor.exe (or of another build of it, installed as bivor.exe) for that version with wixl and msibuild (Debian packages wixl and msitools), from
# installer/bivor.wxs.in.
find_program(BIVOR_WIXL wixl)
find_program(BIVOR_MSIBUILD msibuild)
set(BIVOR_MSI_TEMPLATE ${PROJECT_SOURCE_DIR}/installer/bivor.wxs.in)
set(BIVOR_MSI_SCRIPT ${PROJECT_SOURCE_DIR}/installer/make_msi.cmake)
# The same for every version of the calculator: it is how a newer version finds an older one.
set(BIVOR_MSI_UPGRADE_CODE FA866132-4C76-4BB2-B12E-CC4015905426)
# Windows Installer compares three parts of a version: the project's, filled up with zeros.
set(BIVOR_MSI_VERSION_PARTS "")
foreach(part IN ITEMS MAJOR MINOR PATCH)
  if("${PROJECT_VERSION_${part}}" STREQUAL "")
    list(APPEND BIVOR_MSI_VERSION_PARTS 0)
  else()
    list(APPEND BIVOR_MSI_VERSION_PARTS ${PROJECT_VERSION_${part}})
  endif()
endforeach()
list(JOIN BIVOR_MSI_VERSION_PARTS "." BIVOR_MSI_VERSION)

function(bivor_add_msi target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "OUTPUT;VERSION;PROGRAM" "")
  if(NOT arg_PROGRAM)
    set(arg_PROGRAM $<TARGET_FILE:bivor>)
  endif()
  set(work ${CMAKE_CURRENT_BINARY_DIR}/${target})
  set(BIVOR_MSI_VERSION ${arg_VERSION})
  # one product code per version, the same in every build of it
  string(UUID BIVOR_MSI_PRODUCT_CODE NAMESPACE ${BIVOR_MSI_UPGRADE_CODE}
         NAME "bivor ${arg_VERSION}" TYPE SHA1 UPPER)
  get_directory_property(icon DIRECTORY ${PROJECT_SOURCE_DIR}/win32 DEFINITION BIVOR_ICON)
  # wixl takes the files' paths relative to the folder it runs in
  file(RELATIVE_PATH BIVOR_MSI_ICON ${work} ${icon})
  set(BIVOR_MSI_PROGRAM "$<PATH:RELATIVE_PATH,${arg_PROGRAM},${work}>")
  configure_file(${BIVOR_MSI_TEMPLATE} ${work}/bivor.wxs.in @ONLY)
  file(GENERATE OUTPUT ${work}/bivor.wxs INPUT ${work}/bivor.wxs.in)

  add_custom_command(
    OUTPUT ${arg_OUTPUT}
    COMMAND ${CMAKE_COMMAND} -DWIXL=${BIVOR_WIXL} -DMSIBUILD=${BIVOR_MSIBUILD}
            -DWXS=${work}/bivor.wxs -DOUTPUT=${arg_OUTPUT} -P ${BIVOR_MSI_SCRIPT}
    DEPENDS bivor ${arg_PROGRAM} ${icon} ${work}/bivor.wxs ${BIVOR_MSI_SCRIPT}
    WORKING_DIRECTORY ${work}
    COMMENT "Making the installer ${arg_OUTPUT} (version ${arg_VERSION})"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${arg_OUTPUT})
endfunction()
