# Builds the Debian package and checks what it holds and what it depends on.
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${CPACK} --config ${CONFIG} -B ${OUT}
  RESULT_VARIABLE code OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "cpack failed:\n${output}")
endif()
file(GLOB package ${OUT}/*.deb)
execute_process(COMMAND ${DPKG_DEB} --contents ${package} OUTPUT_VARIABLE contents)
execute_process(COMMAND ${DPKG_DEB} --field ${package} Depends OUTPUT_VARIABLE depends)

foreach(path
    ./usr/bin/tolvenar
    ./usr/share/applications/org.tolvenar.Tolvenar.desktop
    ./usr/share/icons/hicolor/32x32/apps/org.tolvenar.Tolvenar.png
    ./usr/share/icons/hicolor/48x48/apps/org.tolvenar.Tolvenar.png
    ./usr/share/icons/hicolor/scalable/apps/org.tolvenar.Tolvenar.svg
    ./usr/share/metainfo/org.tolvenar.Tolvenar.metainfo.xml
    ./usr/share/doc/tolvenar/copyright)
  string(FIND "${contents}" " ${path}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the package lacks ${path}:\n${contents}")
  endif()
endforeach()
string(FIND "${contents}" "scenario" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "the package holds a test tool:\n${contents}")
endif()
string(FIND "${depends}" "libqt6widgets6" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the dependencies miss Qt Widgets: ${depends}")
endif()
